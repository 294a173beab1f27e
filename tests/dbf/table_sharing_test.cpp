// Sharing a table between Table objects of one process and between processes: share modes, record and file
// locks at the public xBase offsets, appends of several writers, and a writer killed halfway.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <map>
#include <set>
#include <thread>

#include "dbf/table.h"
#include "tests/dbf/table_test_support.h"
#include "tests/support/temp_dir.h"

namespace {

using dbf::Driver;
using dbf::Status;
using dbf::StatusKind;
using dbf::Table;
using dbf::TableOptions;
using dbf_test::exclusiveOptions;
using dbf_test::openTable;
using dbf_test::str;

// A record takes 32 bytes: one for the deletion flag plus 3 + 8 + 20 for the fields. The header
// takes 129: 32, then 32 for each of the three fields, then the end byte. The lock offsets and
// file sizes checked below are worked out from these widths, so a changed field changes them too.
const dbf::Structure kStructure = {{"WRITER", 'N', 3, 0}, {"SEQ", 'N', 8, 0}, {"CHECK", 'C', 20, 0}};

// Built from the same two numbers that go into WRITER and SEQ, so a record mixed from two writes
// gives itself away: writer 2, seq 17 must carry "W2S17". CHECK comes back padded to 20
// characters, which is why callers compare just the prefix.
std::string checkText(int writer, int seq) { return "W" + std::to_string(writer) + "S" + std::to_string(seq); }

// The table opened here is dropped on return, so a successful probe leaves no share mode behind to
// disturb the next one.
StatusKind openKind(const std::filesystem::path& path, TableOptions options) {
  std::unique_ptr<Table> table;
  return Table::open(path, options, table).kind();
}

// The lock another open file description holds on [start, start + length), F_UNLCK when none.
short heldLock(const std::filesystem::path& path, uint64_t start, uint64_t length) {
  // A descriptor of its own makes the probe a separate open file description. Open file
  // description locks conflict between descriptions even inside one process, so locks of this
  // test's own Table objects show up, and closing the probe does not release them.
  const int fd = ::open(path.c_str(), O_RDWR);
  struct flock fl {};
  // A write lock conflicts with read and write locks alike, so the probe finds either kind. The
  // kernel overwrites l_type with the type of the lock in the way, or with F_UNLCK. The zeroed
  // struct matters as well: these commands demand l_pid to be 0.
  fl.l_type = F_WRLCK;
  fl.l_whence = SEEK_SET;
  fl.l_start = static_cast<off_t>(start);
  fl.l_len = static_cast<off_t>(length);
  ::fcntl(fd, F_OFD_GETLK, &fl);
  ::close(fd);
  return fl.l_type;
}

class TableSharingTest : public ::testing::Test {
 protected:
  // EXPECT_OK rather than ASSERT_OK, because a fatal assertion returns without a value and so
  // cannot stand in a function that returns a path.
  std::filesystem::path create(Driver driver = Driver::Cdx) {
    const auto path = m_dir / "SHARED.DBF";
    EXPECT_OK(Table::create(path, kStructure, driver));
    return path;
  }

