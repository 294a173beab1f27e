// Several processes on one indexed table, as several workstations on one data folder: appenders and
// rewriters beside seeking readers while other processes keep every core busy, a rewriter killed at random
// moments, and appenders beside a reader that holds the index longer than they wait. Afterwards every
// record is whole (or given up), every memo its record's own and the index equal to the table; no one ever
// saw Corrupt. The stress program makes the same runs longer.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/dbf/shared_writers.h"
#include "tests/support/temp_dir.h"

namespace {

using ::testing::IsEmpty;

class IndexSharingTest : public ::testing::TestWithParam<const char*> {
 protected:
  testing_support::TempDir m_dir;
};

TEST_P(IndexSharingTest, AppendersBesideBusyCoresKeepTheIndexWhole) {
  EXPECT_THAT(dbf_test::runAppenders(m_dir.path(), GetParam(), 8, 300), IsEmpty());
}

TEST_P(IndexSharingTest, ReadersFindTheKeysOfEveryBatchRecordTheySee) {
  EXPECT_THAT(dbf_test::runBatchesBesideReaders(m_dir.path(), GetParam(), 4, 40, 4), IsEmpty());
}

TEST_P(IndexSharingTest, RewritersBesideReadersAndBusyCoresKeepKeysAndMemos) {
  EXPECT_THAT(dbf_test::runRewriters(m_dir.path(), GetParam(), 8, 200, 4), IsEmpty());
}

TEST_P(IndexSharingTest, AppendersBesideAReaderHoldingItsScopePastThePatienceWriteOrGiveUpEachRecord) {
  EXPECT_THAT(dbf_test::runAppendersBesideLongReader(m_dir.path(), GetParam(), 3, 1), IsEmpty());
}

TEST_P(IndexSharingTest, KilledRewriterLeavesEachRecordItsOwnOldOrNewMemo) {
  int rebuilt = 0;
  EXPECT_THAT(dbf_test::runKilledRewriter(m_dir.path(), GetParam(), 20, rebuilt), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Formats, IndexSharingTest, ::testing::Values(".CDX", ".NTX"),
                         [](const auto& info) { return std::string(info.param + 1); });

}  // namespace
