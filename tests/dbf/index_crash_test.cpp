// Index files of a table whose writer is killed at random moments: afterwards every record's key is found,
// or opening the index says that it must be rebuilt; never "not found" with status Ok.
#include <gtest/gtest.h>

#include <random>

#include "dbf/index_files.h"
#include "dbf/table.h"
#include "tests/dbf/crash_test_support.h"
#include "tests/dbf/table_test_support.h"
#include "tests/support/temp_dir.h"

namespace {

using dbf::Status;
using dbf::StatusKind;
using dbf::Table;
using dbf_test::IndexState;

const dbf::Structure kStructure = {{"KEY", 'C', 12, 0}, {"SEQ", 'N', 8, 0}};

enum class Writer { Shared, Batched, Exclusive };

struct Case {
  const char* name;
  const char* extension;
  Writer writer;
};

class IndexCrashTest : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    const bool cdx = std::string(GetParam().extension) == ".CDX";
    m_table = m_dir / "CRASH.DBF";
    m_index = m_dir / (std::string("CRASHKEY") + GetParam().extension);
    ASSERT_OK(Table::create(m_table, kStructure, cdx ? dbf::Driver::Cdx : dbf::Driver::Ntx));
    auto t = dbf_test::openTable(m_table);
    ASSERT_TRUE(t);
    ASSERT_OK(dbf::createIndexFile(m_index, "KEY", *t, {}));
  }

  // A child appending records with random keys (so pages split all the time) until it is killed. The
  // exclusive writer also changes the key of an earlier record now and then, and flushes every 100 records.
  pid_t startWriter(unsigned seed) const {
    const auto table = m_table;
    const auto index = m_index;
    const Writer writer = GetParam().writer;
    return dbf_test::forkChild([=] {
      std::unique_ptr<Table> t;
      if (!Table::open(table, writer == Writer::Exclusive ? dbf_test::exclusiveOptions() : dbf::TableOptions{}, t)) {
        return 2;
      }
      std::unique_ptr<dbf::IndexFile> order;
      if (!dbf::openIndexFile(index, *t, order)) return 3;
      t->addOrder(std::move(order));
      std::mt19937 random(seed);
      for (int i = 1;; ++i) {
        if (writer == Writer::Batched && i % 200 == 1 && (!t->unlock() || !t->lockFile())) return 4;
        if (writer == Writer::Exclusive && i % 100 == 0 && !t->flush()) return 6;
        if (writer == Writer::Exclusive && i % 7 == 0 &&
            (!t->goTo(1 + random() % (i - 1)) || !t->putString("KEY", std::to_string(random() % 1000000000)))) {
          return 7;
        }
        const std::string key = std::to_string(random() % 1000000000);
        // Shared: each append writes a blank record with its key, and the next one its real key.
        if (!t->appendBlank() || !t->putString("KEY", key) || !t->putNumber("SEQ", i)) return 5;
      }
    });
  }

  testing_support::TempDir m_dir;
  std::filesystem::path m_table, m_index;
};

TEST_P(IndexCrashTest, KilledWriterNeverLeavesKeysSilentlyMissing) {
  std::mt19937 random(2024);
  int rebuilt = 0;
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const pid_t pid = startWriter(random());
    ASSERT_TRUE(dbf_test::killAfter(pid, std::chrono::microseconds(2000 + random() % 20000)))
        << "the writer failed before it was killed";
    std::string problem;
    const IndexState state = dbf_test::checkIndexAgainstTable(m_table, m_index, problem);
    ASSERT_NE(state, IndexState::Misses) << problem;
    if (state == IndexState::NeedsRebuild) {
      ++rebuilt;
      {
        auto t = dbf_test::openTable(m_table);
        ASSERT_OK(dbf::createIndexFile(m_index, "KEY", *t, {}));
      }
      ASSERT_EQ(dbf_test::checkIndexAgainstTable(m_table, m_index, problem), IndexState::Agrees) << problem;
    }
  }
  RecordProperty("rebuilt", rebuilt);
}

INSTANTIATE_TEST_SUITE_P(Writers, IndexCrashTest,
                         ::testing::Values(Case{"CdxShared", ".CDX", Writer::Shared},
                                           Case{"CdxBatched", ".CDX", Writer::Batched},
                                           Case{"CdxExclusive", ".CDX", Writer::Exclusive},
                                           Case{"NtxShared", ".NTX", Writer::Shared},
                                           Case{"NtxBatched", ".NTX", Writer::Batched},
                                           Case{"NtxExclusive", ".NTX", Writer::Exclusive}),
                         [](const auto& info) { return std::string(info.param.name); });

