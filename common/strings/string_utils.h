// Small text helpers of the shared function module: numbers as short texts, cleaning of article numbers,
// paths and names, tokens, the pattern of a dotted position number and the stem of a file name.
// Positions count characters from 1; every function works on UTF-8 characters. Pure functions; any thread.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "common/strings/date.h"
#include "common/strings/string_list.h"

namespace common {

// A number as trimmed text with a decimal comma and no zero decimals ("7", "7,5", "-0,25"); up to eight
// decimals, rounded by the one rounding rule.
std::string trimmedNumberText(double value);

// Every element followed by separator ("" for an empty list), so the result ends with the separator.
std::string ARRAY2STRING(const StringList& list, std::string_view separator = "\r\n");
// The first columns cells of every row, each followed by separator; a shorter row gives the cells it has,
// columns 0 gives "".
std::string ARRAY2STRING(const StringTable& table, std::string_view separator, std::size_t columns);

// A value of the runtime's dynamic kinds as the record builders hand it over: nothing (NIL), a whole number,
// a number with decimals, a date, a text, a logical, or a value of another kind by its type number (5 an
// array, 6 an object).
struct UsualNil {};
struct UsualOther {
  int type = 0;
};
using Usual = std::variant<UsualNil, long, double, Date, std::string, bool, UsualOther>;

// USUALTYPE2STRING in the converter's form: {value text, type number + "/" + type name}. A text unchanged
// ("7/STRING"), whole numbers and numbers with decimals as trimmed texts ("1/LINT", "3/FLOAT"), a date as
// dd.mm.yyyy ("2/DATE"), "True"/"False" ("8/LOGIC"); NIL and every other kind give the type number +
// " Datentyp unbekannt" ("0/XX").
std::pair<std::string, std::string> USUALTYPE2STRING(const Usual& value);

// The number (a text is read with val first) as trimmed text; "" for zero.
std::string MLE_NULL(std::string_view value);
std::string MLE_NULL(double value);

// Zero decimals cut back from a number text: when the text holds a "." (looked for first) or else a ",",
// the zeros at its end are removed back to that separator, and a separator left at the end too
// ("7,50" → "7,5", "7,00" → "7"). A text without a separator comes back unchanged ("1200").
// A number is written by trimmedNumberText first.
std::string R_NULL(std::string_view value);
std::string R_NULL(double value);

// The number (a text is read with val first) as trimmed text; "" for zero unless keepZero, then "0".
std::string V_NULL_EX(std::string_view value, bool keepZero = false);
std::string V_NULL_EX(double value, bool keepZero = false);

// Trailing blanks removed, every occurrence of separator (when not empty) made "|" and every double quote an
// apostrophe, for a field put between quotes. Leading blanks stay.
std::string MASK(std::string_view text, std::string_view separator = {});

// The comparable form of an article number: every ".", "(", ")" and "-" removed.
std::string GHFILTER(std::string_view text);

// Trailing blanks removed, then every repetition of sequence at the end ("C:/a//" with "/" → "C:/a").
// An empty sequence leaves the text unchanged.
std::string CHARDELRIGHT(std::string_view sequence, std::string_view text);

// The characters of text that occur in characterSet, in order, with every double blank then reduced to
// one. "" for an empty set or text.
std::string CHARONLY(std::string_view characterSet, std::string_view text);

// Every character of characterSet in text replaced by replacement; removed when replacement is empty
// (the default). An empty set leaves the text unchanged.
std::string CHARREM(std::string_view characterSet, std::string_view text, std::string_view replacement = {});

// The index-th piece (from 1) of text between separators; the last piece when the text has fewer pieces.
// An index below 1 counts as 1; an empty separator gives the whole text.
std::string TOKEN(std::string_view text, long index, std::string_view separator);

// A name turned at its first blank, or else at its first comma: "Meier Hans" and "Meier,Hans" give
// "Hans Meier". A name with neither comes back trimmed.
std::string DREHNAME(std::string_view name);

// The first character of first that differs from the character at the same place of second (compared over
// the shorter length), upper-cased; "X" when none differs.
std::string SUCHEERSTEDIFF(std::string_view first, std::string_view second);

// The pattern of a dotted position number: the lengths of the first and second dot-separated part and of
// the rest, as digits ("01.02.0010" → "224", "1.2" → "11", "12345" → "5", "" → "0").
std::string ORDNUNGSZAHL(std::string_view number);

// The file name up to its last "." without the dot; "" when the name has no dot.
std::string DATEINAMEVORN(std::string_view fileName);

}  // namespace common
