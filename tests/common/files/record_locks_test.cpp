/*
 * Checks locking of records and whole tables against a second process that really holds the lock.
 * LOCK tries, waits through the waiter and asks the user whether to go on; ADD_REC takes the file
 * lock by the same steps to append a blank record. The recording waiter and prompter show how
 * often each happened. The last test covers DAT_APPEND, which copies records from a table the user
 * picks and remembers its folder in the context.
 */
#include "common/files/record_locks.h"

#include <gtest/gtest.h>

#include "common/tables/table_objects.h"
#include "tests/support/child_process.h"
#include "tests/support/recording_prompter.h"
#include "tests/support/recording_waiter.h"
#include "tests/support/temp_dir.h"

namespace {
namespace fs = std::filesystem;
using testing_support::RecordingPrompter;
using testing_support::RecordingWaiter;

const std::string kRecordQuestion =
    "Satz-Verriegelung: Der Satz konnte zur Speicherung nicht verriegelt werden \r\n\r\nMöchten Sie es erneut versuchen ?";
const std::string kFileQuestion =
    "Datei-Verriegelung: Die Datei konnte zur Speicherung nicht verriegelt werden \r\n\r\nMöchten Sie es erneut versuchen ?";

// Each test starts with a table of three records, A1 to A3, and no lock on it. The context is
// built from prompter and progress, which must stay declared above it.
struct RecordLocks : testing::Test {
  testing_support::TempDir dir;
  RecordingPrompter prompter;
  RecordingWaiter waiter;
  common::NullProgress progress;
  common::Context context{prompter, progress};
  fs::path tablePath = dir / "MATERIAL.DBF";
  common::TableObject table;

  RecordLocks() {
    // The closing separator matters: the append test compares this text with the remembered
    // folder.
    context.folders.data = dir.path() / "";
    const dbf::Structure structure = {{"ARTNR", 'C', 10, 0}};
    // GoogleTest's ASSERT macros return from the function and cannot be used in a constructor,
    // hence EXPECT.
    EXPECT_TRUE(dbf::Table::create(tablePath, structure, dbf::Driver::Cdx).isOk());
    table = common::OPEN_SERVER(prompter, context, tablePath);
    for (int i = 0; i < 3; ++i) {
      EXPECT_TRUE(table->appendBlank().isOk());
      EXPECT_TRUE(table->putString("ARTNR", "A" + std::to_string(i + 1)).isOk());
    }
    // Any lock left by the appends would stand in the way of the other process.
    EXPECT_TRUE(table->unlock().isOk());
  }

  std::vector<std::string> questions() const {
    std::vector<std::string> out;
    // Joining caption and text lets one constant check both, which is why the constants begin with
    // the caption.
    for (const auto& m : prompter.messages()) out.push_back(m.caption + ": " + m.text);
    return out;
  }

