#include "dbf/memo_file.h"

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "dbf/memo_reader.h"
#include "dbf/memo_writer.h"

namespace dbf {

namespace {

// The byte of the memo file whose lock guards the allocation of new blocks (never read or written).
constexpr uint64_t kAllocationLockOffset = 0xEFFFFFF0;
// Collected memos are written when they reach about this size.
constexpr std::size_t kPendingBytes = 1 << 20;

// How many of the allocated blocks of a memo read as data are certainly its own. A damaged length or end mark
// makes a memo run on into the next one, whose start shows at a block boundary: a block header (FPT, dBASE
// IV), or the NUL padding of the memo's own last block (dBASE III). At least the first block is its own.
uint32_t ownBlocks(MemoKind kind, uint32_t blockSize, std::string_view data, uint32_t allocated) {
  if (kind == MemoKind::Dbt3) {
    const std::size_t nul = data.find('\0');
    if (nul == std::string_view::npos) return allocated;
    return std::clamp<uint32_t>(static_cast<uint32_t>((nul + blockSize - 1) / blockSize), 1, allocated);
  }
  const std::size_t headerSize = kind == MemoKind::Fpt ? memo_format::kFptBlockHeaderSize
                                                       : memo_format::kDbt4BlockHeaderSize;
  for (uint32_t k = 1; k < allocated; ++k) {
    const std::size_t at = std::size_t{k} * blockSize - headerSize;
    if (at + 4 > data.size()) break;
    const std::string_view head = data.substr(at, 4);
    const bool blockHeader = kind == MemoKind::Fpt
                                 ? head[0] == 0 && head[1] == 0 && head[2] == 0 && static_cast<uint8_t>(head[3]) <= 2
                                 : head == std::string_view(memo_format::kDbt4BlockMark, 4);
    if (blockHeader) return k;
  }
  return allocated;
}

}  // namespace

Status MemoFile::ioError() const {
  return Status::error(StatusKind::IoError, m_path.string(), platform::systemErrorText(m_file.error()),
                       m_file.error());
}

Status MemoFile::create(const std::filesystem::path& path, MemoKind kind) {
  platform::FileHandle file;
  if (!file.create(path, true)) {
    const int error = file.error();
    if (error == EEXIST) return Status::error(StatusKind::Invalid, path.string(), "file exists already", error);
    return Status::error(StatusKind::IoError, path.string(), platform::systemErrorText(error), error);
  }
  if (!file.writeAt(0, MemoWriter::newHeader(kind))) {
    const int error = file.error();
    file.close();
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    return Status::error(StatusKind::IoError, path.string(), platform::systemErrorText(error), error);
  }
  return Status::ok();
}

Status MemoFile::open(const std::filesystem::path& path, MemoKind kind, bool writable, std::unique_ptr<MemoFile>& out) {
  std::unique_ptr<MemoFile> memo(new MemoFile);
  memo->m_path = path;
  memo->m_name = path.string();
  memo->m_kind = kind;
  if (!memo->m_file.open(path, writable ? platform::FileAccess::ReadWrite : platform::FileAccess::ReadOnly)) {
    const int error = memo->m_file.error();
    return Status::error(error == ENOENT ? StatusKind::NotFound : StatusKind::IoError, path.string(),
                         error == ENOENT ? "memo file missing" : platform::systemErrorText(error), error);
  }
  uint32_t nextFree = 0;
  MemoReader reader(memo->m_file, kind, memo->m_name);
  if (Status s = reader.readHeader(memo->m_blockSize, nextFree); !s) return s;
  out = std::move(memo);
  return Status::ok();
}

Status MemoFile::read(uint32_t block, std::string& out, uint32_t* allocatedBlocks) {
  if (Status s = flushPending(); !s) return s;
  // The first read of a scope brings the view up to date.
  const bool viewed = m_viewActive && m_view->updateIfDue(m_file);
  MemoReader reader(m_file, m_kind, m_name, viewed ? m_view->bytes() : std::string_view());
  return reader.read(block, m_blockSize, out, allocatedBlocks);
}

Status MemoFile::view(uint32_t block, std::string_view& out, std::string& scratch) {
  out = {};
  if (Status s = flushPending(); !s) return s;
  const bool viewed = m_viewActive && m_view->updateIfDue(m_file);
  MemoReader reader(m_file, m_kind, m_name, viewed ? m_view->bytes() : std::string_view());
  return reader.view(block, m_blockSize, out, scratch);
}

void MemoFile::beginRead() {
  if (!m_view) m_view = std::make_unique<platform::FileMapping>();
  m_view->expire();
  m_viewActive = true;
}

void MemoFile::endRead() { m_viewActive = false; }

void MemoFile::replaced(uint32_t recno, uint32_t block) {
  MemoWriter writer(m_file, m_kind, m_blockSize, m_name);
  std::string memo;
  uint32_t allocated = 0;
  // A broken old memo is simply never used again.
  if (block < writer.firstBlock() || !read(block, memo, &allocated)) return;
  if (const uint32_t own = ownBlocks(m_kind, m_blockSize, memo, allocated)) m_replaced[recno].emplace_back(block, own);
}

void MemoFile::recordsWritten(uint32_t first, uint32_t count) {
  auto it = m_replaced.lower_bound(first);
  while (it != m_replaced.end() && it->first - first < count) {
    m_released.insert(m_released.end(), it->second.begin(), it->second.end());
    it = m_replaced.erase(it);
  }
}

void MemoFile::forgetReplaced() { m_replaced.clear(); }

Status MemoFile::write(std::string_view data, bool shared, uint32_t& block) {
  if (!m_file.writable()) return Status::error(StatusKind::Invalid, m_path.string(), "memo file opened read-only");
  m_written = true;
  MemoWriter writer(m_file, m_kind, m_blockSize, m_name);
  const uint64_t needed = (writer.encodedSize(data) + m_blockSize - 1) / m_blockSize;
  // The smallest free run that holds the memo, so that the big ones stay whole.
  auto run = m_released.end();
  for (auto it = m_released.begin(); it != m_released.end(); ++it) {
    if (it->second >= needed && (run == m_released.end() || it->second < run->second)) run = it;
  }
  if (run != m_released.end()) {
    // Released blocks are this object's alone: no allocation lock, and the memo goes there at once.
    const auto [first, count] = *run;
    Status s = writer.write(data, first, count, block);
    if (!s) return s;
    if (count == needed) {
      m_released.erase(run);
    } else {
      *run = {first + static_cast<uint32_t>(needed), count - static_cast<uint32_t>(needed)};
    }
    return s;
  }
  if (!shared) return collect(writer, data, block);
  if (Status s = flushPending(); !s) return s;
  if (!m_file.lockWait(kAllocationLockOffset, 1, platform::LockKind::Write)) return ioError();
  Status status = writer.write(data, 0, 0, block);
  m_file.unlock(kAllocationLockOffset, 1);
  return status;
}

Status MemoFile::collect(MemoWriter& writer, std::string_view data, uint32_t& block) {
  // Encoded straight behind the collected memos.
  const std::size_t start = m_pending.size();
  if (Status s = writer.encode(data, m_pending); !s) return s;
  const uint64_t needed = (m_pending.size() - start + m_blockSize - 1) / m_blockSize;
  if (m_end == 0) {
    // Blocks are always written whole, so the file's end is where new ones go (see MemoWriter::write).
    const int64_t size = m_file.size();
    if (size < 0) {
      m_pending.resize(start);
      return ioError();
    }
    m_end = std::max<uint64_t>((static_cast<uint64_t>(size) + m_blockSize - 1) / m_blockSize, writer.firstBlock());
  }
  if ((m_end + needed) * m_blockSize > memo_format::kMaxFileSize) {
    m_pending.resize(start);
    return Status::error(StatusKind::IoError, m_path.string(), "memo file full");
  }
  if (start == 0) m_pendingStart = m_end;
  m_pending.resize(start + needed * m_blockSize, '\0');
  block = static_cast<uint32_t>(m_end);
  m_end += needed;
  return m_pending.size() >= kPendingBytes ? flushPending() : Status::ok();
}

Status MemoFile::flushPending() {
  if (m_pending.empty()) return Status::ok();
  const bool written = m_file.writeAt(m_pendingStart * m_blockSize, m_pending);
  m_pending.clear();  // keeps its room for the next memos
  MemoWriter writer(m_file, m_kind, m_blockSize, m_name);
  if (!written) {
    m_end = 0;
    return ioError();
  }
  return writer.writeNextFree(static_cast<uint32_t>(m_end));
}

Status MemoFile::reset() {
  m_pending.clear();
  m_replaced.clear();
  m_released.clear();
  m_end = 0;
  m_written = true;
  MemoWriter writer(m_file, m_kind, m_blockSize, m_name);
  return writer.reset();
}

Status MemoFile::sync() {
  if (Status s = flushPending(); !s) return s;
  if (!m_written) return Status::ok();
  if (!m_file.sync()) return ioError();
  return Status::ok();
}

}  // namespace dbf
