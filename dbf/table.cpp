/*
 * Creates, opens and closes a table, keeps the date and record count of its header, and takes and
 * releases its locks. open fills a private Table and hands it out only after header, memo file and
 * first position are good; close writes what is pending and then drops the state tied to the
 * descriptor. m_diskCount is the count known to be in the header and m_count adds the appends
 * still in memory; refreshCount raises both. lockFile and lockRecord re-read count and current
 * record once they hold the lock, so a change starts from what others left.
 */
#include "dbf/table.h"

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "dbf/ascii.h"
#include "dbf/dbf_format.h"
#include "dbf/field_codec.h"
#include "dbf/dbf_header.h"
#include "dbf/little_endian.h"
#include "dbf/memo_file.h"
#include "dbf/pack_files.h"
#include "platform/file_handle.h"
#include "platform/file_mapping.h"

namespace dbf {

namespace {

bool hasMemoFields(const Structure& structure) {
  for (const FieldDescriptor& f : structure) {
    if (isMemoType(f.type)) return true;
  }
  return false;
}

bool isVisualFoxPro(uint8_t version) {
  return version == format::kVisualFoxPro || version == format::kVisualFoxProAuto ||
         version == format::kVisualFoxProVar;
}

// The memo file beside a table: the extension in the letter case of the table's own extension first, then
// upper and lower case (files copied from Windows mix them).
std::vector<std::filesystem::path> memoCandidates(const std::filesystem::path& table, std::string_view extension) {
  const std::string tableExt = table.extension().string();
  // Mixed case ("Dbf") or no extension counts as not lower, so the upper-case name is tried first.
  // For "items.dbf" the order is items.fpt, then items.FPT.
  const bool lower = !tableExt.empty() && tableExt.find_first_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos &&
                     tableExt.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") == std::string::npos;
  std::string upperExt(extension);
  std::string lowerExt(extension);
  for (char& c : lowerExt) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  std::filesystem::path first = table;
  first.replace_extension(lower ? lowerExt : upperExt);
  std::filesystem::path second = table;
  second.replace_extension(lower ? upperExt : lowerExt);
  return {first, second};
}

// Gives an empty path when neither spelling is a regular file; a lookup error counts as absent.
// create relies on this to refuse an existing memo file, open to report a missing one.
std::filesystem::path findMemo(const std::filesystem::path& table, std::string_view extension) {
  for (const auto& candidate : memoCandidates(table, extension)) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
  }
  return {};
}

// The memo format of an existing table follows its version byte.
MemoKind memoKindOf(uint8_t version) {
  switch (version) {
    case format::kVisualFoxPro:
    case format::kVisualFoxProAuto:
    case format::kVisualFoxProVar:
    case format::kFoxProMemo:
      return MemoKind::Fpt;
    case format::kDbase3Memo:
    case format::kDbase3Memo | format::kAnsiBit:
      return MemoKind::Dbt3;
    default:
      return MemoKind::Dbt4;  // reads dBASE III blocks too
  }
}

// Stops at the first broken rule. create calls it before touching the disk, so a bad structure
// needs no clean-up.
Status validateStructure(const std::string& file, const Structure& structure) {
  auto invalid = [&](const std::string& message) { return Status::error(StatusKind::Invalid, file, message); };
  if (structure.empty()) return invalid("structure without fields");
  // Starts at 1 for the delete flag: fields of 10 and 8 bytes make a record of 19.
  std::size_t recordLength = 1;
  for (std::size_t i = 0; i < structure.size(); ++i) {
    const FieldDescriptor& f = structure[i];
    if (f.name.empty() || f.name.size() > format::kMaxFieldNameLength) {
      return invalid("field name \"" + f.name + "\" must have 1 to 10 characters");
    }
    for (char c : f.name) {
      const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
      if (!ok) return invalid("field name \"" + f.name + "\" may hold only letters, digits and _");
    }
    // Compared without case because create stores names in upper case: "Name" and "NAME" would end
    // up as the same field.
    for (std::size_t j = 0; j < i; ++j) {
      if (equalNoCase(structure[j].name, f.name)) return invalid("field name \"" + f.name + "\" twice");
    }
    // Decimals must be 0 for every type but N, whose case below replaces this result instead of
    // adding to it.
    bool ok = f.decimals == 0;
    switch (upperAscii(f.type)) {
      case 'C':
        ok = ok && f.length >= 1 && f.length <= format::kMaxCharLength;
        break;
      case 'N':
        // The point and one digit before it need two places: length 5 allows up to 3 decimals,
        // while for length 1 the bound is -1 and only 0 decimals pass.
        ok = f.length >= 1 && f.length <= format::kMaxNumericLength && f.decimals >= 0 &&
             (f.decimals == 0 || f.decimals <= f.length - 2);
        break;
      case 'D':
        ok = ok && f.length == format::kDateLength;
        break;
      case 'L':
        ok = ok && f.length == format::kLogicalLength;
        break;
      case 'M':
        ok = ok && f.length == format::kMemoLength;
        break;
      default:
        return invalid("field " + f.name + " has the unknown type " + std::string(1, f.type));
    }
    if (!ok) {
      return invalid("field " + f.name + " " + std::string(1, f.type) + " " + std::to_string(f.length) + "," +
                     std::to_string(f.decimals) + " has an impossible length or decimals");
    }
    // The checks above have refused zero and negative lengths, so the cast cannot wrap around.
    recordLength += static_cast<std::size_t>(f.length);
  }
  if (recordLength > 0xFFFF) return invalid("record longer than 65535 bytes");
  // The extra byte is the terminator after the field descriptors; create computes headerLength
  // with the same sum, so the two must change together.
  if (format::kHeaderSize + format::kFieldDescriptorSize * structure.size() + 1 > 0xFFFF) {
    return invalid(std::to_string(structure.size()) + " fields: the header would be longer than 65535 bytes");
  }
  return Status::ok();
}

}  // namespace

