// Read scopes of a table with an index order: what they see of another process's changes, and what writers
// of another process get while readers hold scopes; and what reads outside scopes, served from the cached
// pages, see of another process's changes.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "dbf/index_files.h"
#include "dbf/table.h"
#include "tests/dbf/index_test_support.h"
#include "tests/dbf/table_test_support.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"

namespace {

using dbf::SeekMode;
using dbf_test::str;

const dbf::Structure kPositions = {{"LPOSNR", 'C', 14, 0}, {"KATALOG", 'C', 2, 0}, {"AE", 'N', 11, 2}};
constexpr int kRecords = 300;

std::string trimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string number(int i) {
  char text[32];
  std::snprintf(text, sizeof text, "10.%02d.%04d", i % 7, i);
  return text;
}

// Ends a forked child with the outcome of its work; never returns.
[[noreturn]] void endChild(bool ok) { _exit(ok ? 0 : 1); }

bool childSucceeded(pid_t child) {
  int status = 0;
  return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class TableReadScopeTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    tablePath = dir / "QOR.DBF";
    indexPath = dir / (std::string("INPOS") + GetParam());
    ASSERT_OK(dbf::Table::create(tablePath, kPositions,
                                 std::string(GetParam()) == ".CDX" ? dbf::Driver::Cdx : dbf::Driver::Ntx));
    auto table = dbf_test::openTable(tablePath);
    ASSERT_TRUE(table);
    for (int i = 0; i < kRecords; ++i) {
      ASSERT_OK(table->appendBlank());
      ASSERT_OK(table->putString("LPOSNR", number(i)));
      ASSERT_OK(table->putNumber("AE", i));
    }
    ASSERT_OK(dbf::createIndexFile(indexPath, "LPOSNR+KATALOG", *table, {}));
  }

  std::unique_ptr<dbf::Table> openWithOrder() const {
    auto table = dbf_test::openTable(tablePath);
    if (!table) return table;
    std::unique_ptr<dbf::IndexFile> index;
    if (!dbf::openIndexFile(indexPath, *table, index)) return nullptr;
    if (!table->setOrder(table->addOrder(std::move(index)))) return nullptr;
    return table;
  }

  // Gives record recno the key key, as another program would: record lock, write, unlock.
  static dbf::Status changeKey(dbf::Table& table, uint32_t recno, const std::string& key) {
    dbf::Status s = table.goTo(recno);
    if (s) s = table.lockRecord();
    if (s) s = table.putString("LPOSNR", key);
    if (s) s = table.unlock();
    return s;
  }

  // Forks a second program that writes 't' to reportTo when it is about to give record 1 the key
  // "99.00.0001", changes it and then writes 'd'; the child's exit code tells whether all of that worked.
  pid_t forkKeyChanger(int reportTo[2]) const {
    const pid_t child = fork();
    if (child != 0) return child;
    close(reportTo[0]);
    auto other = openWithOrder();
    bool ok = other && write(reportTo[1], "t", 1) == 1;  // about to try
    ok = ok && changeKey(*other, 1, "99.00.0001").isOk();
    ok = ok && write(reportTo[1], "d", 1) == 1;  // done
    endChild(ok);
  }

  // LPOSNR and AE of every record in key order, read inside one scope.
  static std::vector<std::string> walk(dbf::Table& table) {
    std::vector<std::string> out;
    dbf::Table::ReadScope scope(table);
    EXPECT_OK(table.goTop());
    while (!table.eof()) {
      out.push_back(trimmed(str(table, "LPOSNR")) + "=" + std::to_string(static_cast<int>(dbf_test::num(table, "AE"))));
      EXPECT_OK(table.skip());
    }
    return out;
  }

  testing_support::TempDir dir;
  std::filesystem::path tablePath;
  std::filesystem::path indexPath;
};

