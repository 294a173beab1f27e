/*
 * Checks the history table: its time stamp, appending and reading entries, and waiting for a lock.
 * The table has to be made with createHistory first, since saveHistoryEntry appends to an existing
 * one and does not create it. Waiting goes through the context's waiter, which is replaced by a
 * recording one, so the lock test can act between attempts.
 */
#include "common/position/history_table.h"

#include <gtest/gtest.h>

#include "dbf/table.h"
#include "tests/support/recording_waiter.h"
#include "tests/support/test_context.h"

namespace {

class HistoryTableTest : public ::testing::Test {
 protected:
  // The data folder must exist before createHistory can put a table there.
  HistoryTableTest() {
    context.folders.data = t.dir.path() / "data";
    std::filesystem::create_directories(context.folders.data);
    context.setWaiter(waiter);
  }

  testing_support::TestContext t;
  testing_support::RecordingWaiter waiter;
  common::Context& context = t.context;
};

TEST_F(HistoryTableTest, StampIsDateAndTime) {
  std::tm time{};
  time.tm_mday = 5;
  // std::tm counts months from 0 and years from 1900, so 2 and 126 mean March 2026. Single digits
  // are padded with a zero.
  time.tm_mon = 2;
  time.tm_year = 126;
  time.tm_hour = 7;
  time.tm_min = 4;
  time.tm_sec = 9;
  EXPECT_EQ(common::historyStamp(time), "05.03.2026 07:04:09");
}

TEST_F(HistoryTableTest, EntriesAreAppendedOnlyToAnExistingTable) {
  EXPECT_FALSE(common::historyExists(context));
  // Fails without leaving a table behind, as the next check confirms.
  EXPECT_FALSE(common::saveHistoryEntry(t.prompter, context, {"01.01.00010", "Info", "01.01.2026 10:00:00"}));
  EXPECT_FALSE(common::historyExists(context));

  ASSERT_TRUE(common::createHistory(t.prompter, context));
  EXPECT_TRUE(common::saveHistoryEntry(t.prompter, context, {"01.01.00010", "Kabel", "01.01.2026 10:00:00"}));
  // The same number and info again, five seconds later: it is added as a second entry rather than
  // replacing the first, and reading keeps the order of appending.
  EXPECT_TRUE(common::saveHistoryEntry(t.prompter, context, {"01.01.00010", "Kabel", "01.01.2026 10:00:05"}));
  const std::vector<common::HistoryEntry> entries = common::readHistory(t.prompter, context);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[1].number, "01.01.00010");
  EXPECT_EQ(entries[1].info, "Kabel");
  EXPECT_EQ(entries[1].date, "01.01.2026 10:00:05");
  EXPECT_TRUE(t.prompter.messages().empty());
}

TEST_F(HistoryTableTest, ATableHeldByAnotherOpenerWaitsForItsLock) {
  ASSERT_TRUE(common::createHistory(t.prompter, context));
  std::unique_ptr<dbf::Table> other;
  ASSERT_TRUE(dbf::Table::open(common::historyPath(context), {}, other));
  ASSERT_TRUE(other->lockFile());
  // The other opener lets go during the second wait. The save thus meets the lock, waits twice and
  // then succeeds, which gives exactly two recorded waits and one entry.
  waiter.onWait([&](std::size_t waits) {
    if (waits == 2) other->unlock();
  });
  EXPECT_TRUE(common::saveHistoryEntry(t.prompter, context, {"02.01.00010", "Schalter", "01.01.2026 10:00:00"}));
  EXPECT_EQ(waiter.waits().size(), 2u);
  EXPECT_EQ(common::readHistory(t.prompter, context).size(), 1u);
}

}  // namespace