Table::Table() = default;

Table::~Table() { close(); }

Status Table::create(const std::filesystem::path& path, const Structure& structure, Driver driver, bool durable) {
  const std::string file = path.string();
  if (Status s = validateStructure(file, structure); !s) return s;

  DbfHeader header;
  const bool memo = hasMemoFields(structure);
  header.version = !memo                    ? format::kDbase3
                   : driver == Driver::Cdx ? format::kFoxProMemo
                   : driver == Driver::Ntx ? format::kDbase3Memo
                                           : format::kDbase4Memo;
  todayForHeader(header.year, header.month, header.day);
  // Byte 0 of a record is the delete flag. Lengths 10 and 8 give the offsets 1 and 11, and offset
  // ends at 19, which becomes the record length.
  std::size_t offset = 1;
  // Taken by value, as name and type are changed to upper case and the caller's structure must
  // stay as it was.
  for (FieldDescriptor f : structure) {
    for (char& c : f.name) c = upperAscii(c);
    f.type = upperAscii(f.type);
    header.offsets.push_back(offset);
    offset += static_cast<std::size_t>(f.length);
    header.fields.push_back(std::move(f));
  }
  header.recordLength = static_cast<uint32_t>(offset);
  header.headerLength = static_cast<uint32_t>(format::kHeaderSize + format::kFieldDescriptorSize * structure.size() + 1);
  std::string bytes = encodeDbfHeader(header, driver == Driver::Cdx);
  // With no records yet, the end-of-file byte follows the header directly.
  bytes += format::kEndOfFile;
  // Another table's memo file is never replaced, as the table itself is not.
  if (memo && !findMemo(path, memoExtension(driver)).empty()) {
    return Status::error(StatusKind::Invalid, findMemo(path, memoExtension(driver)).string(), "file exists already",
                         EEXIST);
  }

  platform::FileHandle handle;
  if (!handle.create(path, true)) {
    const int error = handle.error();
    // Returns before the clean-up further down, which would otherwise remove a file this call did
    // not make.
    if (error == EEXIST) return Status::error(StatusKind::Invalid, file, "file exists already", error);
    return Status::error(StatusKind::IoError, file, platform::systemErrorText(error), error);
  }
  Status status;
  bool memoCreated = false;
  const std::filesystem::path memoPath = memo ? memoCandidates(path, memoExtension(driver)).front() : std::filesystem::path();
  // The memo file is made only once the table's bytes are written; for a table that need not be
  // durable the sync is not even called.
  if (!handle.writeAt(0, bytes) || (durable && !handle.sync())) {
    status = Status::error(StatusKind::IoError, file, platform::systemErrorText(handle.error()), handle.error());
  } else if (memo) {
    status = MemoFile::create(memoPath, driver == Driver::Cdx   ? MemoKind::Fpt
                                        : driver == Driver::Ntx ? MemoKind::Dbt3
                                                                : MemoKind::Dbt4);
    // EEXIST means that a memo file has appeared since the check above and belongs to someone
    // else, so it must survive the clean-up. After any other failure a partial file may be left
    // from this call.
    memoCreated = status || status.osError() != EEXIST;
  }
  handle.close();
  if (!status) {
    // Removal errors are dropped, so the caller learns why the creation failed and not how the
    // clean-up went.
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    if (memoCreated) std::filesystem::remove(memoPath, ignored);
  }
  return status;
}

