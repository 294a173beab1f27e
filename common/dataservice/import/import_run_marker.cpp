/*
 * Writes, holds, reads and erases the small text file that says how to restore the catalogue.
 * Whether a run is alive is told by a lock on the first byte: ImportRunMarker keeps a shared one
 * from begin to end, while the start-up functions try for the exclusive one, which fails as long
 * as the run lives. The lock goes with its process, so a killed run leaves its marker free to be
 * found.
 */
#include "common/dataservice/import/import_run_marker.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "common/strings/string_list.h"
#include "platform/file_lookup.h"
#include "platform/fresh_file.h"

namespace common::dataservice {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kCopyLine = "Kopie";
constexpr std::string_view kAsideLine = "Umbenannt";
constexpr uint64_t kMostMarkerBytes = 1 << 20;

std::string markerText(const ImportRunRecord& record) {
  std::string text;
  if (!record.copyFolder.empty()) {
    text = std::string(kCopyLine) + "\r\n" + record.copyFolder.string() + "\r\n";
  } else {
    text = std::string(kAsideLine) + "\r\n";
    for (const std::string& name : record.setAside) text += name + "\r\n";
  }
  return text;
}

// Accepts exactly what markerText writes: "Kopie" followed by one path, or "Umbenannt" followed by
// at least one name. "Kopie" with a further line fails both tests and gives nothing, as does
// "Umbenannt" alone.
std::optional<ImportRunRecord> recordOf(const std::string& text) {
  const StringList lines = STRING2ARRAY(text, "\r", true, true);
  if (lines.empty()) return std::nullopt;
  ImportRunRecord record;
  if (lines.front() == kCopyLine && lines.size() == 2) {
    record.copyFolder = lines[1];
    return record;
  }
  if (lines.front() != kAsideLine || lines.size() < 2) return std::nullopt;
  record.setAside.assign(lines.begin() + 1, lines.end());
  return record;
}

// The marker of dataFolder opened with its exclusive lock: no live run holds it.
bool openUnheld(const fs::path& dataFolder, platform::FileHandle& file) {
  const fs::path path = platform::findPath(dataFolder / kImportRunMarker);
  if (!file.open(path, platform::FileAccess::ReadWrite)) return false;
  // Between opening and locking, the file may have been erased or replaced under its name. isAt
  // rejects a lock on a file that the path no longer names.
  return file.tryLock(0, 1, platform::LockKind::Write) == platform::LockResult::Acquired && file.isAt(path);
}

}  // namespace

bool ImportRunMarker::begin(const fs::path& dataFolder, const ImportRunRecord& record, int& error) {
  m_path = platform::findPath(dataFolder / kImportRunMarker);
  const std::string text = markerText(record);
  // Written and locked under a name of its own, then renamed to its name: a start-up never sees it unheld.
  fs::path fresh;
  const int fd = platform::createFreshFile(m_path, fresh);
  if (fd < 0) {
    error = errno;
    return false;
  }
  ::close(fd);
  std::error_code renamed;
  // The order matters: the text is on the disk and the lock is held before the rename makes the
  // marker visible. The rename refuses to replace, so a marker already there, with the recovery
  // data it names, survives.
  if (!m_file.open(fresh, platform::FileAccess::ReadWrite) || !m_file.writeAt(0, text) || !m_file.sync() ||
      m_file.tryLock(0, 1, platform::LockKind::Read) != platform::LockResult::Acquired ||
      !platform::renameFileNoReplace(fresh, m_path, renamed)) {
    // The rename's error comes first, then the file's own; EIO stands in when neither has one,
    // such as for a lock not acquired, so that a failure does not report 0.
    error = renamed ? renamed.value() : (m_file.error() != 0 ? m_file.error() : EIO);
    m_file.close();
    std::error_code ignored;
    fs::remove(fresh, ignored);
    return false;
  }
  error = 0;
  return true;
}

void ImportRunMarker::end() {
  if (!begun()) return;
  std::error_code ignored;
  // Erased while still locked: closing first would let a start-up find the marker unheld and put
  // back a catalogue that is whole.
  if (m_file.isAt(m_path)) platform::eraseFile(m_path, ignored);
  m_file.close();
}

std::optional<ImportRunRecord> leftImportRun(const fs::path& dataFolder, bool& unreadable) {
  unreadable = false;
  platform::FileHandle file;
  if (!openUnheld(dataFolder, file)) return std::nullopt;
  const int64_t size = file.size();
  std::string text(size > 0 ? static_cast<std::size_t>(std::min<uint64_t>(size, kMostMarkerBytes)) : 0, '\0');
  // A short read is treated like an empty file. Both end in recordOf giving nothing, hence in
  // unreadable with an empty record.
  if (!text.empty() && file.readAt(0, text.data(), text.size()) != static_cast<int64_t>(text.size())) text.clear();
  std::optional<ImportRunRecord> record = recordOf(text);
  if (!record) {
    unreadable = true;
    return ImportRunRecord{};
  }
  return record;
}

void eraseLeftImportRun(const fs::path& dataFolder) {
  platform::FileHandle file;
  // Opens and locks the marker afresh, since leftImportRun gave up its handle on returning. If a
  // live run holds the marker now, it is left alone.
  if (!openUnheld(dataFolder, file)) return;
  std::error_code ignored;
  platform::eraseFile(platform::findPath(dataFolder / kImportRunMarker), ignored);
}

}  // namespace common::dataservice
