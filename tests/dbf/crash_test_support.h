// Helpers of the tests that kill a child process in the middle of a table operation, or let its writes
// fail: fork, kill after a pause, and check an index against its table afterwards.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "dbf/index_files.h"
#include "dbf/table.h"

namespace dbf_test {

// Runs body in a forked child, which ends with body's result as exit code.
inline pid_t forkChild(const std::function<int()>& body) {
  const pid_t pid = fork();
  if (pid == 0) _exit(body());
  return pid;
}

// Waits for the child; true when it ended on its own with exit code 0.
inline bool waitExitedOk(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Kills the child after pause (unless it ended before) and reaps it. True when the kill ended it.
inline bool killAfter(pid_t pid, std::chrono::microseconds pause) {
  std::this_thread::sleep_for(pause);
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFSIGNALED(status);
}

enum class IndexState { Agrees, NeedsRebuild, Misses };

// Opens the index of the table and seeks every record's key: Agrees when each is found, NeedsRebuild when the
// open (or a seek) says Corrupt, Misses when a key is not found with status Ok; problem tells which.
inline IndexState checkIndexAgainstTable(const std::filesystem::path& tablePath,
                                         const std::filesystem::path& indexPath, std::string& problem) {
  dbf::TableOptions options;
  options.exclusive = true;
  std::unique_ptr<dbf::Table> table;
  if (dbf::Status s = dbf::Table::open(tablePath, options, table); !s) {
    problem = "table: " + s.toString();
    return IndexState::Misses;
  }
  std::unique_ptr<dbf::IndexFile> index;
  dbf::Status s = dbf::openIndexFile(indexPath, *table, index);
  if (s.kind() == dbf::StatusKind::Corrupt) return IndexState::NeedsRebuild;
  if (!s) {
    problem = "index: " + s.toString();
    return IndexState::Misses;
  }
  const std::size_t order = table->addOrder(std::move(index));
  if (!(s = table->setOrder(order))) {
    problem = s.toString();
    return IndexState::Misses;
  }
  table->setHideDeleted(false);
  const uint32_t count = table->recordCount();
  for (uint32_t r = 1; r <= count; ++r) {
    std::string image;
    if (!(s = table->readRecord(r, image))) {
      problem = s.toString();
      return IndexState::Misses;
    }
    const std::string key = table->orderFile(order)->keyOf(image);
    bool found = false;
    s = table->seek(key, dbf::SeekMode::Exact, found);
    if (s.kind() == dbf::StatusKind::Corrupt) return IndexState::NeedsRebuild;
    if (!s || !found) {
      problem = "record " + std::to_string(r) + " of " + std::to_string(count) + ": key \"" + key + "\" " +
                (s ? std::string("not found") : s.toString());
      return IndexState::Misses;
    }
  }
  return IndexState::Agrees;
}

}  // namespace dbf_test
