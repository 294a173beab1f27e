// The catalogue's own 1987 format: lines of 44 characters and CR LF, the record kind in column 1. The lines
// are described in common/norm/qor87_format.md.
#pragma once

#include <cstddef>

namespace common::norm::qor87 {

inline constexpr std::size_t kColumns = 44;
inline constexpr std::size_t kLineLength = 46;  // 44 columns and CR LF
inline constexpr std::size_t kInfoPart = 40;      // characters of the information text on line 1
inline constexpr std::size_t kInfoRest = 30;      // characters of its rest on line 2

inline constexpr char kHeader = 'V';
inline constexpr char kPosition = 'P';
inline constexpr char kText = 'T';

// The zeros of the number fields of "P", written for a number that does not fit.
inline constexpr const char* kMinutesZero = "000.0 ";
inline constexpr const char* kMaterialZero = "00000.00 ";
inline constexpr const char* kCopperZero = "0000.0";

}  // namespace common::norm::qor87
