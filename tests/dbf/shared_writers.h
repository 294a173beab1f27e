// Several processes working on one indexed table at once, as several workstations on one data folder do:
// appenders, rewriters of keys and memos, seeking readers, and processes that keep every core busy beside
// them. Used by the tests of the table layer with a few rounds and by the stress program with many.
// Every child reports a failure in a file of the folder (failures()) and ends with a code other than 0.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "dbf/index_files.h"
#include "dbf/table.h"
#include "tests/dbf/crash_test_support.h"
#include "tests/dbf/table_test_support.h"

namespace dbf_test {

// ID is the record number the record was appended as; KEY begins with it (keyPrefix) and changes behind it;
// the memo begins with "MEMO<" KEY ">".
inline const dbf::Structure kSharedStructure = {
    {"KEY", 'C', 24, 0}, {"ID", 'N', 7, 0}, {"WRITER", 'N', 3, 0}, {"SEQ", 'N', 8, 0}, {"TEXT", 'M', 10, 0}};

inline std::string keyPrefix(uint32_t id) {
  char text[16];
  std::snprintf(text, sizeof text, "R%07u", id);
  return text;
}

inline std::string memoOf(const std::string& key, std::size_t filler) {
  return "MEMO<" + key + ">" + std::string(filler, static_cast<char>('a' + filler % 26));
}

// Children spinning on every core until the object dies.
class BusyCores {
 public:
  explicit BusyCores(unsigned perCore) {
    const unsigned count = std::max(1u, std::thread::hardware_concurrency()) * perCore;
    for (unsigned i = 0; i < count; ++i) {
      const pid_t pid = fork();
      if (pid == 0) {
        volatile uint64_t n = 0;
        for (;;) n = n + 1;
      }
      m_pids.push_back(pid);
    }
  }
  ~BusyCores() {
    for (pid_t pid : m_pids) kill(pid, SIGKILL);
    for (pid_t pid : m_pids) waitpid(pid, nullptr, 0);
  }
  BusyCores(const BusyCores&) = delete;
  BusyCores& operator=(const BusyCores&) = delete;

 private:
  std::vector<pid_t> m_pids;
};

// One table with its index in a folder, and the children working on it.
class SharedTable {
 public:
  SharedTable(std::filesystem::path folder, const std::string& indexExtension)
      : m_folder(std::move(folder)),
        m_table(m_folder / "SHARED.DBF"),
        m_index(m_folder / ("SHAREKEY" + indexExtension)),
        m_stop(m_folder / "stop") {}

  const std::filesystem::path& table() const { return m_table; }
  const std::filesystem::path& index() const { return m_index; }

  // Creates the table with count records (keys "R<id>G0", memos of varying length) and its index.
  dbf::Status create(uint32_t count) const {
    const dbf::Driver driver = indexIsCdx() ? dbf::Driver::Cdx : dbf::Driver::Ntx;
    dbf::Status s = dbf::Table::create(m_table, kSharedStructure, driver);
    std::unique_ptr<dbf::Table> t;
    if (s) s = dbf::Table::open(m_table, exclusiveOptions(), t);
    for (uint32_t id = 1; s && id <= count; ++id) {
      const std::string key = keyPrefix(id) + "G0";
      s = t->appendBlank();
      if (s) s = t->putString("KEY", key);
      if (s) s = t->putNumber("ID", id);
      if (s) s = t->putMemo("TEXT", memoOf(key, id % 300));
    }
    if (s) s = dbf::createIndexFile(m_index, "KEY", *t, {});
    if (s) s = t->close();
    return s;
  }

  // A child appending count records one by one as a window does: appendBlank, lockRecord, the fields,
  // unlock. Appends of others holding the file lock for a moment are tried again.
  void startAppender(int writer, int count) {
    start("appender " + std::to_string(writer), [=](dbf::Table& t) {
      for (int seq = 1; seq <= count; ++seq) {
        dbf::Status s = retryLocked([&] { return t.appendBlank(); });
        const std::string key = keyPrefix(t.recno()) + "W" + std::to_string(writer);
        if (s) s = retryLocked([&] { return t.lockRecord(); });
        if (s) s = t.putString("KEY", key);
        if (s) s = t.putNumber("ID", t.recno());
        if (s) s = t.putNumber("WRITER", writer);
        if (s) s = t.putNumber("SEQ", seq);
        if (s) s = t.putMemo("TEXT", memoOf(key, static_cast<std::size_t>(seq % 200)));
        if (s) s = t.unlock();
        if (!s) return s;
      }
      return dbf::Status::ok();
    });
  }

