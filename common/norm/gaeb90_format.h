// GAEB 90: lines of 80 characters and CR LF, the record kind in columns 1-2, its data in 3-74 and the
// running line number in 75-80 (six digits, leading zeros). The header records are in
// common/norm/gaeb90_format.md.
#pragma once

#include <cstddef>
#include <string_view>

namespace common::norm::gaeb90 {

inline constexpr std::size_t kLineWidth = 80;
inline constexpr std::size_t kKindWidth = 2;
inline constexpr std::size_t kDataWidth = 72;
inline constexpr std::size_t kNumberWidth = 6;

// Record kinds of the header: project text ("T0" start, "T1" line, "T9" end), exchange phase and ordinal
// number mask ("00"), program and date ("01"), information text ("02"), client ("03"), contractor ("04"),
// price components ("06"), currency ("08").
inline constexpr std::string_view kTextStart = "T0", kTextLine = "T1", kTextEnd = "T9", kPhase = "00",
                                  kProgram = "01", kInformation = "02", kClient = "03", kContractor = "04",
                                  kPriceComponents = "06", kCurrency = "08";

inline constexpr std::size_t kMaskWidth = 9;

// Record kinds of the positions: area begin ("11") and name ("12"), position ("21"), prices ("23"), short
// text ("25"), long text ("26"), price parts ("30"), area end ("31"), position end ("80"), file end ("99").
inline constexpr std::string_view kAreaBegin = "11", kAreaName = "12", kPosition = "21", kPrices = "23",
                                  kShortText = "25", kLongText = "26", kPriceParts = "30", kAreaEnd = "31",
                                  kPositionEnd = "80", kFileEnd = "99";

// Widths of the wrapped texts: area names, short text and long text.
inline constexpr std::size_t kNameWidth = 40, kShortTextWidth = 70, kLongTextWidth = 55;

// Width of the ordinal number (columns 3-11).
inline constexpr std::size_t kOrdinalWidth = 9;  // "00" columns 63-71: "1" chapter, "2" group, "P" item, "0" fill

}  // namespace common::norm::gaeb90