  // Another program that locks record recno (0: the whole file) of the table and keeps the lock.
  std::unique_ptr<testing_support::ChildProcess> otherHolding(uint32_t recno) {
    auto child = std::make_unique<testing_support::ChildProcess>([this, recno] {
      // Static, so the table outlives the lambda. A local one would be closed on return and its
      // lock lost.
      static std::unique_ptr<dbf::Table> held;
      dbf::TableOptions options;
      options.driver = dbf::Driver::Cdx;  // the lock offsets follow the driver, as for every program of the family
      if (!dbf::Table::open(tablePath, options, held)) return false;
      if (recno == 0) return held->lockFile().isOk();
      return held->goTo(recno).isOk() && held->lockRecord().isOk();
    });
    // Without waiting for the child, a test could try its own lock before the other one exists.
    EXPECT_TRUE(child->ready());
    return child;
  }
};

TEST_F(RecordLocks, KindsAreCheckedWithoutRegardToCase) {
  ASSERT_TRUE(table->goTo(2).isOk());
  EXPECT_TRUE(common::LOCK(prompter, waiter, table.get(), "r"));
  EXPECT_EQ(table->lockedRecord(), 2u);
  // The file lock is asked for while the record lock from above is still held, and must be granted
  // all the same.
  EXPECT_TRUE(common::LOCK(prompter, waiter, table.get(), "f"));
  EXPECT_TRUE(table->hasFileLock());
  ASSERT_TRUE(table->unlock().isOk());
  // An unknown kind, an empty kind and a missing table are refused at once: the checks below find
  // no lock, no wait and no question.
  EXPECT_FALSE(common::LOCK(prompter, waiter, table.get(), "X"));
  EXPECT_FALSE(common::LOCK(prompter, waiter, table.get(), ""));
  EXPECT_FALSE(common::LOCK(prompter, waiter, nullptr, "R"));
  EXPECT_EQ(table->lockedRecord(), 0u);
  EXPECT_TRUE(waiter.waits().empty());
  EXPECT_TRUE(prompter.messages().empty());
}

TEST_F(RecordLocks, AsksAfterElevenTriesAndTenSecondsAndAgainAfterTenMore) {
  auto other = otherHolding(2);
  ASSERT_TRUE(table->goTo(2).isOk());
  // Yes to the first question starts another round, No to the second ends it.
  prompter.answer(true);
  prompter.answer(false);
  EXPECT_FALSE(common::LOCK(prompter, waiter, table.get(), "R"));
  EXPECT_EQ(questions(), (std::vector<std::string>{kRecordQuestion, kRecordQuestion}));
  // Eleven tries have ten waits of 1 between them. The round after the Yes adds ten more, which
  // makes 20.
  EXPECT_EQ(waiter.waits(), std::vector<uint32_t>(20, 1));
  // Another record is free meanwhile.
  ASSERT_TRUE(table->goTo(3).isOk());
  EXPECT_TRUE(common::LOCK(prompter, waiter, table.get(), "R"));
}

TEST_F(RecordLocks, GetsTheLockOnceTheOtherProgramLetsGo) {
  auto other = otherHolding(1);
  ASSERT_TRUE(table->goTo(1).isOk());
  waiter.onWait([&](std::size_t waits) {
    // The other process lets go during the third wait, so the next try succeeds long before a
    // question is due.
    if (waits == 3) other->release();
  });
  EXPECT_TRUE(common::LOCK(prompter, waiter, table.get(), "R"));
  EXPECT_EQ(waiter.waits().size(), 3u);
  EXPECT_TRUE(prompter.messages().empty());
  EXPECT_EQ(table->lockedRecord(), 1u);
}

TEST_F(RecordLocks, AddRecLeavesTheBlankRecordCurrentAndNoLock) {
  // Starting on record 1 makes sure that record 4 is current because of ADD_REC.
  ASSERT_TRUE(table->goTo(1).isOk());
  EXPECT_TRUE(common::ADD_REC(prompter, waiter, table.get()));
  EXPECT_EQ(table->recordCount(), 4u);
  EXPECT_EQ(table->recno(), 4u);
  std::string artnr;
  ASSERT_TRUE(table->getString("ARTNR", artnr).isOk());
  // An untouched field reads as blanks over its full width of 10.
  EXPECT_EQ(artnr, std::string(10, ' '));
  EXPECT_FALSE(table->hasFileLock());
  EXPECT_EQ(table->lockedRecord(), 0u);
  // No lock remains: another opener can lock the whole file.
  common::TableObject second = common::OPEN_SERVER(prompter, context, tablePath);
  EXPECT_TRUE(second->lockFile().isOk());
}

TEST_F(RecordLocks, AddRecGivesUpWhenTheFileLockIsRefused) {
  auto other = otherHolding(0);
  // One No is enough: ten waits, one question, and the call gives up.
  prompter.answer(false);
  EXPECT_FALSE(common::ADD_REC(prompter, waiter, table.get()));
  EXPECT_EQ(questions(), std::vector<std::string>{kFileQuestion});
  EXPECT_EQ(waiter.waits().size(), 10u);
  other->release();
  // Still the three records of the fixture, so nothing was appended without the lock.
  EXPECT_EQ(table->recordCount(), 3u);
}

TEST_F(RecordLocks, DatAppendTakesTheChosenRecordsOver) {
  fs::create_directories(dir / "import");
  const fs::path source = dir / "import" / "material.dbf";
  // The source differs on purpose: ARTNR is 12 wide instead of 10, ANDERS does not exist in the
  // target, and the driver is Ntx instead of Cdx.
  const dbf::Structure sourceStructure = {{"ARTNR", 'C', 12, 0}, {"ANDERS", 'C', 5, 0}};
  ASSERT_TRUE(dbf::Table::create(source, sourceStructure, dbf::Driver::Ntx).isOk());
  {
    std::unique_ptr<dbf::Table> s;
    ASSERT_TRUE(dbf::Table::open(source, dbf::TableOptions{}, s).isOk());
    for (const char* artnr : {"N1", "N2"}) {
      ASSERT_TRUE(s->appendBlank().isOk());
      ASSERT_TRUE(s->putString("ARTNR", artnr).isOk());
    }
    ASSERT_TRUE(s->close().isOk());
  }
  // DAT_APPEND is given just the table's name, so the fixture gives up its own opening first and
  // opens the table again to look at the result.
  table->close();

  // Cancelled before any file was ever chosen, the call leaves the data folder as the remembered
  // one.
  prompter.choose(std::nullopt);
  common::DAT_APPEND(prompter, context, "MATERIAL");
  EXPECT_EQ(context.tables.lastAppendFolder, context.folders.data);

  prompter.choose(source);
  common::DAT_APPEND(prompter, context, "MATERIAL");
  // Remembered is the folder of the chosen file, here without a closing separator.
  EXPECT_EQ(context.tables.lastAppendFolder, (dir / "import").string());
  EXPECT_TRUE(prompter.messages().empty());
  table = common::OPEN_SERVER(prompter, context, tablePath);
  // Three records of the fixture and two from the source.
  EXPECT_EQ(table->recordCount(), 5u);
  ASSERT_TRUE(table->goTo(5).isOk());
  std::string artnr;
  ASSERT_TRUE(table->getString("ARTNR", artnr).isOk());
  // The value "N2" arrives padded to the target's width of 10, not the source's 12.
  EXPECT_EQ(artnr, "N2        ");
  table->close();

  // A cancelled choice keeps the folder of the last file chosen.
  prompter.choose(std::nullopt);
  common::DAT_APPEND(prompter, context, "MATERIAL");
  EXPECT_EQ(context.tables.lastAppendFolder, (dir / "import").string());
}

}  // namespace
