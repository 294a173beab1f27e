#include "dbf/memo_file.h"

#include <cerrno>

#include "dbf/memo_reader.h"
#include "dbf/memo_writer.h"

namespace dbf {

namespace {

// The byte of the memo file whose lock guards the allocation of new blocks (never read or written).
constexpr uint64_t kAllocationLockOffset = 0xEFFFFFF0;

}  // namespace

Status MemoFile::ioError() const {
  return Status::error(StatusKind::IoError, m_path.string(), platform::systemErrorText(m_file.error()),
                       m_file.error());
}

Status MemoFile::create(const std::filesystem::path& path, MemoKind kind) {
  platform::FileHandle file;
  if (!file.create(path, false) || !file.writeAt(0, MemoWriter::newHeader(kind))) {
    const int error = file.error();
    return Status::error(StatusKind::IoError, path.string(), platform::systemErrorText(error), error);
  }
  return Status::ok();
}

Status MemoFile::open(const std::filesystem::path& path, MemoKind kind, bool writable, std::unique_ptr<MemoFile>& out) {
  std::unique_ptr<MemoFile> memo(new MemoFile);
  memo->m_path = path;
  memo->m_kind = kind;
  if (!memo->m_file.open(path, writable ? platform::FileAccess::ReadWrite : platform::FileAccess::ReadOnly)) {
    const int error = memo->m_file.error();
    return Status::error(error == ENOENT ? StatusKind::NotFound : StatusKind::IoError, path.string(),
                         error == ENOENT ? "memo file missing" : platform::systemErrorText(error), error);
  }
  uint32_t nextFree = 0;
  MemoReader reader(memo->m_file, kind, path.string());
  if (Status s = reader.readHeader(memo->m_blockSize, nextFree); !s) return s;
  out = std::move(memo);
  return Status::ok();
}

Status MemoFile::read(uint32_t block, std::string& out, uint32_t* allocatedBlocks) {
  MemoReader reader(m_file, m_kind, m_path.string());
  return reader.read(block, m_blockSize, out, allocatedBlocks);
}

Status MemoFile::write(std::string_view data, uint32_t oldBlock, bool shared, uint32_t& block) {
  if (!m_file.writable()) return Status::error(StatusKind::Invalid, m_path.string(), "memo file opened read-only");
  uint32_t oldAllocated = 0;
  if (oldBlock > 0) {
    std::string old;
    // A broken old memo is simply not reused.
    if (!read(oldBlock, old, &oldAllocated)) oldAllocated = 0;
  }
  if (shared && !m_file.lockWait(kAllocationLockOffset, 1, platform::LockKind::Write)) return ioError();
  MemoWriter writer(m_file, m_kind, m_blockSize, m_path.string());
  Status status = writer.write(data, oldBlock, oldAllocated, block);
  if (shared) m_file.unlock(kAllocationLockOffset, 1);
  return status;
}

Status MemoFile::reset() {
  MemoWriter writer(m_file, m_kind, m_blockSize, m_path.string());
  return writer.reset();
}

Status MemoFile::sync() {
  if (!m_file.sync()) return ioError();
  return Status::ok();
}

}  // namespace dbf