  testing_support::TempDir m_dir;
};

TEST_F(TableSharingTest, ShareModesConflictWithinOneProcess) {
  const auto path = create();
  {
    // The inner block ends the shared open; the exclusive open after it would otherwise be
    // refused.
    auto shared = openTable(path);
    EXPECT_EQ(openKind(path, exclusiveOptions()), StatusKind::Locked);
    EXPECT_EQ(openKind(path, {}), StatusKind::Ok) << "shared opens coexist";
    TableOptions readOnly;
    readOnly.readOnly = true;
    EXPECT_EQ(openKind(path, readOnly), StatusKind::Ok);
  }
  auto exclusive = openTable(path, exclusiveOptions());
  EXPECT_EQ(openKind(path, {}), StatusKind::Locked);
  EXPECT_EQ(openKind(path, exclusiveOptions()), StatusKind::Locked);
  // An explicit close gives the share mode back although the Table object itself lives on.
  ASSERT_OK(exclusive->close());
  EXPECT_EQ(openKind(path, exclusiveOptions()), StatusKind::Ok);
}

TEST_F(TableSharingTest, RecordAndFileLocksConflict) {
  const auto path = create();
  auto a = openTable(path);
  auto b = openTable(path);
  ASSERT_OK(a->appendBlank());
  ASSERT_OK(a->appendBlank());
  ASSERT_OK(a->goTo(1));
  ASSERT_OK(b->goTo(1));
  ASSERT_OK(a->lockRecord());
  EXPECT_EQ(a->lockedRecord(), 1u);
  EXPECT_EQ(b->lockRecord().kind(), StatusKind::Locked);
  EXPECT_EQ(b->lockFile().kind(), StatusKind::Locked) << "a record lock keeps the file lock away";
  ASSERT_OK(b->goTo(2));
  ASSERT_OK(b->lockRecord());  // another record is free

  // Closing a third descriptor of the file keeps every lock.
  openTable(path)->close();
  // b still holds record 2 while it asks for record 1. The refusal must not cost it that lock,
  // since a's attempt at record 2 below has to fail.
  ASSERT_OK(b->goTo(1));
  EXPECT_EQ(b->lockRecord().kind(), StatusKind::Locked);

  // Moving a's lock to record 2 is refused while b holds it, and a keeps record 1.
  ASSERT_OK(a->goTo(2));
  EXPECT_EQ(a->lockRecord().kind(), StatusKind::Locked);
  EXPECT_EQ(a->lockedRecord(), 1u);

  // Both sides let go before b takes record 1, which shows that a's lock went with unlock and that
  // nothing remained from the refused attempts.
  ASSERT_OK(a->unlock());
  ASSERT_OK(b->unlock());
  ASSERT_OK(b->goTo(1));
  ASSERT_OK(b->lockRecord());
  ASSERT_OK(b->unlock());

  ASSERT_OK(a->lockFile());
  EXPECT_EQ(b->appendBlank().kind(), StatusKind::Locked) << "an append needs the file lock";
  EXPECT_EQ(b->lockRecord().kind(), StatusKind::Locked);
  // Under its file lock a keeps the append to itself: b counts 2 records until the unlock and 3
  // afterwards. b's own append must then become record 4, not overwrite record 3.
  ASSERT_OK(a->appendBlank());
  ASSERT_OK(a->putNumber("SEQ", 3));
  EXPECT_EQ(b->recordCount(), 2u) << "batched appends are written when the file lock goes";
  ASSERT_OK(a->unlock());
  EXPECT_EQ(b->recordCount(), 3u);
  ASSERT_OK(b->goBottom());
  EXPECT_EQ(dbf_test::num(*b, "SEQ"), 3);
  ASSERT_OK(b->appendBlank());
  EXPECT_EQ(b->recno(), 4u);
  EXPECT_EQ(b->lockedRecord(), 0u) << "appendBlank leaves no lock behind";
  EXPECT_FALSE(b->hasFileLock());
}

// The record lock bytes lie inside the range of the file lock, and with fcntl locks, unlocking a
// range also drops the holder's own locks within it. The second append takes and releases the file
// lock, so a's lock on record 1 has to outlast that; b's refusal proves it.
TEST_F(TableSharingTest, FileLockTakenForAnAppendKeepsTheRecordLock) {
  const auto path = create(Driver::Ntx);
  auto a = openTable(path);
  auto b = openTable(path);
  ASSERT_OK(a->appendBlank());
  ASSERT_OK(a->lockRecord());
  ASSERT_OK(a->appendBlank());
  ASSERT_OK(b->goTo(1));
  EXPECT_EQ(b->lockRecord().kind(), StatusKind::Locked);
}

TEST_F(TableSharingTest, LocksLieAtThePublicOffsets) {
  struct Case {
    Driver driver;
    // Record 2 rather than 1, so that the record length enters the Cdx offset: the record starts
    // at 129 + 32 = 161 in the file and its lock byte is 0x40000000 + 161. For Ntx the record
    // number alone decides.
    uint64_t record2;  // the byte of record 2's lock
    uint64_t fileStart;
    uint64_t fileLength;
  };
  const uint64_t header = 32 + 32 * 3 + 1;
  const uint64_t recordLength = 1 + 3 + 8 + 20;
  const Case cases[] = {
      {Driver::Cdx, 0x40000000 + recordLength + header, 0x40000001, 0x07FFFFFF},
      {Driver::Ntx, 1000000002, 1000000001, 1000000000},
  };
  for (const Case& c : cases) {
    testing_support::TempDir dir;
    const auto path = dir / "L.DBF";
    ASSERT_OK(Table::create(path, kStructure, c.driver));
    TableOptions options;
    options.driver = c.driver;
    auto t = openTable(path, options);
    ASSERT_OK(t->appendBlank());
    ASSERT_OK(t->appendBlank());
    ASSERT_OK(t->goTo(2));
    ASSERT_OK(t->lockRecord());
    // The free bytes on both sides show that a record lock is exactly one byte wide.
    EXPECT_EQ(heldLock(path, c.record2, 1), F_WRLCK);
    EXPECT_EQ(heldLock(path, c.record2 - 1, 1), F_UNLCK);
    EXPECT_EQ(heldLock(path, c.record2 + 1, 1), F_UNLCK);
    ASSERT_OK(t->unlock());
    EXPECT_EQ(heldLock(path, c.record2, 1), F_UNLCK);
    ASSERT_OK(t->lockFile());
    // Both ends are probed from inside and outside. For Ntx the range runs from 1000000001 to
    // 2000000000, for Cdx from 0x40000001 to 0x47FFFFFF.
    EXPECT_EQ(heldLock(path, c.fileStart, 1), F_WRLCK);
    EXPECT_EQ(heldLock(path, c.fileStart + c.fileLength - 1, 1), F_WRLCK);
    EXPECT_EQ(heldLock(path, c.fileStart - 1, 1), F_UNLCK);
    EXPECT_EQ(heldLock(path, c.fileStart + c.fileLength, 1), F_UNLCK);
    ASSERT_OK(t->unlock());
    EXPECT_EQ(heldLock(path, c.fileStart, c.fileLength), F_UNLCK);
  }
}

// Appends with the retry a caller does: try, wait a moment, try again.
bool appendOne(Table& t, int writer, int seq) {
  // 20000 tries with 200 microseconds between them give a busy table at least four seconds before
  // the append counts as failed.
  for (int attempt = 0; attempt < 20000; ++attempt) {
    const Status s = t.appendBlank();
    if (s.kind() == StatusKind::Locked) {
      std::this_thread::sleep_for(std::chrono::microseconds(200));
      continue;
    }
    // A failure other than Locked is final. A successful append leaves the new record unlocked, so
    // it is locked before its fields are filled; another writer's file lock can refuse that for a
    // moment, hence the second wait.
    if (!s) return false;
    while (t.lockRecord().kind() == StatusKind::Locked) std::this_thread::sleep_for(std::chrono::microseconds(200));
    return t.putNumber("WRITER", writer) && t.putNumber("SEQ", seq) && t.putString("CHECK", checkText(writer, seq)) &&
           t.unlock();
  }
  return false;
}

// A stands on a record that B then changes; whatever lock A takes before its own change, A writes B's record
// with A's change, never the image A read before.
TEST_F(TableSharingTest, AGrantedLockMakesTheCurrentRecordTheOneOnDisk) {
  // The three ways to lock share one signature, so a member pointer runs the same scenario through
  // each.
  struct Case {
    const char* name;
    Status (Table::*lock)();
  };
  const Case cases[] = {{"record lock", &Table::lockRecord}, {"file lock", &Table::lockFile},
                        {"batch", &Table::beginBatch}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TempDir dir;
    const auto path = dir / "LINES.DBF";
    ASSERT_OK(Table::create(path, kStructure, Driver::Cdx));
    auto a = openTable(path);
    auto b = openTable(path);
    ASSERT_TRUE(appendOne(*a, 1, 1));
    ASSERT_TRUE(appendOne(*a, 1, 2));
    ASSERT_OK(a->lockRecord());
    ASSERT_OK(a->putString("CHECK", "ALT"));
    ASSERT_OK(a->unlock());
    // Loads record 2 with "ALT" into a before b changes it. No goTo follows on a, so the lock
    // itself must bring in b's text.
    ASSERT_OK(a->goTo(2));
    ASSERT_OK(b->goTo(2));
    ASSERT_OK(b->lockRecord());
    ASSERT_OK(b->putString("CHECK", "NEU VON B"));
    ASSERT_OK(b->unlock());

    ASSERT_OK((a.get()->*c.lock)());
    EXPECT_EQ(str(*a, "CHECK"), "NEU VON B" + std::string(11, ' '));
    // a changes a field that b left alone. The record read back through b must then hold both
    // changes; had a written its old image, CHECK would say "ALT" again.
    ASSERT_OK(a->putNumber("SEQ", 7));
    ASSERT_OK(a->unlock());
    ASSERT_OK(b->goTo(2));
    EXPECT_EQ(str(*b, "CHECK"), "NEU VON B" + std::string(11, ' '));
    EXPECT_EQ(dbf_test::num(*b, "SEQ"), 7);
  }
}

TEST_F(TableSharingTest, ConcurrentWritersInSeveralProcesses) {
  const auto path = create();
  constexpr int kWriters = 4;
  constexpr int kAppends = 150;
  std::vector<pid_t> children;
  for (int w = 1; w <= kWriters; ++w) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // The child opens the table itself after the fork, so that it has its own descriptor and
      // locks instead of sharing the parent's.
      std::unique_ptr<Table> t;
      bool ok = Table::open(path, {}, t).isOk();
      for (int i = 1; ok && i <= kAppends; ++i) {
        // Every third writer appends in small batches under its own file lock.
        if (w % 3 == 0 && i % 10 == 1) {
          while (t->lockFile().kind() == StatusKind::Locked) std::this_thread::sleep_for(std::chrono::microseconds(200));
          for (int j = i; ok && j < i + 10 && j <= kAppends; ++j) {
            ok = t->appendBlank() && t->putNumber("WRITER", w) && t->putNumber("SEQ", j) &&
                 t->putString("CHECK", checkText(w, j));
          }
          ok = ok && t->unlock();
          // With the loop's own ++i this moves on by ten, the size of a batch: i runs 1, 11, 21
          // and so on up to 141.
          i += 9;
          continue;
        }
        ok = appendOne(*t, w, i);
      }
      // _exit skips destructors and exit handlers, so the child does not remove the temporary
      // directory or report test results. The codes 11 to 14 name the writer that failed.
      _exit(ok && t->close() ? 0 : 10 + w);
    }
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }

  // The exclusive open also shows that no writer left a lock behind. 600 records with 600 distinct
  // writer and seq pairs then mean that no append overwrote another.
  auto t = openTable(path, exclusiveOptions());
  ASSERT_EQ(t->recordCount(), static_cast<uint32_t>(kWriters * kAppends));
  std::set<std::pair<int, int>> seen;
  ASSERT_OK(t->goTop());
  for (; !t->eof(); t->skip()) {
    const int writer = static_cast<int>(dbf_test::num(*t, "WRITER"));
    const int seq = static_cast<int>(dbf_test::num(*t, "SEQ"));
    EXPECT_EQ(str(*t, "CHECK").substr(0, checkText(writer, seq).size()), checkText(writer, seq)) << t->recno();
    EXPECT_TRUE(seen.emplace(writer, seq).second) << "twice: " << writer << "/" << seq;
  }
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(kWriters * kAppends));
}

