// The longer run of the killed data-service import test: more kills of a larger full import.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>

#include "tests/common/dataservice/import/killed_service_import.h"

namespace dataservice_test {

// Four kills at a modest size: in some runs a safety copy is still left after the recovery.
TEST_F(KilledServiceImport, FourKillsOfAModestImport) {
  writeLargePages(150);
  int recovered = 0;
  EXPECT_THAT(killRuns(4, recovered), ::testing::IsEmpty());
}

TEST_F(KilledServiceImport, ThirtyKillsOfAFullImport) {
  writeLargePages(2000);
  int recovered = 0;
  EXPECT_THAT(killRuns(30, recovered), ::testing::IsEmpty());
  std::printf("%d of 30 kills left a catalogue to put back\n", recovered);
}

}  // namespace dataservice_test
