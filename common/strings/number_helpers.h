// Number helpers: the GS1 check digit of a GTIN-8 or GTIN-13, the percentage difference of two prices and
// hexadecimal text. Pure functions; safe from any thread.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace common {

// A code of 7 or 12 characters (a GTIN without its check digit) followed by its check digit; "" for any
// other length. A character that is not a digit counts as 0 and is kept as it is.
std::string PRUEFZIFFER(std::string_view code);

struct DiffProzent {
  // {value 2 - value 1, percent the smaller lies below the larger, minus the percent the larger lies above
  // the smaller}, unrounded; {0, 0, 0} when a value is missing or 0.
  std::array<double, 3> numbers{};
  // The same with diffDecimals and percentDecimals places and the decimal comma; "####.##" three times
  // when a value is missing or 0.
  std::array<std::string, 3> texts;
};

// With absolute both percentages are positive; the difference keeps its sign.
DiffProzent DIFF_PROZENT(std::optional<double> value1, std::optional<double> value2, int diffDecimals = 2,
                         int percentDecimals = 2, bool absolute = false);

// The number as an unsigned 32-bit whole number in upper-case hexadecimal, at least two digits
// (13 gives "0D", 4096 "1000"); a text is read as a number first.
std::string DEC_HEX(long long number);
std::string DEC_HEX(std::string_view number);

// One hexadecimal digit: 10 to 15 give "A" to "F", any other number its decimal text.
std::string REST(int number);

}  // namespace common
