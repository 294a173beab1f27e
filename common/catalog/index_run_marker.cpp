#include "common/catalog/index_run_marker.h"

#include <cerrno>
#include <chrono>
#include <system_error>
#include <thread>

#include "common/catalog/reindex.h"
#include "platform/file_lookup.h"

namespace common::catalog {

namespace fs = std::filesystem;

namespace {

// The exclusive lock is held only for the moments of a look and an erase: a run that finds it waits so long.
constexpr int kAttempts = 200;
constexpr std::chrono::milliseconds kPause(10);

// Erases the marker open in file when no other live run holds it; the caller holds no lock on it afterwards.
void eraseWhenAlone(platform::FileHandle& file, const fs::path& path) {
  if (file.tryLock(0, 1, platform::LockKind::Write) == platform::LockResult::Acquired && file.isAt(path)) {
    std::error_code ignored;
    platform::eraseFile(path, ignored);
  }
  file.close();
}

}  // namespace

bool IndexRunMarker::begin(const fs::path& folder, int& error) {
  m_path = platform::findPath(folder / kIndexRunMarker);
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    if (!m_file.create(m_path, true)) {
      error = m_file.error();
      if (error != EEXIST) return false;
      if (!m_file.open(m_path, platform::FileAccess::ReadWrite)) {
        error = m_file.error();
        // Erased between the two tries: make it again.
        if (error == ENOENT) continue;
        return false;
      }
    }
    const platform::LockResult locked = m_file.tryLock(0, 1, platform::LockKind::Read);
    if (locked == platform::LockResult::Failed) {
      error = m_file.error();
      m_file.close();
      return false;
    }
    // The marker is ours once it is locked and still the file of its name: the start-up may have erased it.
    if (locked == platform::LockResult::Acquired && m_file.isAt(m_path)) return true;
    m_file.close();
    std::this_thread::sleep_for(kPause);
  }
  error = EBUSY;
  return false;
}

void IndexRunMarker::reindexed() {
  if (begun()) eraseWhenAlone(m_file, m_path);
}

bool repairAfterCutOffRun(Prompter& owner, Context& context) {
  const fs::path path = platform::findPath(context.folders.data / kIndexRunMarker);
  platform::FileHandle file;
  if (!file.open(path, platform::FileAccess::ReadWrite)) return false;
  // A live run holds it and re-indexes when it ends.
  if (file.tryLock(0, 1, platform::LockKind::Write) != platform::LockResult::Acquired) return false;
  file.unlock(0, 1);
  if (REINDEX(owner, context, false)) eraseWhenAlone(file, path);
  return true;
}

}  // namespace common::catalog
