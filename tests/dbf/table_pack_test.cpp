// Pack killed at random moments and pack on a disk that fills: the table and its memo file are always
// either as before or packed, every memo with its record, and no work file stays behind.
#include <sys/resource.h>

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "dbf/index_files.h"
#include "dbf/table.h"
#include "tests/dbf/crash_test_support.h"
#include "tests/dbf/table_test_support.h"
#include "tests/support/temp_dir.h"

namespace {

using dbf::Driver;
using dbf::Status;
using dbf::StatusKind;
using dbf::Table;
using dbf_test::exclusiveOptions;

const dbf::Structure kStructure = {{"NAME", 'C', 10, 0}, {"NUM", 'N', 6, 0}, {"TEXT", 'M', 10, 0}};
// A record has 27 bytes, so even the 6667 records that pack keeps take about 180000 bytes, well
// past the 64 KiB limit of the full disk test. A much smaller number would let that pack succeed.
constexpr int kRecords = 10000;

// Of 10000 records 3333 are deleted and 6667 stay, so the row count alone tells an old table from
// a packed one.
bool deletedRecord(int i) { return i % 3 == 0; }
// Blank-padded to the field's width, as it reads back.
std::string nameOf(int i) { return "R" + std::to_string(100000 + i).substr(1) + "    "; }
// The memo carries the name of its record, so a memo that ended up with another record is noticed.
// The tail of 0 to 240 characters makes the lengths differ.
std::string memoOf(int i) { return "memo of " + nameOf(i) + std::string(static_cast<std::size_t>(i % 7) * 40, 'x'); }

struct Row {
  std::string name;
  bool deleted;
  std::string memo;
};

// Deleted rows are read too, since the table before pack still has them. When a skip fails the
// loop ends early, and the row count then gives it away in expectRows.
std::vector<Row> readRows(Table& t) {
  std::vector<Row> rows;
  t.setHideDeleted(false);
  EXPECT_OK(t.goTop());
  while (!t.eof()) {
    rows.push_back({dbf_test::str(t, "NAME"), t.deleted(), dbf_test::memo(t, "TEXT")});
    if (!t.skip()) break;
  }
  return rows;
}

class TablePackTest : public ::testing::TestWithParam<Driver> {
 protected:
  // The table, memo and index files are built once for each test and then only copied. The table
  // object is gone when SetUp ends, so the copies are taken from closed files.
  void SetUp() override {
    const bool cdx = GetParam() == Driver::Cdx;
    m_table = m_source / "PACK.DBF";
    m_memo = m_source / (cdx ? "PACK.FPT" : "PACK.DBT");
    m_index = m_source / (cdx ? "PACKNAME.CDX" : "PACKNAME.NTX");
    ASSERT_OK(Table::create(m_table, kStructure, GetParam()));
    auto t = dbf_test::openTable(m_table, exclusiveOptions());
    ASSERT_TRUE(t);
    for (int i = 1; i <= kRecords; ++i) {
      ASSERT_OK(t->appendBlank());
      ASSERT_OK(t->putString("NAME", nameOf(i)));
      ASSERT_OK(t->putNumber("NUM", i));
      ASSERT_OK(t->putMemo("TEXT", memoOf(i)));
      if (deletedRecord(i)) ASSERT_OK(t->deleteRecord());
    }
    ASSERT_OK(dbf::createIndexFile(m_index, "NAME", *t, {}));
    for (int i = 1; i <= kRecords; ++i) {
      m_before.push_back({nameOf(i), deletedRecord(i), memoOf(i)});
      if (!deletedRecord(i)) m_after.push_back({nameOf(i), false, memoOf(i)});
    }
  }

  // Copies the source files into dir.
  void copyInto(const std::filesystem::path& dir) const {
    for (const auto& file : {m_table, m_memo, m_index}) {
      std::filesystem::copy_file(file, dir / file.filename());
    }
  }

  // A child that opens the table in dir with its index and packs it; exit code 0 on success.
  pid_t startPack(const std::filesystem::path& dir) const {
    const auto table = dir / m_table.filename();
    const auto index = dir / m_index.filename();
    // The exit code tells the step that failed: 2 opening the table, 3 opening the index, 4 an I/O
    // error in pack, 5 any other error of pack.
    return dbf_test::forkChild([table, index] {
      std::unique_ptr<Table> t;
      if (!Table::open(table, exclusiveOptions(), t)) return 2;
      std::unique_ptr<dbf::IndexFile> order;
      if (!dbf::openIndexFile(index, *t, order)) return 3;
      t->addOrder(std::move(order));
      const Status s = t->pack();
      return s ? 0 : s.kind() == StatusKind::IoError ? 4 : 5;
    });
  }

  static std::vector<std::string> workFiles(const std::filesystem::path& dir) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
      const std::string name = entry.path().filename().string();
      if (name.find(".pack") != std::string::npos) found.push_back(name);
    }
    return found;
  }

  testing_support::TempDir m_source;
  std::filesystem::path m_table, m_memo, m_index;
  std::vector<Row> m_before, m_after;
};