  // A child appending records one by one as startAppender does until finish, where a record refused (a
  // reader holds the index longer than a writer waits) is given up and the next one tried.
  void startRefusedAppender(int writer) {
    start("appender with refusals " + std::to_string(writer), [=, this](dbf::Table& t) {
      for (int seq = 1; !std::filesystem::exists(m_stop); ++seq) {
        dbf::Status s = t.appendBlank();
        if (s) s = retryLocked([&] { return t.lockRecord(); });
        const std::string key = keyPrefix(t.recno()) + "W" + std::to_string(writer);
        if (s) s = t.putString("KEY", key);
        if (s) s = t.putNumber("ID", t.recno());
        if (s) s = t.putMemo("TEXT", memoOf(key, static_cast<std::size_t>(seq % 200)));
        if (s) s = t.unlock();
        if (s.kind() == dbf::StatusKind::Locked) s = t.unlock();
        if (!s) return s;
      }
      return dbf::Status::ok();
    });
  }

  // Holds a read scope on the table's order for hold, as a reader stopped or slowed on a network share does.
  dbf::Status holdReadScope(std::chrono::milliseconds hold) const {
    std::unique_ptr<dbf::Table> t;
    std::unique_ptr<dbf::IndexFile> order;
    dbf::Status s = dbf::Table::open(m_table, {}, t);
    if (s) s = dbf::openIndexFile(m_index, *t, order);
    if (s) s = t->setOrder(t->addOrder(std::move(order)));
    if (!s) return s;
    dbf::Table::ReadScope scope(*t);
    s = t->goTop();
    std::this_thread::sleep_for(hold);
    return s;
  }

  // A child appending batches of perBatch records under its file lock (beginBatch), count times.
  void startBatchAppender(int writer, int count, int perBatch) {
    start("batch appender " + std::to_string(writer), [=](dbf::Table& t) {
      for (int batch = 1; batch <= count; ++batch) {
        dbf::Status s = retryLocked([&] { return t.beginBatch(); });
        for (int i = 1; s && i <= perBatch; ++i) {
          s = t.appendBlank();
          if (s) s = t.putString("KEY", keyPrefix(t.recno()) + "B" + std::to_string(writer));
          if (s) s = t.putNumber("ID", t.recno());
          if (s) s = t.putMemo("TEXT", memoOf(keyPrefix(t.recno()) + "B" + std::to_string(writer), i % 50));
        }
        if (s) s = t.unlock();
        if (!s) return s;
      }
      return dbf::Status::ok();
    });
  }

  // A child that, until stopReaders, seeks the key of the last record it sees: it must be found.
  void startLastRecordReader(int reader) {
    start("reader of the last record " + std::to_string(reader), [=, this](dbf::Table& t) {
      if (dbf::Status s = t.setOrder(1); !s) return s;
      while (!std::filesystem::exists(m_stop)) {
        const uint32_t count = t.recordCount();
        if (count == 0) continue;
        std::string key;
        bool found = false;
        dbf::Status s = t.goTo(count);
        if (s) s = t.getString("KEY", key);
        if (s) s = t.seek(key, dbf::SeekMode::Exact, found);
        if (!s) return s;
        if (!found) return dbf::Status::error(dbf::StatusKind::Corrupt, m_index.string(), "record " + std::to_string(count) + " seen, its key " + key + " not found");
      }
      return dbf::Status::ok();
    });
  }

  // A child rewriting the key and memo of random records under their record lock, rounds times (forever
  // when rounds is 0); a record another writer holds is skipped.
  void startRewriter(int writer, int rounds, unsigned seed) {
    start("rewriter " + std::to_string(writer), [=](dbf::Table& t) {
      std::mt19937 random(seed);
      for (int round = 1; rounds == 0 || round <= rounds; ++round) {
        const uint32_t recno = 1 + static_cast<uint32_t>(random() % t.recordCount());
        dbf::Status s = t.goTo(recno);
        if (s) s = t.lockRecord();
        if (s.kind() == dbf::StatusKind::Locked) continue;
        const std::string key = keyPrefix(recno) + "G" + std::to_string(random() % 100000) + "W" + std::to_string(writer);
        if (s) s = t.putString("KEY", key);
        if (s) s = t.putNumber("WRITER", writer);
        if (s) s = t.putMemo("TEXT", memoOf(key, random() % 700));
        if (s) s = t.unlock();
        if (!s) return s;
      }
      return dbf::Status::ok();
    });
  }