Status Table::open(const std::filesystem::path& path, const TableOptions& options, std::unique_ptr<Table>& out) {
  // Emptied first, so the caller holds no table after a failure, not even the one passed in.
  out.reset();
  // Must come before the file is opened here: completing a pack renames another file to this path,
  // and a handle opened earlier would stay on the replaced one.
  if (Status s = recoverPack(path); !s) return s;
  // Plain new, as the constructor is private. Until m_file is set below, an early return destroys
  // a table whose close has nothing to do.
  std::unique_ptr<Table> table(new Table);
  table->m_path = path;
  table->m_options = options;
  const std::string file = path.string();
  auto handle = std::make_unique<platform::FileHandle>();

  // An exclusive opener needs a writable descriptor for its write lock, even when it only reads.
  bool opened = handle->open(path, options.readOnly && !options.exclusive ? platform::FileAccess::ReadOnly
                                                                          : platform::FileAccess::ReadWrite);
  // A file or file system without write permission still serves a reader that asked for exclusive
  // use; with this descriptor it gets the read lock below instead of the write lock.
  if (!opened && options.readOnly && (handle->error() == EACCES || handle->error() == EROFS)) {
    opened = handle->open(path, platform::FileAccess::ReadOnly);
  }
  if (!opened) {
    const int error = handle->error();
    return Status::error(error == ENOENT ? StatusKind::NotFound : StatusKind::IoError, file,
                         platform::systemErrorText(error), error);
  }
  // Every opener locks the same byte. Read locks go together, so shared openers coexist, while a
  // write lock conflicts with any other holder; nobody waits, the loser gets Locked.
  const auto shareKind = options.exclusive && handle->writable() ? platform::LockKind::Write : platform::LockKind::Read;
  switch (handle->tryLock(format::kShareLockOffset, 1, shareKind)) {
    case platform::LockResult::Acquired:
      break;
    case platform::LockResult::Busy:
      return Status::error(StatusKind::Locked, file,
                           options.exclusive ? "table is open elsewhere" : "table is open exclusively elsewhere");
    case platform::LockResult::Failed:
      return Status::error(StatusKind::IoError, file, platform::systemErrorText(handle->error()), handle->error());
  }

  // The header's length is itself in the header, so a fixed prefix is read first and the whole
  // header after it. A short read is cut to what was there and left to the parser to judge.
  std::string prefix(kMinimumHeaderPrefix, '\0');
  const int64_t got = handle->readAt(0, prefix.data(), prefix.size());
  if (got < 0) return Status::error(StatusKind::IoError, file, platform::systemErrorText(handle->error()));
  prefix.resize(static_cast<std::size_t>(got));
  DbfHeader header;
  if (Status s = parseDbfHeaderPrefix(prefix, file, header); !s) return s;
  // The size after the count: another opener writes a record before the count that covers it.
  const int64_t fileSize = handle->size();
  if (fileSize < 0) return Status::error(StatusKind::IoError, file, platform::systemErrorText(handle->error()));
  // Checked before the length from the file sizes the buffer below.
  if (header.headerLength > static_cast<uint64_t>(fileSize)) {
    return Status::error(StatusKind::Corrupt, file, "file shorter than its header");
  }
  std::string headerBytes(header.headerLength, '\0');
  if (!handle->readExact(0, headerBytes.data(), headerBytes.size())) {
    return Status::error(StatusKind::IoError, file, platform::systemErrorText(handle->error()));
  }
  if (Status s = parseDbfFields(headerBytes, file, options.codePage, header); !s) return s;
  // The product is made in 64 bits: 70,000 records of 65,535 bytes are 4,587,450,000 bytes, more
  // than 32 bits hold. The end-of-file byte is not counted, so a file without one passes.
  if (header.headerLength + uint64_t(header.recordCount) * header.recordLength > static_cast<uint64_t>(fileSize)) {
    return Status::error(StatusKind::Corrupt, file,
                         "record count " + std::to_string(header.recordCount) + " runs past the end of the file");
  }

  table->m_structure = std::move(header.fields);
  // Built from m_structure, so it has to follow the move above.
  table->m_fieldNames = FieldNameIndex(table->m_structure);
  table->m_offsets = std::move(header.offsets);
  table->m_versionByte = header.version;
  table->m_headerLength = header.headerLength;
  table->m_recordLength = header.recordLength;
  table->m_binaryMemoPointers = isVisualFoxPro(header.version);
  // Equal at the start, since no append is waiting in memory.
  table->m_diskCount = table->m_count = header.recordCount;
  table->m_driver = options.driver ? *options.driver : driverFromVersionByte(header.version).value_or(Driver::Cdx);
  if (!handle->writable()) table->m_options.readOnly = true;
  // From here on the table counts as open, and an early return closes it through the destructor.
  table->m_file = std::move(handle);

  if (hasMemoFields(table->m_structure)) {
    MemoKind kind = memoKindOf(header.version);
    std::filesystem::path memoPath = findMemo(path, kind == MemoKind::Fpt ? ".FPT" : ".DBT");
    // memoKindOf answers Dbt4 for version bytes it does not list too, so a lone .FPT beside such a
    // table is accepted, and kind must change with it for MemoFile to read the right format.
    if (memoPath.empty() && kind == MemoKind::Dbt4) {
      memoPath = findMemo(path, ".FPT");
      if (!memoPath.empty()) kind = MemoKind::Fpt;
    }
    if (memoPath.empty()) {
      // After both searches failed kind is still Dbt4, so the error names the .DBT file, in the
      // spelling that was tried first.
      return Status::error(StatusKind::NotFound,
                           memoCandidates(path, kind == MemoKind::Fpt ? ".FPT" : ".DBT").front().string(),
                           "memo file missing");
    }
    if (Status s = MemoFile::open(memoPath, kind, !table->m_options.readOnly, table->m_memo); !s) return s;
    table->m_memoPath = memoPath;
  }

  // Runs before out is set, so a table that cannot read its first record is not handed out.
  if (Status s = table->goTop(); !s) return s;
  out = std::move(table);
  return Status::ok();
}

