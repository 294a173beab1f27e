// The longer run of the killed-import test: more kills of a larger catalogue import.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>

#include "tests/common/import/run/killed_import.h"

TEST(KilledImportStress, FiftyKillsOfACatalogueImport) {
  int cutOff = 0;
  EXPECT_THAT(testing_support::runKilledImports(4000, 50, cutOff), ::testing::IsEmpty());
  std::printf("%d of 50 kills left the marker of indexes behind\n", cutOff);
}