  // A child seeking random records by the beginning of their key until stopReaders: each must be found,
  // on a record with that beginning.
  void startReader(int reader, unsigned seed) {
    start("reader " + std::to_string(reader), [=, this](dbf::Table& t) {
      std::mt19937 random(seed);
      if (dbf::Status s = t.setOrder(1); !s) return s;
      while (!std::filesystem::exists(m_stop)) {
        const uint32_t id = 1 + static_cast<uint32_t>(random() % t.recordCount());
        bool found = false;
        std::string key;
        dbf::Status s = t.seek(keyPrefix(id), dbf::SeekMode::Partial, found);
        if (s && found) s = t.getString("KEY", key);
        if (!s) return s;
        if (!found || key.compare(0, keyPrefix(id).size(), keyPrefix(id)) != 0)
          return dbf::Status::error(dbf::StatusKind::Corrupt, m_index.string(),
                                    keyPrefix(id) + (found ? " found on " + key : " not found"));
      }
      return dbf::Status::ok();
    });
  }

  // A child that, until stopReaders, reads random records and seeks each one's key: a key not found is a
  // fault when the record still holds it afterwards (another writer may have changed it in between).
  void startRecordKeyReader(int reader, unsigned seed) {
    start("reader of record keys " + std::to_string(reader), [=, this](dbf::Table& t) {
      std::mt19937 random(seed);
      if (dbf::Status s = t.setOrder(1); !s) return s;
      while (!std::filesystem::exists(m_stop)) {
        const uint32_t recno = 1 + static_cast<uint32_t>(random() % t.recordCount());
        std::string key, again;
        bool found = false;
        dbf::Status s = t.goTo(recno);
        if (s) s = t.getString("KEY", key);
        if (s) s = t.seek(key, dbf::SeekMode::Exact, found);
        if (s && !found) s = t.goTo(recno);
        if (s && !found) s = t.getString("KEY", again);
        if (!s) return s;
        if (!found && again == key)
          return dbf::Status::error(dbf::StatusKind::Corrupt, m_index.string(),
                                    "record " + std::to_string(recno) + " holds " + key + ", the key is not found");
        if (found && t.recno() != recno)
          return dbf::Status::error(dbf::StatusKind::Corrupt, m_index.string(),
                                    key + " of record " + std::to_string(recno) + " found on record " +
                                        std::to_string(t.recno()));
      }
      return dbf::Status::ok();
    });
  }

  // Builds the index again, as the start-up check does with an index whose change was cut off.
  dbf::Status rebuildIndex() const {
    std::unique_ptr<dbf::Table> t;
    dbf::Status s = dbf::Table::open(m_table, exclusiveOptions(), t);
    if (s) s = dbf::createIndexFile(m_index, "KEY", *t, {});
    return s;
  }

  // Lets the readers end; waits for every child. The failures of the children, one line each.
  std::vector<std::string> finish() {
    std::ofstream(m_stop).put('\n');
    std::vector<std::string> failures;
    for (const auto& [pid, name] : m_children) {
      if (!waitExitedOk(pid)) failures.push_back(name + ": " + failureText(pid));
    }
    m_children.clear();
    std::filesystem::remove(m_stop);
    return failures;
  }

  // Kills the only child after pause and reaps it. Empty when the kill ended it, else its failure.
  std::string killChildAfter(std::chrono::microseconds pause) {
    const auto [pid, name] = m_children.front();
    m_children.clear();
    return killAfter(pid, pause) ? std::string() : name + ": " + failureText(pid);
  }

  // Every record whole (KEY begins with its ID, which is its number; the memo is its own), and the index
  // holds exactly one entry for each record, with its key. Empty when all is well, else the first problem.
  std::string check() const {
    std::string problem = checkRecords();
    return problem.empty() ? checkIndex() : problem;
  }