// Keeps the first failure but carries on, so the files are closed whatever goes wrong. flush comes
// first because it can still change indexes and memos; the header date is written last, and only
// when all before it succeeded and something was changed.
Status Table::close() {
  if (!m_file) return Status::ok();
  Status status = flush();
  if (Status s = releaseOrders(); status && !s) status = s;
  if (Status s = m_memo ? m_memo->flushPending() : Status::ok(); status && !s) status = s;
  if (status && m_changed && !m_options.readOnly) status = writeCloseDate();
  m_orders.clear();
  m_order = 0;
  // These are plain pointers to the index files destroyed two lines above and must not be kept.
  m_scopedOrders.clear();
  m_view.reset();
  m_memo.reset();
  m_file->close();  // the locks go with the descriptor
  // A null m_file is what isOpen and checkOpen test; it makes a second close return at its first
  // line.
  m_file.reset();
  m_fileLocked = false;
  m_lockedRecord = 0;
  m_batching = false;
  m_batchLocks.clear();
  return status;
}

bool Table::isOpen() const { return m_file != nullptr; }

bool Table::hasAnsiMark() const {
  // Whole bytes are compared because the bit alone proves nothing: 0xF5, the FoxPro version with
  // memo, has 0x04 set as well.
  return m_versionByte == (format::kDbase3 | format::kAnsiBit) ||
         m_versionByte == (format::kDbase3Memo | format::kAnsiBit);
}

