// The longer runs of the kill and concurrency tests of the table layer. Built with the tests, not run by
// CTest: start build/test/tests/stress_tests by hand (--gtest_repeat=N for more runs).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/dbf/shared_writers.h"
#include "tests/support/temp_dir.h"

namespace {

using ::testing::IsEmpty;

class SharedTableStress : public ::testing::TestWithParam<const char*> {
 protected:
  testing_support::TempDir m_dir;
};

TEST_P(SharedTableStress, SixteenAppenders) {
  EXPECT_THAT(dbf_test::runAppenders(m_dir.path(), GetParam(), 16, 2000), IsEmpty());
}

TEST_P(SharedTableStress, SixteenBatchWritersBesideEightReaders) {
  EXPECT_THAT(dbf_test::runBatchesBesideReaders(m_dir.path(), GetParam(), 16, 100, 8), IsEmpty());
}

TEST_P(SharedTableStress, SixteenRewritersBesideEightReaders) {
  EXPECT_THAT(dbf_test::runRewriters(m_dir.path(), GetParam(), 16, 1000, 8), IsEmpty());
}

TEST_P(SharedTableStress, SixteenAppendersBesideFiveLongReadScopes) {
  EXPECT_THAT(dbf_test::runAppendersBesideLongReader(m_dir.path(), GetParam(), 16, 5), IsEmpty());
}

TEST_P(SharedTableStress, HundredKillsOfARewriter) {
  int rebuilt = 0;
  EXPECT_THAT(dbf_test::runKilledRewriter(m_dir.path(), GetParam(), 100, rebuilt), IsEmpty());
  std::printf("%d of 100 kills left the index to be rebuilt\n", rebuilt);
}

INSTANTIATE_TEST_SUITE_P(Formats, SharedTableStress, ::testing::Values(".CDX", ".NTX"),
                         [](const auto& info) { return std::string(info.param + 1); });

}  // namespace
