/*
 * Looks up header entries by their number from 1 and derives the two-digit issue year.
 */
#include "common/norm/norm_header.h"

#include <cstdio>

namespace common::norm {

const std::string& NormHeader::entry(int n) const {
  static const std::string empty;
  return n >= 1 && n <= static_cast<int>(entries.size()) ? entries[static_cast<std::size_t>(n - 1)] : empty;
}

std::string NormHeader::issueYearTwoDigits() const {
  // Adding 99 instead of subtracting 1 avoids a negative year: 2000 gives 99.
  const int year = ((catalogueYear % 100) + 99) % 100;
  char text[3];
  std::snprintf(text, sizeof text, "%02d", year);
  return text;
}

}  // namespace common::norm