TEST_P(TableReadScopeTest, NextScopeSeesWhatAnotherProcessChanged) {
  auto table = openWithOrder();
  ASSERT_TRUE(table);
  std::vector<std::string> before = walk(*table);
  ASSERT_EQ(before.size(), static_cast<std::size_t>(kRecords));
  EXPECT_EQ(before.front(), "10.00.0000=0");

  // Another program moves record 1 to the end of the order, changes a value and appends a record.
  testing_support::ChildProcess writer([&] {
    auto other = openWithOrder();
    if (!other || !changeKey(*other, 1, "99.00.0001")) return false;
    dbf::Status s = other->goTo(2);
    if (s) s = other->lockRecord();
    if (s) s = other->putNumber("AE", 222);
    if (s) s = other->unlock();
    if (s) s = other->appendBlank();
    if (s) s = other->putString("LPOSNR", "00.00.0000");
    if (s) s = other->unlock();
    return s.isOk();
  });
  ASSERT_TRUE(writer.ready());

  std::vector<std::string> after = walk(*table);
  ASSERT_EQ(after.size(), static_cast<std::size_t>(kRecords + 1));
  EXPECT_EQ(after.front(), "00.00.0000=0");
  EXPECT_EQ(after.back(), "99.00.0001=0");
  EXPECT_NE(std::find(after.begin(), after.end(), "10.01.0001=222"), after.end());
  EXPECT_EQ(std::find(after.begin(), after.end(), "10.00.0000=0"), after.end());

  // A seek inside a scope finds the new key, and a change made inside the scope is in its order at once.
  dbf::Table::ReadScope scope(*table);
  bool found = false;
  ASSERT_OK(table->seek("99.00.0001", SeekMode::Partial, found));
  EXPECT_TRUE(found);
  ASSERT_OK(changeKey(*table, table->recno(), "05.00.0001"));
  ASSERT_OK(table->goTop());
  EXPECT_EQ(trimmed(str(*table, "LPOSNR")), "00.00.0000");
  ASSERT_OK(table->skip());
  EXPECT_EQ(trimmed(str(*table, "LPOSNR")), "05.00.0001");
}

TEST_P(TableReadScopeTest, ReadsOutsideScopesSeeAnotherProcesssChangeAtTheirNextStep) {
  auto table = openWithOrder();
  ASSERT_TRUE(table);
  // Every page read once, so that the steps below can be served from the cache.
  int seen = 0;
  for (dbf::Status s = table->goTop(); !table->eof(); s = table->skip()) {
    ASSERT_OK(s);
    ++seen;
  }
  ASSERT_EQ(seen, kRecords);
  ASSERT_OK(table->goTop());
  ASSERT_EQ(trimmed(str(*table, "LPOSNR")), "10.00.0000");

  // Each step follows one change of another program; the order below 10.00.0000 is 10.00.0007, 10.00.0014, ...
  const auto otherProgram = [&](const std::function<dbf::Status(dbf::Table&)>& change) {
    testing_support::ChildProcess writer([&] {
      auto other = openWithOrder();
      return other && change(*other).isOk();
    });
    return writer.ready();
  };
  ASSERT_TRUE(otherProgram([](dbf::Table& other) {
    dbf::Status s = other.appendBlank();
    if (s) s = other.putString("LPOSNR", "10.00.0001");
    return s ? other.unlock() : s;
  }));
  ASSERT_OK(table->skip());
  EXPECT_EQ(trimmed(str(*table, "LPOSNR")), "10.00.0001");

  ASSERT_TRUE(otherProgram([](dbf::Table& other) { return changeKey(other, 8, "99.00.0007"); }));
  ASSERT_OK(table->skip());
  EXPECT_EQ(trimmed(str(*table, "LPOSNR")), "10.00.0014");
  ASSERT_OK(table->skip(-1));
  EXPECT_EQ(trimmed(str(*table, "LPOSNR")), "10.00.0001");

  ASSERT_TRUE(otherProgram([](dbf::Table& other) { return changeKey(other, 15, "00.00.0014"); }));
  bool found = false;
  ASSERT_OK(table->seek("10.00.0014", SeekMode::Exact, found));
  EXPECT_FALSE(found);
  ASSERT_OK(table->seek("99.00.0007", SeekMode::Exact, found));
  EXPECT_TRUE(found);
  ASSERT_OK(table->goTop());
  EXPECT_EQ(trimmed(str(*table, "LPOSNR")), "00.00.0014");
  ASSERT_OK(table->goBottom());
  EXPECT_EQ(trimmed(str(*table, "LPOSNR")), "99.00.0007");
}

