/*
 * Checks against a fixed today whether the next update check is due.
 */
#include "common/dataservice/update/update_schedule.h"

#include <gtest/gtest.h>

namespace {

TEST(UpdateCheckDue, ByDateAndInterval) {
  const common::Date today = common::Date::fromYmd(2026, 12, 17);
  struct Case {
    const char* date;
    const char* interval;
    bool due;
  } cases[] = {
      {"", "0", true},           {"", "", true},           {"kein Datum", "30", true},
      {"17.12.2026", "0", true}, {"17.12.2026", "", true}, {"12.12.2026", "7", false},
      {"10.12.2026", "7", true}, {"11.12.2026", "7", false}, {"17.12.2026", "1", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(common::updateCheckDue(c.date, c.interval, today), c.due) << c.date << " + " << c.interval;
  }
}

}  // namespace