Status Table::closedError() const {
  return Status::error(StatusKind::Invalid, m_path.string(), "table is closed");
}

// The open check comes first, so a closed table is reported as closed and not as read-only.
Status Table::checkWritable() const {
  if (Status s = checkOpen(); !s) return s;
  if (m_options.readOnly) return Status::error(StatusKind::Invalid, m_path.string(), "table is open read-only");
  return Status::ok();
}

Status Table::checkExclusive() const {
  if (Status s = checkWritable(); !s) return s;
  if (!m_options.exclusive) return Status::error(StatusKind::Invalid, m_path.string(), "needs the table exclusively and writable");
  return Status::ok();
}

Status Table::ioError(int osError) const {
  return Status::error(StatusKind::IoError, m_path.string(), platform::systemErrorText(osError), osError);
}

Status Table::corrupt(const std::string& message) const {
  return Status::error(StatusKind::Corrupt, m_path.string(), message);
}

int Table::fieldIndex(std::string_view name) const { return m_fieldNames.find(name); }

// Leaves index untouched when there is no such field.
Status Table::fieldByName(std::string_view name, std::size_t& index) const {
  const int i = fieldIndex(name);
  if (i < 0) return Status::error(StatusKind::Invalid, m_path.string(), "no field " + std::string(name));
  index = static_cast<std::size_t>(i);
  return Status::ok();
}

std::size_t Table::fieldOffset(std::size_t fieldIndex) const { return m_offsets.at(fieldIndex); }

uint32_t Table::recordCount() const {
  // The status is dropped: when the header cannot be read, the answer is the count last known.
  if (m_file && !m_options.exclusive) refreshCount();
  return m_count;
}

Status Table::refreshCount() const {
  if (m_options.exclusive) return Status::ok();
  // This version keeps a 16-bit count at offset 1, the others a 32-bit count at
  // kOffsetRecordCount.
  const bool dbase2 = m_versionByte == format::kFoxBase;
  uint32_t onDisk = 0;
  // A count read while another opener writes it could mix old and new bytes; a count that the file does not
  // cover yet is read again and otherwise ignored until the next look.
  for (int attempt = 0; attempt < 3; ++attempt) {
    char bytes[4];
    if (!m_file->readExact(dbase2 ? 1 : format::kOffsetRecordCount, bytes, dbase2 ? 2 : 4)) {
      return ioError(m_file->error());
    }
    const uint32_t count = dbase2 ? readLe16(bytes) : readLe32(bytes);
    // Counts only grow here; an equal or lower number on disk is taken as no news.
    if (count <= m_diskCount) return Status::ok();
    const int64_t size = m_file->size();
    if (size < 0) return ioError(m_file->error());
    // The start of record count + 1 is the end of record count. With a header of 97 bytes and
    // records of 19, a count of 3 needs 97 + 3 * 19 = 154 bytes.
    if (recordOffset(count + 1) <= static_cast<uint64_t>(size)) {
      onDisk = count;
      break;
    }
  }
  // Records appended here but not yet written can only exist under this object's file lock, when no one
  // else appends; so the disk count grows only through others.
  if (onDisk > m_diskCount) {
    // Both counts rise by the same amount, which keeps their difference, the appends still in
    // memory: a header going from 100 to 103 adds 3 to each.
    m_count += onDisk - m_diskCount;
    m_diskCount = onDisk;
  }
  return Status::ok();
}

