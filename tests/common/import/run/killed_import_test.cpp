// A catalogue import killed at random moments, then the start-up's index check: every index equals its
// table afterwards. The stress program kills more often.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/common/import/run/killed_import.h"

TEST(KilledImport, TheStartUpCheckLeavesEveryIndexEqualToItsTable) {
  int cutOff = 0;
  EXPECT_THAT(testing_support::runKilledImports(1500, 8, cutOff), ::testing::IsEmpty());
  EXPECT_GT(cutOff, 0) << "no kill fell into a run";
}
