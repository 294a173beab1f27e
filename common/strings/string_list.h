// Splitting separated text into lists and joining lists into text, and reading a value as a switch.
// Pure functions; safe from any thread.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace common {

using StringList = std::vector<std::string>;
using StringTable = std::vector<StringList>;

// Splits text at a one-character separator (";" when empty) into one element per separator plus one, in
// order. First the trailing blanks are removed and the line breaks: every CR LF pair (lineFeedsOnly false)
// or every LF (lineFeedsOnly true), then any CR LF (or CR) still ending the text. Elements are not trimmed;
// dropEmpty removes the empty ones. A separator of more than one character is never found, so the whole
// text becomes one element; an empty text gives one empty element.
StringList STRING2ARRAY(std::string_view text, std::string_view separator = ";", bool lineFeedsOnly = false,
                        bool dropEmpty = false);

// Joins a table for logs and message texts. Rows of more than one column (the count of the first row): the
// cells of each row (all when column is 0, else only the 1-based column), each between double quotes when
// quote is set and followed by columnSeparator only when column is 0, then rowSeparator. Rows of one column
// give their cell followed by rowSeparator. An empty table gives "". Every row must have at least as many
// columns as the first one.
std::string ARRAY2STRINGX(const StringTable& table, std::string_view rowSeparator = "\r\n",
                          std::string_view columnSeparator = "\r\n", std::size_t column = 0, bool quote = false);

// A plain list: every element, between double quotes when quote is set, followed by rowSeparator.
std::string ARRAY2STRINGX(const StringList& list, std::string_view rowSeparator = "\r\n", bool quote = false);

// The zero-terminated texts of buffer, one after the other, up to the first empty one (two zero bytes in a
// row) or the end of the buffer; an unterminated last text counts as ended by the buffer's end.
StringList PSZ2ARRAY(std::string_view buffer);

// A text is true when "_" + the text in lower case + "_" occurs in "_ein_/_on_/_ja_/_yes_/_true_/_j_/_y_/_1_"
// (not trimmed: "ja " is false).
bool USUAL2LOGIC(std::string_view text);
inline bool USUAL2LOGIC(const char* text) { return USUAL2LOGIC(std::string_view(text)); }
inline bool USUAL2LOGIC(const std::string& text) { return USUAL2LOGIC(std::string_view(text)); }
// A logical as it is.
inline bool USUAL2LOGIC(bool value) { return value; }
// A number is true only when it equals 1.
template <class Number>
  requires(std::is_arithmetic_v<Number> && !std::is_same_v<Number, bool> && !std::is_same_v<Number, char>)
bool USUAL2LOGIC(Number value) {
  return value == 1;
}

}  // namespace common