// Writes the header only; m_diskCount is left for the caller to set.
Status Table::writeDateAndCount(uint32_t count) {
  if (m_versionByte == format::kFoxBase) {
    char bytes[2];
    // The cast keeps the low 16 bits, so a count above 65,535 must not get this far.
    writeLe16(bytes, static_cast<uint16_t>(count));
    if (!m_file->writeAt(1, std::string_view(bytes, 2))) return ioError(m_file->error());
    return Status::ok();
  }
  uint8_t year = 0, month = 0, day = 0;
  todayForHeader(year, month, day);
  // An exclusive table writes its count after every batch it flushes: through the mapped file, without a
  // system call (nobody else cuts the file while the table is open).
  const std::string bytes = encodeDateAndCount(year, month, day, count);
  const bool written = m_options.exclusive ? m_file->writeMapped(format::kOffsetDate, bytes)
                                           : m_file->writeAt(format::kOffsetDate, bytes);
  if (!written) return ioError(m_file->error());
  return Status::ok();
}

Status Table::writeCloseDate() {
  // Only the date: the count on disk is every opener's, written by each append under the file lock, and
  // may have grown since this object last read it.
  if (m_versionByte == format::kFoxBase) return Status::ok();
  // A file lock already held is used as it is and stays held; only one taken here is released
  // below.
  const bool takeLock = !m_options.exclusive && !m_fileLocked;
  if (takeLock) {
    const platform::LockResult locked = m_file->tryLock(fileLockStart(), fileLockLength(), platform::LockKind::Write);
    // Another opener appending right now writes today's date itself.
    if (locked == platform::LockResult::Busy) return Status::ok();
    if (locked == platform::LockResult::Failed) return ioError(m_file->error());
  }
  uint8_t date[3];
  todayForHeader(date[0], date[1], date[2]);
  Status status;
  if (!m_file->writeAt(format::kOffsetDate, std::string_view(reinterpret_cast<const char*>(date), 3))) {
    status = ioError(m_file->error());
  }
  if (takeLock) m_file->unlock(fileLockStart(), fileLockLength());
  return status;
}

// --- Locks ---------------------------------------------------------------------------------------------

uint64_t Table::recordLockOffset(uint32_t recno) const {
  // The lock stands for the record's place in the file: with a header of 97 and records of 19
  // bytes, record 3 locks base + 2 * 19 + 97 = base + 135. recno must be at least 1, as 0 - 1
  // would wrap. Another opener sees the lock only when it computes the same offset.
  if (m_driver == Driver::Cdx) return format::kFoxRecordBase + uint64_t(recno - 1) * m_recordLength + m_headerLength;
  // Independent of header and record length: record 3 locks base + 3.
  return format::kClipperRecordBase + recno;
}

uint64_t Table::fileLockStart() const {
  return m_driver == Driver::Cdx ? format::kFoxFileStart : format::kClipperFileStart;
}

uint64_t Table::fileLockLength() const {
  return m_driver == Driver::Cdx ? format::kFoxFileLength : format::kClipperFileLength;
}

// Tells whether the file lock already covers a record's byte. Unlocking such a byte on its own
// would open a hole in the file lock, so the callers treat it apart. The end of the range is
// outside.
bool Table::insideFileLock(uint64_t offset) const {
  return offset >= fileLockStart() && offset < fileLockStart() + fileLockLength();
}

