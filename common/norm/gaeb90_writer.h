// The header lines of a GAEB 90 file as text (UTF-8, every line 80 characters and CR LF).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/norm/gaeb_header.h"

namespace common::norm::gaeb90 {

// One line: kind, data filled with blanks or cut to 72 characters, the line number as six digits.
std::string line(std::string_view kind, std::string_view data, std::uint32_t number);

// The ordinal-number mask of the outline pattern: "1", "2" and "P" as often as its digits say, filled with
// "0" or cut to 9 characters (224 gives "1122PPPP0").
std::string ordinalMask(std::string_view outlinePattern);

// The header: the project text lines when descriptionLines holds a line that is not blank (blank ones give
// no line), then the records "00" to "03", "04" and "06" for DA84 and DA86, and "08". lineNumber counts
// every line and is left at the number of the last.
std::string headerLines(const gaeb::GaebHeader& header, const std::vector<std::string>& descriptionLines,
                        std::uint32_t& lineNumber);

}  // namespace common::norm::gaeb90
