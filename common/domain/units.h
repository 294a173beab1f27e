// The short codes of article data: price unit, quantity unit, packaging and raw-material kind, translated
// into divisors, texts and metal symbols and back. Codes and texts compare exactly (whole string, case
// as given unless a function says it upper-cases); nothing is trimmed. Pure functions; any thread.
#pragma once

#include <string>
#include <string_view>

namespace common {

// Price-unit code ("1" per 1, "2" per 10, "3" per 100, "4" per 1000).
// toCode false: the divisor of the code (1, 10, 100 or 1000); a code that does not read as 1 to 4 (blank,
// letter, 0, 5) counts as "1"; a fraction counts by its whole part.
// toCode true: value is a divisor; the code is the whole part of log10(divisor) + 1 (50 gives 2).
// A divisor below 1 gives 1.
long PREISEINHEIT(std::string_view value, bool toCode = false);
long PREISEINHEIT(double value, bool toCode);

// The basic edition's price unit: 10 to the power (numeric value of the code - 1), cut to a whole number
// ("1" gives 1, "6" 100000), no range of four codes. A code below 1 (blank, "0", a letter) counts as "1",
// so that no price is divided by 0; codes above 19 count as 19.
long basicPriceUnit(std::string_view code);

// The quantity-unit tables: the viewer's, and the converter's, which has no "53" ("STD") and accepts only
// "STCK", "ST", "LFM" and the unit texts themselves (with "²" for the areas) as texts.
enum class UnitCodes { Viewer, Converter };

// toCode false: quantity-unit code to its text ("13" → "M"); an unknown code gives "K.A.".
// toCode true: the text, upper-cased, to its code ("lfdm" → "13"); an unknown text gives "01".
std::string EXMENGENEINHEIT(std::string_view text, bool toCode = false, UnitCodes codes = UnitCodes::Viewer);

// Packaging code to text ("06" → "Karton"); an unknown code gives "k.A.".
std::string EXVERPACKUNGSART(std::string_view code);

// The code tables of ROH_TXT: the viewer's, and the one of the converter, its DATANORM export and the basic
// edition, which reads codes only and gives "XX" for "05".
enum class RawMaterialCodes { Viewer, Converter };

// Raw-material code ("01"–"07", exact) or German name (any case) to the metal symbol ("CU"); "" otherwise.
// The converter's table: "01" to "07" give "CU", "AL", "PB", "AG", "XX", "AU", "PT"; names give "".
std::string ROH_TXT(std::string_view value, RawMaterialCodes codes = RawMaterialCodes::Viewer);

// Metal symbol (exact case; platinum as "PL") or German name (any case) to the code ("01"); "00" otherwise.
std::string TXT_ROH(std::string_view value);

}  // namespace common
