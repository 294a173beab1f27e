// The index file on disk: positioned I/O through platform::FileHandle and open-file-description locks on
// bytes far beyond any page: the lock byte, shared by readers and exclusive for a writer; the byte a writer
// holds while it waits for the lock byte (as does a reader that has waited a moment), which keeps new readers
// out until it had its turn; and the writers' slots, one byte each.
#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

#include "dbf/index_storage.h"
#include "platform/file_handle.h"

namespace dbf {
namespace {

constexpr uint64_t kLockOffset = 0x7FFFFFFE;
constexpr uint64_t kWriterWaits = kLockOffset - 1;
constexpr std::chrono::milliseconds kLockPatience{10000};
// How long a reader lets waiting writers go first before it takes its place in their line.
constexpr std::chrono::milliseconds kReaderDefers{50};
// One byte for each writer whose change of the table and its index is under way, held exclusively.
constexpr uint64_t kFirstWriterSlot = 0x7FFFFE00;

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
      if (m_slot) m_file.unlock(*m_slot, 1);
      m_slot.reset();
      return Status::ok();
    }
    for (uint64_t slot = kFirstWriterSlot; slot < kFirstWriterSlot + kWriterSlots; ++slot) {
      switch (m_file.tryLock(slot, 1, platform::LockKind::Write)) {
        case platform::LockResult::Acquired:
          m_slot = slot;
          return Status::ok();
        case platform::LockResult::Failed:
          return ioError("lock");
        case platform::LockResult::Busy:
          break;
      }
    }
    return Status::error(StatusKind::Locked, m_name, "too many writers of the index file");
  }

  Status othersWriting(unsigned atMost, unsigned& count) override {
    count = heldSlots(kFirstWriterSlot, kWriterSlots, atMost);
    return Status::ok();
  }

  Status lock(bool exclusive) override {
    if (exclusive && !m_file.writable())
      return Status::error(StatusKind::IoError, m_name, "index file is read-only", EACCES);
    const auto now = std::chrono::steady_clock::now();
    const auto deadline = now + kLockPatience;
    if (!exclusive) {
      // A reader does not start while a writer waits for its turn; but after a moment it waits in the
      // writers' line (a read-only handle cannot), so that writers one after the other cannot keep it out.
      const auto afterWriters = [&] {
        if (m_file.heldByOther(kWriterWaits, 1, platform::LockKind::Read)) return platform::LockResult::Busy;
        return m_file.tryLock(kLockOffset, 1, platform::LockKind::Read);
      };
      if (!m_file.writable()) return wait(deadline, afterWriters);
      Status s = wait(std::min(deadline, now + kReaderDefers), afterWriters);
      return s.kind() == StatusKind::Locked ? waitInLine(deadline, platform::LockKind::Read) : s;
    }
    return waitInLine(deadline, platform::LockKind::Write);
  }

  void share() override { m_file.tryLock(kLockOffset, 1, platform::LockKind::Read); }

  void unlock() override { m_file.unlock(kLockOffset, 1); }

 private:
  Status ioError(const std::string& what) {
    int error = m_file.error();
    return Status::error(StatusKind::IoError, m_name, what + ": " + platform::systemErrorText(error), error);
  }

  // Holds the byte of the waiting writer while it waits for the lock byte: readers that come later wait.
  Status waitInLine(std::chrono::steady_clock::time_point deadline, platform::LockKind kind) {
    Status s = wait(deadline, [&] { return m_file.tryLock(kWriterWaits, 1, platform::LockKind::Write); });
    if (!s) return s;
    s = wait(deadline, [&] { return m_file.tryLock(kLockOffset, 1, kind); });
    m_file.unlock(kWriterWaits, 1);
    return s;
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

  // The slots of [first, first + length) that others hold, counted up to atMost: a range no one holds
  // costs one look.
  unsigned heldSlots(uint64_t first, uint64_t length, unsigned atMost) {
    if (atMost == 0 || !m_file.heldByOther(first, length, platform::LockKind::Write)) return 0;
    if (length == 1) return 1;
    const uint64_t half = length / 2;
    const unsigned low = heldSlots(first, half, atMost);
    return low + heldSlots(first + half, length - half, atMost - low);
  }

  std::string m_name;
  platform::FileHandle m_file;
  std::optional<uint64_t> m_slot;  // the writer's slot this object holds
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
