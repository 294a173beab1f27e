// Reading the date fields of 01/96 blocks.
#include "common/norm/norm0196_reader.h"

#include <gtest/gtest.h>

namespace {

// The field splits into two columns of day, two of month and four of year, with blanks allowed as
// padding: " 1 12026" reads as 1, 1 and 2026. "29022026" gives no day because 2026 is not a leap
// year.
TEST(BlockDate, PartsReadAsNumbersAndPartsOutsideTheCalendarGiveNoDay) {
  const struct {
    const char* field;
    const char* compact;
  } cases[] = {
      {"15012026", "20260115"}, {"1 1 2026", "20260101"}, {" 1 12026", "20260101"},
      {"29022024", "20240229"}, {"29022026", ""},         {"00012026", ""},
      {"-1012026", ""},         {"01-12026", ""},         {"0101-999", ""},
      {"32012026", ""},         {"01132026", ""},         {"        ", ""},
      {"", ""},                 {"ab01cdef", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    EXPECT_EQ(common::norm::compactBlockDate(c.field), c.compact);
    EXPECT_EQ(common::norm::blockDate(c.field).empty(), *c.compact == '\0');
  }
}

}  // namespace
