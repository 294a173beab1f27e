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

inline constexpr std::size_t kMaskWidth = 9;  // "00" columns 63-71: "1" chapter, "2" group, "P" item, "0" fill

}  // namespace common::norm::gaeb90
