// An exclusive writer collects its appends, changes and memos and writes them at flush. Killed at random
// moments, it leaves every record it had flushed, each with its own memo, and never a table that does not
// open: what it had not flushed yet may be lost, nothing else.
#include <gtest/gtest.h>
#include <unistd.h>

#include <random>

#include "dbf/table.h"
#include "tests/dbf/crash_test_support.h"
#include "tests/dbf/table_test_support.h"
#include "tests/support/temp_dir.h"

namespace {

using dbf::Table;

const dbf::Structure kStructure = {{"SEQ", 'N', 8, 0}, {"STATE", 'C', 10, 0}, {"TEXT", 'M', 10, 0}};

// A changed memo is longer than any block, so it goes to new blocks and its record points to it only once
// the record is written.
std::string memoText(int seq, bool changed) {
  if (changed) return "Geändert " + std::to_string(seq) + std::string(600, 'y');
  return "Text " + std::to_string(seq) + std::string(seq % 50, 'x');
}

TEST(TableFlushCrash, AKilledExclusiveWriterKeepsWhatItFlushed) {
  for (const dbf::Driver driver : {dbf::Driver::Cdx, dbf::Driver::Ntx}) {
    std::mt19937 random(77);
    for (int round = 0; round < 10; ++round) {
      SCOPED_TRACE(std::string(dbf::driverName(driver)) + " round " + std::to_string(round));
      testing_support::TempDir dir;
      const auto path = dir / "FLUSH.DBF";
      ASSERT_OK(Table::create(path, kStructure, driver));
      int report[2];
      ASSERT_EQ(pipe(report), 0);
      // The child appends records with memos, rewrites the memo of an earlier one now and then, flushes every
      // 30 records and then reports how many it flushed.
      const pid_t pid = dbf_test::forkChild([&] {
        close(report[0]);
        std::unique_ptr<Table> t;
        if (!Table::open(path, dbf_test::exclusiveOptions(), t)) return 2;
        for (int seq = 1;; ++seq) {
          if (!t->appendBlank() || !t->putNumber("SEQ", seq) || !t->putMemo("TEXT", memoText(seq, false))) return 3;
          if (seq % 9 == 0 && (!t->goTo(static_cast<uint32_t>(seq / 2)) || !t->putString("STATE", "GEÄNDERT") ||
                               !t->putMemo("TEXT", memoText(seq / 2, true)))) {
            return 4;
          }
          if (seq % 30 == 0) {
            if (!t->flush()) return 5;
            if (write(report[1], &seq, sizeof seq) != sizeof seq) return 6;
          }
        }
      });
      close(report[1]);
      ASSERT_TRUE(dbf_test::killAfter(pid, std::chrono::microseconds(3000 + random() % 30000)));
      int flushed = 0;
      for (int seq = 0; read(report[0], &seq, sizeof seq) == sizeof seq;) flushed = seq;
      close(report[0]);

      auto t = dbf_test::openTable(path, dbf_test::exclusiveOptions());
      ASSERT_TRUE(t);
      ASSERT_GE(t->recordCount(), static_cast<uint32_t>(flushed));
      for (uint32_t r = 1; r <= t->recordCount(); ++r) {
        ASSERT_OK(t->goTo(r));
        const int seq = static_cast<int>(dbf_test::num(*t, "SEQ"));
        ASSERT_EQ(seq, static_cast<int>(r));
        const bool changed = dbf_test::str(*t, "STATE") == "GEÄNDERT  ";
        EXPECT_EQ(dbf_test::memo(*t, "TEXT"), memoText(seq, changed)) << "record " << r;
      }
    }
  }
}

}  // namespace
