// A batch on a shared table: appends and changes under one file lock, written when it ends. Other openers
// see nothing of it before, whole records after, and never a count ahead of its records, even when the
// writer is killed in the middle.
#include <gtest/gtest.h>
#include <unistd.h>

#include <random>

#include "dbf/index_files.h"
#include "dbf/table.h"
#include "tests/dbf/crash_test_support.h"
#include "tests/dbf/table_test_support.h"
#include "tests/support/temp_dir.h"

namespace {

using dbf::StatusKind;
using dbf::Table;
using dbf_test::num;
using dbf_test::str;

// Tests table batches with two openers. In the first test two tables in one process share a file:
// a writes, and b checks at each step what it may lock and read. In the second a forked child
// writes batch after batch while the parent reads. A batch runs from beginBatch to unlock, and a
// flush between them writes what has gathered without ending it. In the second test SEQ equals the
// record number and STATE tells whether memoText was changed, so a reader can check a record from
// its own fields.
const dbf::Structure kStructure = {{"SEQ", 'N', 8, 0}, {"STATE", 'C', 10, 0}, {"TEXT", 'M', 10, 0}};

// The two forms differ in prefix and length, so a mixed memo shows up: memoText(3, false) is "Text
// 3xxx", memoText(3, true) is "Geändert 3" followed by 600 x.
std::string memoText(int seq, bool changed) {
  return (changed ? "Geändert " : "Text ") + std::to_string(seq) + std::string(changed ? 600 : seq % 50, 'x');
}

// Stops at the first failing step and returns its status. STATE stays blank and the new record
// stays current; ending the batch or unlocking is left to the caller.
dbf::Status appendRecord(Table& t, int seq) {
  dbf::Status s = t.appendBlank();
  if (s) s = t.putNumber("SEQ", seq);
  if (s) s = t.putMemo("TEXT", memoText(seq, false));
  return s;
}

// The index file is opened against the table and then handed over to it as order 1, which seek
// uses. EXPECT_OK stands here because gtest's ASSERT macros need a function returning void.
std::unique_ptr<Table> openWithOrder(const std::filesystem::path& path, const std::filesystem::path& index) {
  auto t = dbf_test::openTable(path);
  std::unique_ptr<dbf::IndexFile> file;
  EXPECT_OK(dbf::openIndexFile(index, *t, file));
  t->addOrder(std::move(file));
  EXPECT_OK(t->setOrder(1));
  return t;
}

TEST(TableBatch, OthersSeeTheBatchWhenItIsWritten) {
  for (const dbf::Driver driver : {dbf::Driver::Cdx, dbf::Driver::Ntx}) {
    SCOPED_TRACE(dbf::driverName(driver));
    testing_support::TempDir dir;
    const auto path = dir / "BATCH.DBF";
    const auto index = dir / (driver == dbf::Driver::Cdx ? "BATCH.CDX" : "BATCH.NTX");
    ASSERT_OK(Table::create(path, kStructure, driver));
    {
      auto t = dbf_test::openTable(path);
      for (int seq = 1; seq <= 3; ++seq) ASSERT_OK(appendRecord(*t, seq));
      // Built while STATE is still blank in all three records, so the keys sought later can come
      // only from the batch.
      ASSERT_OK(dbf::createIndexFile(index, "STATE", *t, {}));
    }
    auto a = openWithOrder(path, index);
    auto b = openWithOrder(path, index);

    ASSERT_OK(a->beginBatch());
    EXPECT_TRUE(a->batching());
    EXPECT_EQ(b->lockFile().kind(), StatusKind::Locked);
    for (int seq = 4; seq <= 8; ++seq) ASSERT_OK(appendRecord(*a, seq));
    // Record 5 was appended in this same batch, so its change has to reach both the record and its
    // index key.
    ASSERT_OK(a->goTo(5));
    ASSERT_OK(a->putString("STATE", "NEU"));
    ASSERT_OK(a->goTo(1));
    ASSERT_OK(a->lockRecord());
    ASSERT_OK(a->putMemo("TEXT", memoText(1, true)));
    ASSERT_OK(a->goTo(2));
    ASSERT_OK(a->lockRecord());
    ASSERT_OK(a->putString("STATE", "ZWEI"));  // a key change is written at once
    ASSERT_OK(a->goTo(1));
    EXPECT_EQ(dbf_test::memo(*a, "TEXT"), memoText(1, true)) << "the batch reads its own changes";
    ASSERT_OK(a->flush());
    EXPECT_TRUE(a->batching()) << "flush keeps the batch";
    ASSERT_OK(a->goTo(3));

    // Three records from the setup and the five appended as 4 to 8.
    EXPECT_EQ(b->recordCount(), 8u) << "flush wrote the batch so far";
    ASSERT_OK(b->goTo(2));
    EXPECT_EQ(str(*b, "STATE"), "ZWEI      ");
    ASSERT_OK(b->goTo(1));
    EXPECT_EQ(b->lockRecord().kind(), StatusKind::Locked);
    ASSERT_OK(a->putMemo("TEXT", memoText(3, true)));
    // Leaving record 3 does not write its new memo either: b still reads the old text until
    // unlock.
    ASSERT_OK(a->goTo(4));
    ASSERT_OK(b->goTo(3));
    EXPECT_EQ(dbf_test::memo(*b, "TEXT"), memoText(3, false)) << "a change waits for the end of the batch";
    ASSERT_OK(a->unlock());
    EXPECT_FALSE(a->batching());

    ASSERT_OK(b->goTo(3));
    EXPECT_EQ(dbf_test::memo(*b, "TEXT"), memoText(3, true));
    ASSERT_OK(b->goTo(1));
    EXPECT_EQ(dbf_test::memo(*b, "TEXT"), memoText(1, true));
    bool found = false;
    ASSERT_OK(b->seek("NEU", dbf::SeekMode::Exact, found));
    EXPECT_TRUE(found) << "appended records reach the index";
    EXPECT_EQ(b->recno(), 5u);
    ASSERT_OK(b->seek("ZWEI", dbf::SeekMode::Exact, found));
    EXPECT_TRUE(found);
    EXPECT_EQ(b->recno(), 2u);
    ASSERT_OK(b->goTo(1));
    ASSERT_OK(b->lockRecord());
    ASSERT_OK(b->unlock());
    // Both tables are closed first, so the check compares what is in the files.
    a.reset();
    b.reset();
    std::string problem;
    EXPECT_EQ(dbf_test::checkIndexAgainstTable(path, index, problem), dbf_test::IndexState::Agrees) << problem;
  }
}

// The child writes batches of appends and changes; the parent reads the table all the while and then kills
// the child at a random moment. Every record a reader sees is whole, and the table keeps every batch the
// child had finished.
TEST(TableBatch, AKilledBatchWriterLeavesWholeRecords) {
  std::mt19937 random(35);
  for (int round = 0; round < 8; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    testing_support::TempDir dir;
    const auto path = dir / "BATCH.DBF";
    ASSERT_OK(Table::create(path, kStructure, dbf::Driver::Cdx));
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    const pid_t pid = dbf_test::forkChild([&] {
      close(report[0]);
      std::unique_ptr<Table> t;
      if (!Table::open(path, {}, t)) return 2;
      // No step in the loop head: seq runs on through the inner loop, and a beginBatch that fails
      // is simply tried again with the same seq.
      for (int seq = 1;;) {
        if (!t->beginBatch()) continue;
        for (const int end = seq + 25; seq < end; ++seq) {
          if (!appendRecord(*t, seq)) return 3;
          // Changes an earlier record in the middle of the appends: seq 14 changes record 7 of the
          // same batch, seq 28 changes record 14 of the batch before.
          if (seq % 7 == 0 && (!t->goTo(static_cast<uint32_t>(seq / 2)) || !t->lockRecord() ||
                               !t->putString("STATE", "GEÄNDERT") || !t->putMemo("TEXT", memoText(seq / 2, true)))) {
            return 4;
          }
        }
        if (!t->unlock()) return 5;
        // Reported only after unlock has succeeded; the first batch reports 25.
        const int done = seq - 1;
        if (write(report[1], &done, sizeof done) != sizeof done) return 6;
      }
    });
    // Without this the parent would hold a write end itself, and the read loop after the kill
    // would never meet the end of the pipe.
    close(report[1]);

    auto expectWhole = [](Table& t, uint32_t upTo) {
      for (uint32_t r = 1; r <= upTo; ++r) {
        ASSERT_OK(t.goTo(r));
        ASSERT_EQ(static_cast<uint32_t>(num(t, "SEQ")), r);
        const bool changed = str(t, "STATE") == "GEÄNDERT  ";
        ASSERT_EQ(dbf_test::memo(t, "TEXT"), memoText(static_cast<int>(r), changed)) << "record " << r;
      }
    };
    {
      auto reader = dbf_test::openTable(path);
      const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(5000 + random() % 40000);
      while (std::chrono::steady_clock::now() < until) {
        // The count is taken once and every record up to it must then be readable, while the child
        // may go on appending.
        const uint32_t count = reader->recordCount();
        if (count > 0) expectWhole(*reader, count);
      }
    }
    ASSERT_TRUE(dbf_test::killAfter(pid, std::chrono::microseconds(random() % 2000)));
    int finished = 0;
    for (int seq = 0; read(report[0], &seq, sizeof seq) == sizeof seq;) finished = seq;
    close(report[0]);

    auto t = dbf_test::openTable(path);
    ASSERT_TRUE(t);
    // More records than reported are allowed: the child can die after writing records but before
    // its report.
    ASSERT_GE(t->recordCount(), static_cast<uint32_t>(finished));
    expectWhole(*t, t->recordCount());
    // The table must still take an append, so the killed child may leave no lock behind.
    ASSERT_OK(appendRecord(*t, static_cast<int>(t->recordCount()) + 1));
    ASSERT_OK(t->unlock());
  }
}

}  // namespace