// The fatal checks end this function at the first difference, which avoids thousands of follow-up
// messages, but the calling test goes on.
void expectRows(const std::vector<Row>& actual, const std::vector<Row>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) {
    ASSERT_EQ(actual[i].name, expected[i].name) << "record " << i + 1;
    ASSERT_EQ(actual[i].deleted, expected[i].deleted) << "record " << i + 1;
    ASSERT_EQ(actual[i].memo, expected[i].memo) << "memo of record " << i + 1;
  }
}

TEST_P(TablePackTest, KilledPackLeavesTheOldOrThePackedTable) {
  // How long a whole pack takes here, to kill the others anywhere within it.
  testing_support::TempDir timing;
  copyInto(timing.path());
  const auto start = std::chrono::steady_clock::now();
  // The timing run also proves that an undisturbed pack succeeds; without that the rounds below
  // would say little.
  ASSERT_TRUE(dbf_test::waitExitedOk(startPack(timing.path())));
  const auto took = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);

  std::mt19937 random(24);
  int old = 0, packed = 0, rebuilt = 0;
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    testing_support::TempDir dir;
    copyInto(dir.path());
    const pid_t pid = startPack(dir.path());
    // Most kills in the second half, where the files are switched.
    dbf_test::killAfter(pid, std::chrono::microseconds(took.count() / 4 + random() % (took.count() + 1)));

    {
      auto t = dbf_test::openTable(dir / m_table.filename(), exclusiveOptions());
      ASSERT_TRUE(t);
      const std::vector<Row> rows = readRows(*t);
      // Any count other than the old one is held against the packed rows, so a table cut off
      // halfway fails there on its size.
      if (rows.size() == m_before.size()) {
        ++old;
        expectRows(rows, m_before);
      } else {
        ++packed;
        expectRows(rows, m_after);
      }
    }
    // Work files are looked for only after the table has been opened and closed again, so this
    // judges what remains after the next use and not right after the kill.
    EXPECT_TRUE(workFiles(dir.path()).empty());
    std::string problem;
    const auto state = dbf_test::checkIndexAgainstTable(dir / m_table.filename(), dir / m_index.filename(), problem);
    // An index that asks to be rebuilt is accepted after a kill; one that passes as good but
    // misses records is not.
    EXPECT_NE(state, dbf_test::IndexState::Misses) << problem;
    if (state == dbf_test::IndexState::NeedsRebuild) ++rebuilt;
  }
  // The counts depend on the timing of the machine, so they are only recorded and not asserted.
  RecordProperty("old", old);
  RecordProperty("packed", packed);
  RecordProperty("index rebuilt", rebuilt);
}

TEST_P(TablePackTest, PackOnAFullDiskLeavesTheTableAsBefore) {
  testing_support::TempDir dir;
  copyInto(dir.path());
  const std::string tableBytes = dbf_test::fileBytes(dir / m_table.filename());
  const std::string memoBytes = dbf_test::fileBytes(dir / m_memo.filename());
  // The disk fills when a file grows past 64 KiB: the child's writes beyond fail with EFBIG.
  const auto table = dir / m_table.filename();
  const pid_t pid = dbf_test::forkChild([table] {
    // By default SIGXFSZ ends the process. Ignored, it lets the write fail with an error that pack
    // can report.
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{64 * 1024, 64 * 1024};
    // The limit holds for the whole process, so it is set in the child only; the parent still
    // copies and reads without it.
    setrlimit(RLIMIT_FSIZE, &limit);
    std::unique_ptr<Table> t;
    if (!Table::open(table, exclusiveOptions(), t)) return 2;
    const Status s = t->pack();
    // Here the I/O error is the wanted outcome and gives exit code 0; a pack that succeeds or
    // fails otherwise gives 1.
    return s.kind() == StatusKind::IoError ? 0 : 1;
  });
  EXPECT_TRUE(dbf_test::waitExitedOk(pid)) << "pack reports the failed write";
  // The files are compared byte for byte before the table is opened again, so the comparison sees
  // just what the failed pack left.
  EXPECT_EQ(dbf_test::fileBytes(dir / m_table.filename()), tableBytes);
  EXPECT_EQ(dbf_test::fileBytes(dir / m_memo.filename()), memoBytes);
  EXPECT_TRUE(workFiles(dir.path()).empty());
  auto t = dbf_test::openTable(table, exclusiveOptions());
  ASSERT_TRUE(t);
  expectRows(readRows(*t), m_before);
}

// Each test runs once per driver, since the two keep memos and indexes in different file formats.
// The names use letters only, as gtest accepts no punctuation in them.
INSTANTIATE_TEST_SUITE_P(Drivers, TablePackTest, ::testing::Values(Driver::Cdx, Driver::Ntx),
                         [](const auto& info) { return info.param == Driver::Cdx ? "CdxFpt" : "NtxDbt"; });

}  // namespace
