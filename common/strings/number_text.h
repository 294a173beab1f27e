// Numbers to and from text as the program shows them: decimal comma, no thousands separator.
// Pure functions; safe from any thread.
#pragma once

#include <string>
#include <string_view>

namespace common {

// xBase Val: leading blanks skipped, an optional sign, digits, and the first ',' or '.' as the decimal
// separator; reading stops at the first other character. A text without a number gives 0.
double val(std::string_view text);

// xBase Str: value rounded (common::round) to decimals places, right-aligned in width characters, with
// decimalSeparator. A number that does not fit the width gives width asterisks.
std::string str(double value, int width, int decimals, char decimalSeparator = ',');

// The rounded number without padding: str without the width ("7,50", "-3", "0,00").
std::string numberText(double value, int decimals, char decimalSeparator = ',');

// The number of decimal places written in a number text ("45,74" 2, "20" 0, " 7.5 " 1).
int placesOf(std::string_view numberText);

}  // namespace common