Status Table::lockFile() {
  if (Status s = checkWritable(); !s) return s;
  if (m_options.exclusive) return Status::ok();
  // A repeated call takes no second lock but still refreshes count and record below.
  if (!m_fileLocked) {
    switch (m_file->tryLock(fileLockStart(), fileLockLength(), platform::LockKind::Write)) {
      case platform::LockResult::Acquired:
        break;
      case platform::LockResult::Busy:
        return Status::error(StatusKind::Locked, m_path.string(), "table is locked by another user");
      case platform::LockResult::Failed:
        return ioError(m_file->error());
    }
    // Set before the re-reading, which can fail: the lock is then still held, and unlock has to
    // know of it.
    m_fileLocked = true;
  }
  if (Status s = refreshCount(); !s) return s;
  // Another user may have changed the current record since it was read; a change made here stays.
  if (!m_eof && !m_dirty && !m_appended && m_recno <= m_diskCount) return load(m_recno);
  return Status::ok();
}

// Unlike unlock, this gives back the file lock alone and writes nothing; a record lock of this
// object survives it.
Status Table::releaseFileLock() {
  if (!m_fileLocked) return Status::ok();
  const uint64_t start = fileLockStart();
  const uint64_t end = start + fileLockLength();
  bool ok = true;
  if (m_lockedRecord && insideFileLock(recordLockOffset(m_lockedRecord))) {
    // Keep the byte of the record lock: OFD locks of one file merge, so unlocking the whole range would
    // drop it too.
    // A length of 0 would mean "to the end of all offsets".
    const uint64_t keep = recordLockOffset(m_lockedRecord);
    // Unlocks the parts before and after the kept byte. For the range 1000 to 1999 and keep 1500
    // these are 500 bytes from 1000 and 499 from 1501; at an edge the empty part is skipped.
    ok = (keep == start || m_file->unlock(start, keep - start)) && (keep + 1 == end || m_file->unlock(keep + 1, end - keep - 1));
  } else {
    ok = m_file->unlock(start, end - start);
  }
  m_fileLocked = false;
  if (!ok) return ioError(m_file->error());
  return Status::ok();
}

Status Table::lockRecord() {
  if (Status s = checkWritable(); !s) return s;
  if (m_eof) return Status::error(StatusKind::Invalid, m_path.string(), "no current record to lock");
  if (m_options.exclusive) return Status::ok();
  if (m_batching) return lockBatchRecord();
  if (m_lockedRecord != m_recno) {
    // The new byte is taken before the old one is given up, so a Busy answer leaves the former
    // record locked.
    if (Status s = tryLockRecordByte(m_recno); !s) return s;
    if (m_lockedRecord) {
      const uint64_t old = recordLockOffset(m_lockedRecord);
      // Under the file lock the old byte is part of it and stays locked until unlock.
      if (!(m_fileLocked && insideFileLock(old)) && !m_file->unlock(old, 1)) return ioError(m_file->error());
    }
    m_lockedRecord = m_recno;
  }
  if (Status s = refreshCount(); !s) return s;
  // The record may have changed between its reading and its locking. Pending changes are excluded,
  // as loading would overwrite them.
  if (!m_dirty && !m_appended && m_recno <= m_diskCount) return load(m_recno);
  return Status::ok();
}

// Tries once and does not touch m_lockedRecord or m_batchLocks; noting the lock is up to the
// caller.
Status Table::tryLockRecordByte(uint32_t recno) {
  switch (m_file->tryLock(recordLockOffset(recno), 1, platform::LockKind::Write)) {
    case platform::LockResult::Acquired:
      return Status::ok();
    case platform::LockResult::Busy:
      return Status::error(StatusKind::Locked, m_path.string(),
                           "record " + std::to_string(recno) + " is locked by another user");
    case platform::LockResult::Failed:
      break;
  }
  return ioError(m_file->error());
}

