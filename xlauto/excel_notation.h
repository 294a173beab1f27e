// What Excel's object model takes and what an .xlsx file holds: number formats, palette colours, colour
// values and formulas turned into the file's notation. Pure functions.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace xlauto {

// The number formats of the cell fillers in the file's notation (the object model's German "0,00",
// "#.##0,00 €" and "0,0%").
inline constexpr const char* kNumberFormat = "0.00";
inline constexpr const char* kCurrencyFormat = "#,##0.00 \"€\"";
inline constexpr const char* kPercentFormat = "0.0%";
inline constexpr const char* kTextFormat = "@";

// 0xRRGGBB of index 1..56 of Excel's standard palette (15 gives 0xC0C0C0); nothing for other indexes.
bool paletteColour(long index, uint32_t& rgb);
// Excel's colour value 0xBBGGRR as 0xRRGGBB (255, pure red, gives 0xFF0000).
uint32_t rgbOfExcelColour(long colour);
// The formula as the file stores it: blanks outside string literals removed, letters outside them upper-cased
// ("=round(f5 * g5 ,2 )" gives "=ROUND(F5*G5,2)").
std::string fileFormula(std::string_view formula);
// The text a cell shows for a number in one of the formats above (General: up to 10 significant digits).
std::string shownNumber(double value, const std::string& numberFormat);

}  // namespace xlauto
