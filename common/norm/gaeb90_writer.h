// The lines of a GAEB 90 file as text (UTF-8, every line 80 characters and CR LF): the header, the records
// of one position, and the closing records after the last one. The records are in
// common/norm/gaeb90_format.md. Pure functions; any thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/norm/gaeb_header.h"
#include "common/norm/gaeb_item.h"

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

// One position as its records take it: the frame's outline and whole numbers with their implied decimals.
struct Position : gaeb::GaebOutline {
  long long quantity = 0;                  // × 1000
  long long time = 0;                      // hundredths of an hour
  long long material = 0, wage = 0, unitPrice = 0, total = 0;  // cents
  bool shortFromInfo = false;              // the short text is the info text: one record, also when empty
};

// The position's lines, numbered on from lineNumber (the number of the line written last, left at the number
// of its own last line): at a new group or chapter after an earlier position, records 31 of the areas that
// end; records 11 and 12 of the areas that begin (neither in DA84); 21; 23 (not DA81); 30 (DA86); 25 (not
// DA84); 26; 80 (DA86).
std::string positionLines(const Position& position, std::uint32_t& lineNumber);

// The closing lines, numbered on from lineNumber as above: records 31 of the last group and chapter when a
// position was written (not in DA84), then the end record 99 with the VAT rate × 100 and the project's row
// count.
std::string closingLines(int phase, std::string_view lastGroup, std::string_view lastChapter, double vat,
                         std::uint32_t rows, std::uint32_t& lineNumber);

}  // namespace common::norm::gaeb90