Status Table::lockBatchRecord() {
  // The file lock holds the bytes inside its range, and no one else can append while it is held: the count
  // stands. A record appended in this batch is known to no one else yet.
  if (m_lockedRecord != m_recno && m_recno <= m_diskCount && !insideFileLock(recordLockOffset(m_recno)) &&
      std::find(m_batchLocks.begin(), m_batchLocks.end(), m_recno) == m_batchLocks.end()) {
    if (Status s = tryLockRecordByte(m_recno); !s) return s;
    // Remembered because the lock must last until unlock has written the change; the search above
    // keeps a record from being listed twice.
    m_batchLocks.push_back(m_recno);
  }
  // Nothing is unlocked here, unlike in lockRecord, as changes to earlier records of the batch may
  // still wait in memory.
  m_lockedRecord = m_recno;
  if (!m_dirty && !m_appended && m_recno <= m_diskCount) return load(m_recno);
  return Status::ok();
}

void Table::dropBatch() {
  // Without the file lock the collected records could land on others' appends: what was not written is lost.
  m_batch.clear();
  m_unwritten.clear();
  if (m_memo) m_memo->forgetReplaced();  // the records on disk still name their old memos
  m_cacheCount = 0;
  // Takes back the appends that were not written. With 100 records on disk and 105 counted, the
  // count returns to 100, and a current record 103 becomes the end of file.
  m_count = m_diskCount;
  m_appended = false;
  if (m_recno > m_count) {
    setEof();
  } else if (!m_eof) {
    // Cleared so that the abandoned change is not written at the next move; load then brings back
    // the image on disk.
    m_dirty = false;
    load(m_recno);
  }
}

Status Table::beginBatch() {
  if (Status s = checkWritable(); !s) return s;
  if (m_options.exclusive || m_batching) return Status::ok();
  // What this object changed before belongs to no batch.
  if (Status s = flush(); !s) return s;
  if (Status s = lockFile(); !s) return s;
  // Set only once the lock is held, because lockBatchRecord counts on the file lock to keep others
  // from appending.
  m_batching = true;
  return Status::ok();
}

// Writes while the locks still keep others out, then releases every lock even when the write
// failed, and returns the first failure.
Status Table::unlock() {
  if (Status s = checkOpen(); !s) return s;
  Status status = flush();
  if (m_batching && !status) dropBatch();
  if (m_fileLocked) {
    // Frees the whole range without sparing a record lock inside it, as that one is released next
    // anyway.
    if (!m_file->unlock(fileLockStart(), fileLockLength()) && status) status = ioError(m_file->error());
    m_fileLocked = false;
  }
  if (m_lockedRecord) {
    if (!m_file->unlock(recordLockOffset(m_lockedRecord), 1) && status) status = ioError(m_file->error());
    m_lockedRecord = 0;
  }
  // Records locked outside the file lock's range during the batch; they were kept this long
  // because their changes were written only by the flush above.
  for (const uint32_t recno : m_batchLocks) {
    if (!m_file->unlock(recordLockOffset(recno), 1) && status) status = ioError(m_file->error());
  }
  m_batchLocks.clear();
  m_batching = false;
  return status;
}

Status Table::commit() {
  if (Status s = checkOpen(); !s) return s;
  // Success rather than an error, so callers can commit without asking how the table was opened.
  if (m_options.readOnly) return Status::ok();
  if (Status s = flush(); !s) return s;
  // Follows flush, which can still change index files; an exclusive table's orders keep their
  // "being changed" mark until this call.
  if (Status s = releaseOrders(); !s) return s;
  // A table only read through this object has nothing of its own to put on the disk.
  if (m_changed && !m_file->sync()) return ioError(m_file->error());
  // Asked for whatever m_changed says. m_changed itself stays set, since close needs it to update
  // the header date.
  if (m_memo) return m_memo->sync();
  return Status::ok();
}

}  // namespace dbf