// A table of 100 records with its index, of each format.
class IndexChangeMarkTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    ASSERT_OK(Table::create(tablePath, kStructure, std::string(GetParam()) == ".CDX" ? dbf::Driver::Cdx : dbf::Driver::Ntx));
    table = dbf_test::openTable(tablePath);
    for (int i = 1; i <= 100; ++i) {
      ASSERT_OK(table->appendBlank());
      ASSERT_OK(table->putString("KEY", "K" + std::to_string(i)));
    }
    ASSERT_OK(table->flush());
    ASSERT_OK(dbf::createIndexFile(indexPath, "KEY", *table, {}));
  }

  testing_support::TempDir dir;
  const std::filesystem::path tablePath = dir / "MARK.DBF";
  const std::filesystem::path indexPath = dir / (std::string("MARKKEY") + GetParam());
  std::unique_ptr<Table> table;
};

// The mark of a change stays only while its writer lives: another writer's mark is no reason to rebuild,
// a dead writer's is, and a rebuild clears it.
TEST_P(IndexChangeMarkTest, ADeadWritersMarkAsksForARebuildALiveOnesDoesNot) {
  std::unique_ptr<dbf::IndexFile> writer;
  ASSERT_OK(dbf::openIndexFile(indexPath, *table, writer));

  uint32_t recno = 0;
  std::unique_ptr<dbf::IndexFile> reader;
  ASSERT_OK(dbf::openIndexFile(indexPath, *table, reader));
  // A live writer's change holds the index's lock until it ends: no one else sees its mark.
  ASSERT_OK(writer->beginChanges());
  ASSERT_OK(writer->endChanges(true));
  EXPECT_FALSE(dbf::indexChangeCutOff(indexPath));
  EXPECT_TRUE(reader->first(recno).isOk()) << "the mark is cleared";

  // A writer that dies between the two: its process ends, and its lock with it.
  const pid_t pid = dbf_test::forkChild([&] {
    std::unique_ptr<Table> t;
    std::unique_ptr<dbf::IndexFile> index;
    if (!Table::open(tablePath, {}, t) || !dbf::openIndexFile(indexPath, *t, index)) return 2;
    return index->beginChanges() ? 0 : 3;  // ends without endChanges
  });
  ASSERT_TRUE(dbf_test::waitExitedOk(pid));
  EXPECT_TRUE(dbf::indexChangeCutOff(indexPath));
  std::unique_ptr<dbf::IndexFile> cutOff;
  EXPECT_EQ(dbf::openIndexFile(indexPath, *table, cutOff).kind(), StatusKind::Corrupt);
  EXPECT_EQ(reader->first(recno).kind(), StatusKind::Corrupt) << "an index open already sees it too";

  ASSERT_OK(dbf::createIndexFile(indexPath, "KEY", *table, {}));
  EXPECT_FALSE(dbf::indexChangeCutOff(indexPath));
  EXPECT_OK(reader->first(recno));
}

// Writer 2 begins a change, appends records without their keys and dies: neither writer 1, which has the
// index open, nor writer 3 may take the mark for their own; only a rebuild clears it.
TEST_P(IndexChangeMarkTest, ASurvivingWriterNeverClearsADeadWritersMark) {
  std::unique_ptr<dbf::IndexFile> first;
  ASSERT_OK(dbf::openIndexFile(indexPath, *table, first));
  auto third = dbf_test::openTable(tablePath);
  std::unique_ptr<dbf::IndexFile> order;
  ASSERT_OK(dbf::openIndexFile(indexPath, *third, order));
  third->addOrder(std::move(order));

  const pid_t pid = dbf_test::forkChild([&] {
    std::unique_ptr<Table> t;
    std::unique_ptr<dbf::IndexFile> index;
    if (!Table::open(tablePath, {}, t) || !dbf::openIndexFile(indexPath, *t, index) || !index->beginChanges())
      return 2;
    for (int i = 1; i <= 5; ++i) {
      if (!t->appendBlank() || !t->putString("KEY", "DEAD" + std::to_string(i)) || !t->flush()) return 3;
    }
    return 0;  // ends without writing the keys and without endChanges
  });
  ASSERT_TRUE(dbf_test::waitExitedOk(pid));

  EXPECT_EQ(third->appendBlank().kind(), StatusKind::Corrupt);
  std::unique_ptr<dbf::IndexFile> opened;
  EXPECT_EQ(dbf::openIndexFile(indexPath, *table, opened).kind(), StatusKind::Corrupt);
  EXPECT_EQ(first->beginChanges().kind(), StatusKind::Corrupt);
  EXPECT_TRUE(dbf::indexChangeCutOff(indexPath));
  first.reset();
  table.reset();
  third.reset();
  std::string problem;
  EXPECT_EQ(dbf_test::checkIndexAgainstTable(tablePath, indexPath, problem), IndexState::NeedsRebuild) << problem;
  ASSERT_OK(dbf::createIndexFile(indexPath, "KEY", *dbf_test::openTable(tablePath), {}));
  EXPECT_EQ(dbf_test::checkIndexAgainstTable(tablePath, indexPath, problem), IndexState::Agrees) << problem;
}

INSTANTIATE_TEST_SUITE_P(Formats, IndexChangeMarkTest, ::testing::Values(".CDX", ".NTX"),
                         [](const auto& info) { return std::string(info.param + 1); });

}  // namespace