TEST_P(TableReadScopeTest, WriterBlockedByAScopeGetsTheLockWhenItEnds) {
  auto table = openWithOrder();
  ASSERT_TRUE(table);
  int toParent[2];
  ASSERT_EQ(pipe(toParent), 0);
  auto scope = std::make_unique<dbf::Table::ReadScope>(*table);
  ASSERT_OK(table->goTop());

  const pid_t child = forkKeyChanger(toParent);
  ASSERT_GE(child, 0);
  close(toParent[1]);
  char report = 0;
  ASSERT_EQ(read(toParent[0], &report, 1), 1);
  ASSERT_EQ(report, 't');
  // While the scope lasts the writer waits, and the scope's walk still has the old key first.
  pollfd pending{toParent[0], POLLIN, 0};
  EXPECT_EQ(poll(&pending, 1, 300), 0) << "the writer changed a key during the scope";
  EXPECT_EQ(trimmed(str(*table, "LPOSNR")), "10.00.0000");
  for (int i = 0; i < 10; ++i) ASSERT_OK(table->skip());
  scope.reset();

  ASSERT_EQ(read(toParent[0], &report, 1), 1);
  EXPECT_EQ(report, 'd');
  close(toParent[0]);
  EXPECT_TRUE(childSucceeded(child));
  EXPECT_EQ(walk(*table).back(), "99.00.0001=0");
}

TEST_P(TableReadScopeTest, AnOrderChosenInsideAScopeIsHeldUntilItEnds) {
  auto table = openWithOrder();
  ASSERT_TRUE(table);
  ASSERT_OK(table->setOrder(std::size_t{0}));
  int toParent[2];
  ASSERT_EQ(pipe(toParent), 0);
  auto scope = std::make_unique<dbf::Table::ReadScope>(*table);
  ASSERT_OK(table->setOrder(1));
  bool found = false;
  ASSERT_OK(table->seek("10.00", SeekMode::Partial, found));
  ASSERT_TRUE(found);

  const pid_t child = forkKeyChanger(toParent);
  ASSERT_GE(child, 0);
  close(toParent[1]);
  char report = 0;
  ASSERT_EQ(read(toParent[0], &report, 1), 1);
  ASSERT_EQ(report, 't');
  pollfd pending{toParent[0], POLLIN, 0};
  EXPECT_EQ(poll(&pending, 1, 300), 0) << "the writer changed a key of the order chosen in the scope";
  ASSERT_OK(table->seek("10.00.0000", SeekMode::Exact, found));
  EXPECT_TRUE(found);
  scope.reset();

  ASSERT_EQ(read(toParent[0], &report, 1), 1);
  EXPECT_EQ(report, 'd');
  close(toParent[0]);
  EXPECT_TRUE(childSucceeded(child));
  EXPECT_EQ(walk(*table).back(), "99.00.0001=0");
}

TEST_P(TableReadScopeTest, WriterIsNotStarvedByReadersLoopingOverScopes) {
  constexpr int kReaders = 3;
  constexpr int kChanges = 40;
  constexpr int kMaxRounds = 100000;
  int stop[2], started[2];
  ASSERT_EQ(pipe(stop), 0);
  ASSERT_EQ(pipe(started), 0);
  std::vector<pid_t> readers;
  for (int r = 0; r < kReaders; ++r) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // A reader: one scope after the other, each a walk over every key, until the writer is done.
      close(stop[1]);
      close(started[0]);
      auto table = openWithOrder();
      bool ok = static_cast<bool>(table);
      for (int round = 0; ok && round < kMaxRounds; ++round) {
        {
          dbf::Table::ReadScope scope(*table);
          int seen = 0;
          for (dbf::Status s = table->goTop(); ok && !table->eof(); s = table->skip()) {
            ok = s.isOk();
            ++seen;
          }
          ok = ok && seen >= kRecords;
        }
        if (round == 0) ok = ok && write(started[1], "s", 1) == 1;
        pollfd done{stop[0], POLLIN, 0};
        if (poll(&done, 1, 0) != 0) break;  // the writer closed its end
      }
      endChild(ok);
    }
    readers.push_back(child);
  }
  close(stop[0]);
  close(started[1]);
  for (int r = 0; r < kReaders; ++r) {
    char s = 0;
    ASSERT_EQ(read(started[0], &s, 1), 1);
  }
  close(started[0]);

  // Each change must get the lock within the storage's patience; a starved writer would end with Locked.
  auto table = openWithOrder();
  ASSERT_TRUE(table);
  int changed = 0;
  for (int i = 0; i < kChanges; ++i) {
    const dbf::Status s = changeKey(*table, static_cast<uint32_t>(i + 1), "50.00." + std::to_string(1000 + i));
    EXPECT_TRUE(s.isOk()) << s.toString();
    if (!s) break;
    ++changed;
  }
  close(stop[1]);
  for (pid_t reader : readers) EXPECT_TRUE(childSucceeded(reader));
  EXPECT_EQ(changed, kChanges);
  bool found = false;
  ASSERT_OK(table->seek("50.00.1039", SeekMode::Exact, found));
  EXPECT_TRUE(found);
}

