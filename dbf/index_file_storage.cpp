// The index file on disk: positioned I/O through platform::FileHandle and open-file-description locks on two
// bytes far beyond any page: the lock byte, shared by readers and exclusive for a writer, and the byte a
// writer holds while it waits for the lock byte, which keeps new readers out until it had its turn.
#include <algorithm>
#include <chrono>
#include <thread>

#include "dbf/index_storage.h"
#include "platform/file_handle.h"

namespace dbf {
namespace {

constexpr uint64_t kLockOffset = 0x7FFFFFFE;
constexpr uint64_t kWriterWaits = kLockOffset - 1;
constexpr std::chrono::milliseconds kLockPatience{10000};
// Held shared by every writer whose change of the table and its index is under way.
constexpr uint64_t kWritingOffset = 0x7FFFFFFC;

class FileStorage final : public IndexStorage {
 public:
  FileStorage(std::string name, platform::FileHandle file) : m_name(std::move(name)), m_file(std::move(file)) {}

  const std::string& name() const override { return m_name; }

  Status read(uint64_t offset, void* data, std::size_t size) override {
    int64_t got = m_file.readAt(offset, data, size);
    if (got < 0) return ioError("read");
    if (static_cast<std::size_t>(got) != size)
      return Status::error(StatusKind::Corrupt, m_name, "read past the end of the file at " + std::to_string(offset));
    return Status::ok();
  }

  Status write(uint64_t offset, const void* data, std::size_t size) override {
    if (!m_file.writeAt(offset, std::string_view(static_cast<const char*>(data), size))) return ioError("write");
    return Status::ok();
  }

  Status size(uint64_t& out) override {
    int64_t n = m_file.size();
    if (n < 0) return ioError("size");
    out = static_cast<uint64_t>(n);
    return Status::ok();
  }

  Status truncate(uint64_t size) override {
    if (!m_file.truncate(size)) return ioError("truncate");
    return Status::ok();
  }

  Status holdWriting(bool hold) override {
    if (!hold) {
      m_file.unlock(kWritingOffset, 1);
      return Status::ok();
    }
    // Shared by every writer and never taken exclusively: cannot be busy.
    if (m_file.tryLock(kWritingOffset, 1, platform::LockKind::Read) != platform::LockResult::Acquired) {
      return ioError("lock");
    }
    return Status::ok();
  }

  Status othersWriting(bool& out) override {
    out = m_file.heldByOther(kWritingOffset, 1, platform::LockKind::Write);
    return Status::ok();
  }

  Status lock(bool exclusive) override {
    if (exclusive && !m_file.writable())
      return Status::error(StatusKind::IoError, m_name, "index file is read-only", EACCES);
    const auto deadline = std::chrono::steady_clock::now() + kLockPatience;
    if (!exclusive) {
      // A reader does not start while a writer waits for its turn.
      return wait(deadline, [&] {
        if (m_file.heldByOther(kWriterWaits, 1, platform::LockKind::Read)) return platform::LockResult::Busy;
        return m_file.tryLock(kLockOffset, 1, platform::LockKind::Read);
      });
    }
    Status s = wait(deadline, [&] { return m_file.tryLock(kWriterWaits, 1, platform::LockKind::Write); });
    if (!s) return s;
    s = wait(deadline, [&] { return m_file.tryLock(kLockOffset, 1, platform::LockKind::Write); });
    m_file.unlock(kWriterWaits, 1);
    return s;
  }

  void share() override { m_file.tryLock(kLockOffset, 1, platform::LockKind::Read); }

  void unlock() override { m_file.unlock(kLockOffset, 1); }

 private:
  Status ioError(const std::string& what) {
    int error = m_file.error();
    return Status::error(StatusKind::IoError, m_name, what + ": " + platform::systemErrorText(error), error);
  }

  // Tries attempt until it gives the lock, with growing pauses up to the deadline.
  template <typename Attempt>
  Status wait(std::chrono::steady_clock::time_point deadline, Attempt attempt) {
    auto pause = std::chrono::microseconds(50);
    while (true) {
      switch (attempt()) {
        case platform::LockResult::Acquired:
          return Status::ok();
        case platform::LockResult::Failed:
          return ioError("lock");
        case platform::LockResult::Busy:
          break;
      }
      if (std::chrono::steady_clock::now() >= deadline)
        return Status::error(StatusKind::Locked, m_name, "index file locked by another program");
      std::this_thread::sleep_for(pause);
      pause = std::min(pause * 2, std::chrono::microseconds(20000));
    }
  }

  std::string m_name;
  platform::FileHandle m_file;
};

}  // namespace

Status openIndexFileStorage(const std::filesystem::path& path, bool create, std::unique_ptr<IndexStorage>& out) {
  platform::FileHandle file;
  bool opened = file.open(path, platform::FileAccess::ReadWrite);
  if (!opened && file.error() == ENOENT && create) {
    // Created without truncating: an existing file is emptied only under the lock, by the build.
    opened = file.create(path, true) || (file.error() == EEXIST && file.open(path, platform::FileAccess::ReadWrite));
  }
  if (!opened && !create && (file.error() == EACCES || file.error() == EROFS))
    opened = file.open(path, platform::FileAccess::ReadOnly);
  if (!opened) {
    int error = file.error();
    StatusKind kind = error == ENOENT ? StatusKind::NotFound : StatusKind::IoError;
    return Status::error(kind, path.string(), platform::systemErrorText(error), error);
  }
  out = std::make_unique<FileStorage>(path.string(), std::move(file));
  return Status::ok();
}

}  // namespace dbf