TEST_F(TableSharingTest, KilledWriterLeavesWholeRecords) {
  struct Case {
    const char* name;
    bool exclusive;
    bool fileLock;
  };
  const Case cases[] = {{"shared", false, false}, {"shared under file lock", false, true}, {"exclusive", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TempDir dir;
    const auto path = dir / "KILL.DBF";
    ASSERT_OK(Table::create(path, kStructure, Driver::Cdx));
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      TableOptions options;
      options.exclusive = c.exclusive;
      std::unique_ptr<Table> t;
      if (!Table::open(path, options, t)) _exit(1);
      if (c.fileLock && !t->lockFile()) _exit(1);
      // The loop has no end of its own: the child leaves it by exiting with 1 on a failure or by
      // being killed.
      for (int i = 1;; ++i) {
        if (!t->appendBlank() || !t->putNumber("SEQ", i) || !t->putString("CHECK", checkText(0, i))) _exit(1);
      }
    }
    // Let it write for a while (its first batch reaches the file only after a megabyte of appends, late on a
    // loaded machine, and the header counts it only after the records are written), then kill it in the
    // middle of whatever it does.
    const auto headerCount = [&] {
      // Reads the header straight from the file, since opening the table would fail against the
      // exclusive writer. Bytes 4 to 7 hold the record count, lowest byte first: 2C 01 00 00 is
      // 300.
      std::ifstream in(path, std::ios::binary);
      unsigned char header[8] = {};
      in.read(reinterpret_cast<char*>(header), sizeof header);
      return uint32_t{header[4]} | uint32_t{header[5]} << 8 | uint32_t{header[6]} << 16 | uint32_t{header[7]} << 24;
    };
    // Waits until both hold: about 12500 records' worth of bytes in the file and a count in the
    // header. It gives up after 4000 rounds of 5 ms, some 20 seconds.
    for (int i = 0; i < 4000 && (std::filesystem::file_size(path) < 400000 || headerCount() == 0); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    // A child that exited with 1 was not ended by the signal, and the checks below would then say
    // nothing about a crash.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer failed before it was killed";

    // The kernel drops a dead process's locks with its descriptors, so an exclusive open succeeds
    // at once.
    auto t = openTable(path, exclusiveOptions());
    ASSERT_TRUE(t);
    const uint32_t count = t->recordCount();
    EXPECT_GT(count, 0u);
    // At least, not exactly: records may have reached the file that the header does not count yet,
    // but each counted record must be there in full.
    EXPECT_GE(std::filesystem::file_size(path), 32 + 32 * 3 + 1 + uint64_t(count) * 32);
    uint32_t seq = 0;
    ASSERT_OK(t->goTop());
    for (; !t->eof(); t->skip()) {
      const std::string check = str(*t, "CHECK");
      if (check == std::string(20, ' ')) continue;  // appended, fields not yet written
      seq = static_cast<uint32_t>(dbf_test::num(*t, "SEQ"));
      // The child was the sole writer of an empty table and numbered from 1, so SEQ equals the
      // record number.
      EXPECT_EQ(seq, t->recno());
      EXPECT_EQ(check.substr(0, checkText(0, seq).size()), checkText(0, seq));
    }
    ASSERT_OK(t->appendBlank());
    EXPECT_EQ(t->recno(), count + 1) << "the table takes new records after the crash";
  }
}

// A changes (or appends to) a shared table and stays open while another process appends; A's close must
// keep those records, so that the next appender writes after them.
TEST_F(TableSharingTest, CloseKeepsTheAppendsOfOtherOpeners) {
  for (const bool appendFirst : {false, true}) {
    SCOPED_TRACE(appendFirst ? "A appended" : "A changed record 1");
    testing_support::TempDir dir;
    const auto path = dir / "CLOSE.DBF";
    ASSERT_OK(Table::create(path, kStructure, Driver::Cdx));
    {
      // The exclusive opener is gone at the end of this block; a could not open the table shared
      // before that.
      auto t = openTable(path, exclusiveOptions());
      for (int i = 1; i <= 100; ++i) ASSERT_TRUE(appendOne(*t, 0, i));
    }
    auto a = openTable(path);
    if (appendFirst) {
      ASSERT_TRUE(appendOne(*a, 1, 101));
    } else {
      ASSERT_OK(a->goTo(1));
      ASSERT_OK(a->lockRecord());
      ASSERT_OK(a->putString("CHECK", "changed by A"));
      ASSERT_OK(a->unlock());
    }
    // a stays open with a count of 100 or 101 records while the child appends 50 more. If a's
    // close put its own count into the header, c's five records would land on top of the child's.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      std::unique_ptr<Table> b;
      bool ok = Table::open(path, {}, b).isOk();
      for (int i = 1; ok && i <= 50; ++i) ok = appendOne(*b, 2, i);
      _exit(ok && b->close() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_OK(a->close());

    auto c = openTable(path);
    for (int i = 1; i <= 5; ++i) ASSERT_TRUE(appendOne(*c, 3, i));
    ASSERT_OK(c->close());

    auto t = openTable(path, exclusiveOptions());
    // 155 records when a changed record 1, 156 when it appended one.
    const uint32_t expected = 100 + (appendFirst ? 1 : 0) + 50 + 5;
    ASSERT_EQ(t->recordCount(), expected);
    std::map<int, int> perWriter;
    ASSERT_OK(t->goTop());
    while (!t->eof()) {
      const int writer = static_cast<int>(dbf_test::num(*t, "WRITER"));
      const int seq = static_cast<int>(dbf_test::num(*t, "SEQ"));
      // Record 1 is left out because a's change replaced its check text in the first pass.
      if (t->recno() > 1) {
        EXPECT_EQ(str(*t, "CHECK").substr(0, checkText(writer, seq).size()), checkText(writer, seq));
      }
      ++perWriter[writer];
      ASSERT_OK(t->skip());
    }
    EXPECT_EQ(perWriter[2], 50) << "the other process's appends survive A's close";
    EXPECT_EQ(perWriter[3], 5);
  }
}

}  // namespace