TEST_P(TableReadScopeTest, AWriteRefusedByAScopeHeldPastThePatienceIsGivenUpAndLeavesNoMark) {
  auto table = openWithOrder();
  ASSERT_TRUE(table);
  ASSERT_OK(table->appendBlank());
  const uint32_t appended = table->recno();
  ASSERT_OK(table->putString("LPOSNR", "77.00.0001"));
  {
    // Another program reads inside one scope for longer than a writer waits.
    testing_support::ChildProcess reader([&] {
      auto* other = openWithOrder().release();
      new dbf::Table::ReadScope(*other);
      return other->goTop().isOk();
    });
    ASSERT_TRUE(reader.ready());
    const dbf::Status refused = table->unlock();
    EXPECT_EQ(refused.kind(), dbf::StatusKind::Locked) << refused.toString();
  }
  // The record appended for the refused write is deleted, not left blank; the index is unmarked and takes
  // the next change.
  EXPECT_FALSE(dbf::indexChangeCutOff(indexPath));
  ASSERT_EQ(table->recordCount(), appended);
  ASSERT_OK(table->goTo(appended));
  EXPECT_TRUE(table->deleted());
  EXPECT_EQ(trimmed(str(*table, "LPOSNR")), "");
  ASSERT_OK(changeKey(*table, 5, "77.00.0005"));
  bool found = false;
  ASSERT_OK(table->seek("77.00.0005", SeekMode::Exact, found));
  EXPECT_TRUE(found);
  ASSERT_OK(table->seek("77.00.0001", SeekMode::Exact, found));
  EXPECT_FALSE(found);
}

TEST(TableReadScopeMemos, ReadAsOutsideAlsoWhatAnotherOpenerWritesDuringTheScope) {
  testing_support::TempDir dir;
  const std::filesystem::path path = dir / "NOTIZEN.DBF";
  ASSERT_OK(dbf::Table::create(path, {{"NR", 'C', 4, 0}, {"TEXT", 'M', 10, 0}}, dbf::Driver::Cdx));
  auto reader = dbf_test::openTable(path);
  auto writer = dbf_test::openTable(path);
  ASSERT_TRUE(reader && writer);
  // Short, longer than one read of the file, none, and one with letters outside ASCII.
  const std::vector<std::string> texts = {"kurz", std::string(3000, 'L') + "Ende", "", "Größe"};
  for (const std::string& text : texts) {
    ASSERT_OK(writer->appendBlank());
    ASSERT_OK(writer->putMemo("TEXT", text));
  }
  ASSERT_OK(writer->commit());

  dbf::Table::ReadScope scope(*reader);
  for (uint32_t recno = 1; recno <= texts.size(); ++recno) {
    ASSERT_OK(reader->goTo(recno));
    EXPECT_EQ(dbf_test::memo(*reader, "TEXT"), texts[recno - 1]) << recno;
  }
  std::string stored;
  ASSERT_OK(reader->getBytes(1, stored));
  EXPECT_EQ(stored, "Gr\xF6\xDF" "e");
  // Written after the scope began: an appended record's memo and the rewritten ones lie beyond the view.
  ASSERT_OK(writer->appendBlank());
  ASSERT_OK(writer->putMemo("TEXT", "später angefügt"));
  for (const auto& [recno, text] : {std::pair<uint32_t, const char*>{2, "zwei"}, {1, "neu"}}) {
    ASSERT_OK(writer->goTo(recno));
    ASSERT_OK(writer->lockRecord());
    ASSERT_OK(writer->putMemo("TEXT", text));
    ASSERT_OK(writer->unlock());
  }
  ASSERT_EQ(reader->recordCount(), texts.size() + 1);
  for (const auto& [recno, text] : {std::pair<uint32_t, const char*>{5, "später angefügt"}, {2, "zwei"}, {1, "neu"}}) {
    ASSERT_OK(reader->goTo(recno));
    EXPECT_EQ(dbf_test::memo(*reader, "TEXT"), text) << recno;
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, TableReadScopeTest, ::testing::Values(".CDX", ".NTX"),
                         [](const auto& info) { return std::string(info.param).substr(1); });

}  // namespace