  std::string checkRecords() const {
    std::unique_ptr<dbf::Table> t;
    dbf::Status s = dbf::Table::open(m_table, exclusiveOptions(), t);
    if (!s) return s.toString();
    for (uint32_t r = 1; r <= t->recordCount(); ++r) {
      std::string key, memo;
      double id = 0;
      if (!(s = t->goTo(r)) || !(s = t->getString("KEY", key)) || !(s = t->getNumber("ID", id)) ||
          !(s = t->getMemo("TEXT", memo))) {
        return "record " + std::to_string(r) + ": " + s.toString();
      }
      if (t->deleted()) continue;  // a record given up
      while (!key.empty() && key.back() == ' ') key.pop_back();
      if (id != r || key.compare(0, keyPrefix(r).size(), keyPrefix(r)) != 0)
        return "record " + std::to_string(r) + " is not whole: ID " + std::to_string(id) + ", KEY " + key;
      if (memo.compare(0, key.size() + 6, "MEMO<" + key + ">") != 0)
        return "record " + std::to_string(r) + " with KEY " + key + " has the memo " + memo.substr(0, 40);
    }
    return {};
  }

  std::string checkIndex() const {
    std::unique_ptr<dbf::Table> t;
    dbf::Status s = dbf::Table::open(m_table, exclusiveOptions(), t);
    if (!s) return s.toString();
    std::unique_ptr<dbf::IndexFile> index;
    if (!(s = dbf::openIndexFile(m_index, *t, index))) return s.toString();
    std::vector<bool> seen(t->recordCount() + 1, false);
    std::string image;
    uint32_t recno = 0;
    for (s = index->first(recno); s && recno != 0; s = index->next(recno)) {
      if (recno > t->recordCount() || seen[recno]) return "index entry of record " + std::to_string(recno) + " wrong";
      seen[recno] = true;
      if (!(s = t->readRecord(recno, image))) break;
      // The cursor stands on its entry: a seek of the record's key must find this entry's key.
      bool found = false;
      uint32_t at = 0;
      if (!(s = index->seek(index->keyOf(image), dbf::SeekMode::Exact, at, found))) break;
      if (!found) return "key of record " + std::to_string(recno) + " not in the index";
      if (!(s = index->positionAt(recno, image))) break;
    }
    if (!s) return s.toString();
    for (uint32_t r = 1; r < seen.size(); ++r)
      if (!seen[r]) return "record " + std::to_string(r) + " has no index entry";
    return {};
  }

 private:
  bool indexIsCdx() const {
    std::string ext = m_index.extension().string();
    return ext == ".CDX" || ext == ".cdx";
  }

