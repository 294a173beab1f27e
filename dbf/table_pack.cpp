// Table::pack: the packed table and memo file are written beside the old ones and switched in by renames.
#include <system_error>

#include "dbf/dbf_format.h"
#include "dbf/dbf_header.h"
#include "dbf/field_codec.h"
#include "dbf/memo_file.h"
#include "dbf/pack_files.h"
#include "dbf/table.h"
#include "platform/file_handle.h"

namespace dbf {

namespace {

// Bytes of kept records gathered before one write. Records are never split: at 100 bytes each, the
// limit of 262144 is first reached after 2622 records, and 262200 bytes go out.
constexpr std::size_t kWriteChunk = 256 * 1024;

Status fileError(const std::filesystem::path& path, int error) {
  return Status::error(StatusKind::IoError, path.string(), platform::systemErrorText(error), error);
}

// Errors are dropped because the callers already have a failure to report. The tableDone name is
// not touched here: once it exists, the pack is to be completed and not undone.
void removeWorkFiles(const PackFiles& files) {
  std::error_code ignored;
  if (!files.memoWork.empty()) std::filesystem::remove(files.memoWork, ignored);
  std::filesystem::remove(files.tableWork, ignored);
}

}  // namespace

// Until the first rename in switchToPacked, a failure leaves the old table and memo in use. The
// flush has to come first, because writePackWork copies just the records counted in m_diskCount.
Status Table::pack() {
  if (Status s = checkExclusive(); !s) return s;
  if (Status s = flush(); !s) return s;
  // Ends a run of order changes still held from earlier, so that beginOrderChanges below starts a
  // new one instead of returning at once.
  if (Status s = releaseOrders(); !s) return s;
  const PackFiles files = packFiles(m_path, m_memo ? m_memoPath : std::filesystem::path());
  uint32_t kept = 0;
  if (Status s = writePackWork(files, kept); !s) return s;

  // From the first rename on, the orders are behind the table until they are rebuilt.
  if (Status s = beginOrderChanges(); !s) {
    removeWorkFiles(files);
    return s;
  }
  Status status = switchToPacked(files);
  if (status) {
    // Records move up: if record 2 of 3 was deleted, old record 3 is now record 2 and kept is 2.
    // The counts and the cache must fit the new file before an order is told of it.
    m_diskCount = m_count = kept;
    m_cacheCount = 0;
    m_changed = true;
    m_zapped = false;
    for (auto& order : m_orders) {
      if (status) status = order->tableRebuilt();
    }
  }
  // Called after a failure too, so that the orders begun above get endChanges(false).
  status = endOrderChanges(status);
  if (!status) return status;
  return goTop();
}

// Copies the records without a deletion mark, in their old order, and gives each memo a new block
// in the new memo file. The old files are only read; kept returns the number of records copied.
Status Table::writePackWork(const PackFiles& files, uint32_t& kept) {
  std::error_code ignored;
  std::filesystem::remove(files.tableWork, ignored);  // left by a pack of this object that failed to clean up
  platform::FileHandle work;
  if (!work.create(files.tableWork, true)) return fileError(files.tableWork, work.error());
  std::unique_ptr<MemoFile> newMemo;
  Status status;
  if (m_memo) {
    std::filesystem::remove(files.memoWork, ignored);
    status = MemoFile::create(files.memoWork, m_memo->kind());
    if (status) status = MemoFile::open(files.memoWork, m_memo->kind(), true, newMemo);
  }

  // The whole header is copied, so the field descriptions stay as they are; only the count, and in
  // the newer formats the date, is replaced at the end.
  std::string header(m_headerLength, '\0');
  if (status && !m_file->readExact(0, header.data(), header.size())) status = ioError(m_file->error());
  std::string out;
  uint64_t outOffset = m_headerLength;
  std::string image;
  std::string raw;
  kept = 0;
  for (uint32_t r = 1; status && r <= m_diskCount; ++r) {
    status = readImage(r, image, true);
    // A failed read takes this way too; the loop condition then ends the loop.
    if (!status || image[0] == format::kDeleted) continue;
    for (std::size_t f = 0; status && newMemo && f < m_structure.size(); ++f) {
      if (!isMemoType(m_structure[f].type)) continue;
      const auto width = static_cast<std::size_t>(m_structure[f].length);
      bool ok = true;
      const uint32_t block =
          decodeMemoPointer(std::string_view(image).substr(m_offsets[f], width), m_binaryMemoPointers, ok);
      // Stays 0 for a field without a memo, so no block is written for it.
      uint32_t newBlock = 0;
      if (ok && block != 0) {
        status = m_memo->read(block, raw);
        if (status) status = newMemo->write(raw, false, newBlock);
      }
      // The old block number means nothing in the new memo file, so the pointer is replaced at the
      // same width and the record keeps its length.
      image.replace(m_offsets[f], width, encodeMemoPointer(newBlock, width, m_binaryMemoPointers));
    }
    // A record whose memo could not be copied is neither counted nor written.
    if (!status) break;
    ++kept;
    out += image;
    if (out.size() >= kWriteChunk) {
      if (!work.writeAt(outOffset, out)) status = fileError(files.tableWork, work.error());
      outOffset += out.size();
      out.clear();
    }
  }
  m_cacheCount = 0;
  if (status) {
    out += format::kEndOfFile;
    uint8_t year = 0, month = 0, day = 0;
    todayForHeader(year, month, day);
    if (m_versionByte == format::kFoxBase) {
      // The count is stored low byte first: 1000 is 0x03E8, giving E8 and then 03.
      header[1] = static_cast<char>(kept & 0xFF);
      header[2] = static_cast<char>(kept >> 8);
    } else {
      header.replace(format::kOffsetDate, 7, encodeDateAndCount(year, month, day, kept));
    }
    // Records, then the header with their count, then the sync. All must be on disk before a
    // rename gives the file its final name.
    if (!work.writeAt(outOffset, out) || !work.writeAt(0, header) || !work.sync()) {
      status = fileError(files.tableWork, work.error());
    }
  }
  if (status && newMemo) status = newMemo->sync();
  // Both files are closed before they are removed here or renamed later, since some systems refuse
  // that for open files.
  newMemo.reset();
  work.close();
  if (!status) removeWorkFiles(files);
  return status;
}

// Packed records point into the new memo file and old records into the old one, so the two files
// must change together. Two renames cannot be one step; the first one, to tableDone, therefore
// marks the work as complete before either old file is replaced.
Status Table::switchToPacked(const PackFiles& files) {
  std::error_code ec;
  std::filesystem::rename(files.tableWork, files.tableDone, ec);
  if (ec) {
    removeWorkFiles(files);
    return Status::error(StatusKind::IoError, files.tableWork.string(), ec.message(), ec.value());
  }
  // Done: from here on a failure leaves the rest to recoverPack at the next open, so this object lets go
  // of the old files.
  auto fail = [&](const std::filesystem::path& file, int error, const std::string& message) {
    // With m_file empty, later calls of flush and settle return at once instead of writing to a
    // replaced file.
    m_memo.reset();
    m_file->close();
    m_file.reset();
    m_fileLocked = false;
    m_lockedRecord = 0;
    return Status::error(StatusKind::IoError, file.string(), message, error);
  };
  // Read now, because m_memo is gone when the new memo file is opened below.
  const MemoKind kind = m_memo ? m_memo->kind() : MemoKind::Fpt;
  if (m_memo) {
    m_memo.reset();
    std::filesystem::rename(files.memoWork, m_memoPath, ec);
    if (ec) return fail(files.memoWork, ec.value(), ec.message());
  }
  std::filesystem::rename(files.tableDone, m_path, ec);
  if (ec) return fail(files.tableDone, ec.value(), ec.message());

  auto handle = std::make_unique<platform::FileHandle>();
  if (!handle->open(m_path, platform::FileAccess::ReadWrite)) {
    return fail(m_path, handle->error(), platform::systemErrorText(handle->error()));
  }
  // A lock belongs to the file and not to its name, so the new file starts without one. It is
  // taken before m_file lets go of the old file.
  if (handle->tryLock(format::kShareLockOffset, 1, platform::LockKind::Write) != platform::LockResult::Acquired) {
    return fail(m_path, handle->error(), "the packed table was opened by another program first");
  }
  m_file = std::move(handle);  // the old file's descriptor and its lock go
  if (!m_memoPath.empty()) {
    if (Status s = MemoFile::open(m_memoPath, kind, true, m_memo); !s) return fail(m_memoPath, s.osError(), s.message());
  }
  return Status::ok();
}

}  // namespace dbf