  static dbf::Status retryLocked(const std::function<dbf::Status()>& step) {
    for (int attempt = 0;; ++attempt) {
      dbf::Status s = step();
      if (s.kind() != dbf::StatusKind::Locked || attempt == 20000) return s;
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
  }

  std::filesystem::path failureFile(pid_t pid) const { return m_folder / ("failure." + std::to_string(pid)); }

  std::string failureText(pid_t pid) const {
    std::ifstream in(failureFile(pid));
    std::string text;
    std::getline(in, text);
    return text.empty() ? "ended without a report" : text;
  }

  void start(const std::string& name, const std::function<dbf::Status(dbf::Table&)>& work) {
    const auto table = m_table;
    const auto index = m_index;
    const pid_t pid = forkChild([=, this] {
      std::unique_ptr<dbf::Table> t;
      std::unique_ptr<dbf::IndexFile> order;
      dbf::Status s = dbf::Table::open(table, {}, t);
      if (s) s = dbf::openIndexFile(index, *t, order);
      if (s) t->addOrder(std::move(order));
      if (s) s = work(*t);
      if (s) s = t->close();
      if (s) return 0;
      std::ofstream(failureFile(getpid())) << s.toString() << '\n';
      return 1;
    });
    m_children.emplace_back(pid, name);
  }

  std::filesystem::path m_folder, m_table, m_index, m_stop;
  std::vector<std::pair<pid_t, std::string>> m_children;
};

// The runs the tests make with a few rounds and the stress program with many. Each returns its problems,
// one line each: empty when all is well.

// writers processes append appends records each beside processes that keep every core busy.
inline std::vector<std::string> runAppenders(const std::filesystem::path& folder, const std::string& extension,
                                             int writers, int appends) {
  SharedTable shared(folder, extension);
  if (dbf::Status s = shared.create(0); !s) return {s.toString()};
  std::vector<std::string> problems;
  {
    BusyCores busy(2);
    for (int w = 1; w <= writers; ++w) shared.startAppender(w, appends);
    problems = shared.finish();
  }
  if (std::string problem = shared.check(); !problem.empty()) problems.push_back(problem);
  std::unique_ptr<dbf::Table> t;
  if (dbf::Table::open(shared.table(), {}, t) && t->recordCount() != uint32_t(writers * appends))
    problems.push_back(std::to_string(t->recordCount()) + " records");
  return problems;
}

// writers processes append records one by one while this process holds a read scope holds times, each
// longer than a writer waits for the index: every record is written whole with its key or given up
// (deleted), and no change is left cut off.
inline std::vector<std::string> runAppendersBesideLongReader(const std::filesystem::path& folder,
                                                             const std::string& extension, int writers, int holds) {
  SharedTable shared(folder, extension);
  if (dbf::Status s = shared.create(0); !s) return {s.toString()};
  std::vector<std::string> problems;
  for (int w = 1; w <= writers; ++w) shared.startRefusedAppender(w);
  for (int h = 0; h < holds; ++h) {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    if (dbf::Status s = shared.holdReadScope(std::chrono::seconds(12)); !s) problems.push_back("reader: " + s.toString());
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  for (const std::string& failure : shared.finish()) problems.push_back(failure);
  if (dbf::indexChangeCutOff(shared.index())) problems.push_back("the index is marked as cut off");
  if (std::string problem = shared.check(); !problem.empty()) problems.push_back(problem);
  return problems;
}

// writers processes append batches beside readers that seek the last record they see.
inline std::vector<std::string> runBatchesBesideReaders(const std::filesystem::path& folder,
                                                        const std::string& extension, int writers, int batches,
                                                        int readers) {
  SharedTable shared(folder, extension);
  if (dbf::Status s = shared.create(0); !s) return {s.toString()};
  std::vector<std::string> problems;
  {
    BusyCores busy(1);
    for (int r = 1; r <= readers; ++r) shared.startLastRecordReader(r);
    for (int w = 1; w <= writers; ++w) shared.startBatchAppender(w, batches, 25);
    problems = shared.finish();
  }
  if (std::string problem = shared.check(); !problem.empty()) problems.push_back(problem);
  return problems;
}

// writers processes rewrite keys and memos of random records rewrites times each, beside readers seeking
// by the beginning of the keys, readers seeking the keys of the records they read, and processes that keep
// every core busy.
inline std::vector<std::string> runRewriters(const std::filesystem::path& folder, const std::string& extension,
                                             int writers, int rewrites, int readers) {
  SharedTable shared(folder, extension);
  if (dbf::Status s = shared.create(600); !s) return {s.toString()};
  std::vector<std::string> problems;
  {
    BusyCores busy(2);
    for (int r = 1; r <= readers; ++r) {
      shared.startReader(r, 100 + r);
      shared.startRecordKeyReader(r, 200 + r);
    }
    for (int w = 1; w <= writers; ++w) shared.startRewriter(w, rewrites, w);
    problems = shared.finish();
  }
  if (std::string problem = shared.check(); !problem.empty()) problems.push_back(problem);
  return problems;
}

// One rewriter killed kills times at a random moment; after each kill the records and memos are checked,
// the index is rebuilt when its change was cut off (rebuilt counts those) and then checked.
inline std::vector<std::string> runKilledRewriter(const std::filesystem::path& folder, const std::string& extension,
                                                  int kills, int& rebuilt) {
  SharedTable shared(folder, extension);
  if (dbf::Status s = shared.create(300); !s) return {s.toString()};
  std::mt19937 random(61);
  rebuilt = 0;
  for (int round = 0; round < kills; ++round) {
    const std::string at = "kill " + std::to_string(round + 1) + ": ";
    shared.startRewriter(1, 0, random());
    if (std::string failure = shared.killChildAfter(std::chrono::microseconds(5000 + random() % 50000));
        !failure.empty()) {
      return {at + failure};
    }
    if (std::string problem = shared.checkRecords(); !problem.empty()) return {at + problem};
    if (dbf::indexChangeCutOff(shared.index())) {
      ++rebuilt;
      if (dbf::Status s = shared.rebuildIndex(); !s) return {at + s.toString()};
    }
    if (std::string problem = shared.checkIndex(); !problem.empty()) return {at + problem};
  }
  return {};
}

}  // namespace dbf_test
