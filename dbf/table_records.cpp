// Reading, writing and appending records of a Table: the current record buffer, the read-ahead cache and
// the batch of appended records.
#include <errno.h>

#include <algorithm>

#include "dbf/dbf_format.h"
#include "dbf/memo_file.h"
#include "dbf/table.h"
#include "platform/file_handle.h"

namespace dbf {

namespace {

// Read-ahead moves about this many bytes per system call.
constexpr std::size_t kChunkBytes = 64 * 1024;
// Collected appends are written in batches of about this size: the system takes big writes at less cost a byte.
constexpr std::size_t kAppendBytes = 1 << 20;
// An exclusive table writes its collected record changes when they reach about this size.
constexpr std::size_t kUnwrittenBytes = 1 << 20;

// The collected change of record recno, nullptr for none.
const std::string* unwrittenImage(const std::map<uint32_t, std::string>& unwritten, uint32_t recno) {
  // Most reads are of records after the last collected change.
  if (unwritten.empty() || recno > unwritten.rbegin()->first) return nullptr;
  const auto it = unwritten.find(recno);
  return it == unwritten.end() ? nullptr : &it->second;
}

}  // namespace

Status Table::readImage(uint32_t recno, std::string& image, bool useCache) {
  // Collected appends and changes of an exclusive table come from memory.
  if (recno > m_diskCount && !m_batch.empty()) {
    const std::size_t at = std::size_t(recno - m_diskCount - 1) * m_recordLength;
    if (at + m_recordLength > m_batch.size()) return corrupt("record " + std::to_string(recno) + " missing");
    image.assign(m_batch, at, m_recordLength);
    return Status::ok();
  }
  if (const std::string* changed = unwrittenImage(m_unwritten, recno)) {
    image = *changed;
    return Status::ok();
  }
  if (useCache && recno <= m_diskCount && m_readScopes > 0) {
    // Inside a read scope the view of the file serves better than a read-ahead copy.
    image.resize(m_recordLength);
    if (readFromView(recordOffset(recno), image.data(), image.size())) return Status::ok();
  }
  if (useCache && recno <= m_diskCount) {
    if (recno < m_cacheFirst || recno >= m_cacheFirst + m_cacheCount) {
      const uint32_t perChunk = static_cast<uint32_t>(std::max<std::size_t>(1, kChunkBytes / m_recordLength));
      // Reading backwards, the chunk ends at recno; else it begins there.
      const bool backwards = m_cacheCount > 0 && recno < m_cacheFirst;
      const uint32_t first = backwards && recno > perChunk ? recno - perChunk + 1 : backwards ? 1 : recno;
      const uint32_t count = std::min(perChunk, m_diskCount - first + 1);
      m_cache.resize(std::size_t(count) * m_recordLength);
      m_cacheCount = 0;
      if (!m_file->readExact(recordOffset(first), m_cache.data(), m_cache.size())) {
        if (m_file->error() != 0) return ioError(m_file->error());
        return corrupt("record " + std::to_string(first) + " cut off");
      }
      m_cacheFirst = first;
      m_cacheCount = count;
    }
    image.assign(m_cache, std::size_t(recno - m_cacheFirst) * m_recordLength, m_recordLength);
    return Status::ok();
  }
  image.resize(m_recordLength);
  if (readFromView(recordOffset(recno), image.data(), image.size())) return Status::ok();
  if (!m_file->readExact(recordOffset(recno), image.data(), image.size())) {
    if (m_file->error() != 0) return ioError(m_file->error());
    return corrupt("record " + std::to_string(recno) + " cut off");
  }
  return Status::ok();
}

uint32_t Table::maxRecords() const {
  return m_versionByte == format::kFoxBase ? 0xFFFF : UINT32_MAX;  // dBASE II counts in 16 bits
}

Status Table::tableFull() const {
  return Status::error(StatusKind::Invalid, m_path.string(),
                       "table full: " + std::to_string(maxRecords()) + " records at most");
}

Status Table::load(uint32_t recno, bool useCache) {
  if (Status s = readImage(recno, m_image, useCache); !s) return s;
  m_diskImage = m_image;
  m_recno = recno;
  m_eof = false;
  m_dirty = false;
  return Status::ok();
}

void Table::setEof() {
  m_recno = m_count + 1;
  m_eof = true;
  m_image.assign(m_recordLength, ' ');  // blankRecord() in the buffers they have
  m_diskImage.assign(m_image);
  m_dirty = false;
  m_orderPositioned = false;
}

Status Table::readRecord(uint32_t recno, std::string& image) const {
  if (Status s = checkOpen(); !s) return s;
  if (recno == 0 || recno > m_count) {
    return Status::error(StatusKind::Invalid, m_path.string(), "no record " + std::to_string(recno));
  }
  if (recno == m_recno && !m_eof && (m_dirty || m_appended)) {
    image = m_image;
    return Status::ok();
  }
  if (recno > m_diskCount) {
    image.assign(m_batch, std::size_t(recno - m_diskCount - 1) * m_recordLength, m_recordLength);
    return Status::ok();
  }
  if (const std::string* changed = unwrittenImage(m_unwritten, recno)) {
    image = *changed;
    return Status::ok();
  }
  image.resize(m_recordLength);
  if (readFromView(recordOffset(recno), image.data(), image.size())) return Status::ok();
  if (!m_file->readExact(recordOffset(recno), image.data(), image.size())) {
    if (m_file->error() != 0) return ioError(m_file->error());
    return corrupt("record " + std::to_string(recno) + " cut off");
  }
  return Status::ok();
}

Status Table::readRecords(uint32_t first, uint32_t count, std::string& images) const {
  if (Status s = checkOpen(); !s) return s;
  if (first == 0 || count > m_count || first - 1 > m_count - count) {
    return Status::error(StatusKind::Invalid, m_path.string(), "no records " + std::to_string(first) + " to " +
                                                                   std::to_string(uint64_t{first} + count - 1));
  }
  images.resize(std::size_t(count) * m_recordLength);
  const uint32_t onDisk = first <= m_diskCount ? std::min(count, m_diskCount - first + 1) : 0;
  if (onDisk > 0 && !readFromView(recordOffset(first), images.data(), std::size_t(onDisk) * m_recordLength) &&
      !m_file->readExact(recordOffset(first), images.data(), std::size_t(onDisk) * m_recordLength)) {
    if (m_file->error() != 0) return ioError(m_file->error());
    return corrupt("record " + std::to_string(first + onDisk - 1) + " cut off");
  }
  // Changes and appended records not yet written come from memory, as in readRecord.
  for (auto it = m_unwritten.lower_bound(first); it != m_unwritten.end() && it->first - first < count; ++it) {
    it->second.copy(images.data() + std::size_t(it->first - first) * m_recordLength, m_recordLength);
  }
  const bool currentInMemory = !m_eof && (m_dirty || m_appended);
  for (uint32_t r = first; r - first < count; ++r) {
    char* slot = images.data() + std::size_t(r - first) * m_recordLength;
    if (currentInMemory && r == m_recno) {
      m_image.copy(slot, m_recordLength);
    } else if (r > m_diskCount) {
      const std::size_t at = std::size_t(r - m_diskCount - 1) * m_recordLength;
      if (at + m_recordLength > m_batch.size()) return corrupt("record " + std::to_string(r) + " missing");
      m_batch.copy(slot, m_recordLength, at);
    }
  }
  return Status::ok();
}

Status Table::flushCurrent() {
  if (m_appended) {
    m_diskImage = m_image;
    return collectAppended();
  }
  if (!m_dirty) return Status::ok();
  if (m_batching && m_recno > m_diskCount) {
    // A record appended in this batch: its orders learn of it when it is written.
    m_batch.replace(std::size_t(m_recno - m_diskCount - 1) * m_recordLength, m_recordLength, m_image);
    m_dirty = false;
    m_diskImage = m_image;
    return Status::ok();
  }
  // A shared table's write that fails gives the change up, so that no later write puts it on disk without
  // the record's lock; the caller has the error. A record still blank on disk, as appendBlank left it for
  // the change, is deleted: a blank record would be taken for data.
  const auto refused = [this](Status status) {
    if (status || m_options.exclusive || m_batching) return status;
    const char deleted = format::kDeleted;
    if (m_diskImage == blankRecord() && m_file->writeAt(recordOffset(m_recno), std::string_view(&deleted, 1))) {
      m_diskImage[0] = deleted;
    }
    m_image = m_diskImage;
    m_dirty = false;
    m_cacheCount = 0;
    if (m_memo) m_memo->forgetReplaced();
    return status;
  };
  bool keysChange = false;
  for (auto& order : m_orders) keysChange = keysChange || !order->sameKey(m_diskImage, m_image);
  if (keysChange) {
    if (Status s = beginOrderChanges(); !s) return refused(s);
  }
  const bool collect = m_options.exclusive || (m_batching && !keysChange);
  Status status;
  if (m_options.exclusive && m_recno > m_diskCount) {
    m_batch.replace(std::size_t(m_recno - m_diskCount - 1) * m_recordLength, m_recordLength, m_image);
  } else if (collect) {
    // Records are mostly changed in ascending order: the hint puts those at the end without a search.
    m_unwritten.insert_or_assign(m_unwritten.end(), m_recno, m_image);
  } else {
    // Others may read meanwhile: the new keys go in before the record and the old ones out after it, so a
    // reader finds the record by its key whichever image it sees. Memos before the record that points to them.
    for (auto& order : m_orders) {
      if (status && !order->sameKey(m_diskImage, m_image)) status = order->keyAdded(m_recno, m_image);
    }
    if (status && m_memo) status = m_memo->flushPending();
    if (status && !m_file->writeAt(recordOffset(m_recno), m_image)) status = ioError(m_file->error());
    if (status) m_unwritten.erase(m_recno);  // a batch's earlier change of it is older
    if (status && m_memo) m_memo->recordsWritten(m_recno, 1);
    for (auto& order : m_orders) {
      if (status && !order->sameKey(m_diskImage, m_image)) status = order->keyRemoved(m_recno, m_diskImage);
    }
  }
  if (status) {
    m_dirty = false;
    m_changed = true;
    if (!collect) m_cacheCount = 0;  // collected changes are read from m_unwritten
    m_orderPositioned = false;
    // Orders of collected changes learn now of those that move a key.
    for (auto& order : m_orders) {
      if (status && keysChange && collect) status = order->recordChanged(m_recno, m_diskImage, m_image);
    }
    m_diskImage = m_image;
  }
  return refused(keysChange ? endOrderChanges(status) : status);
}

Status Table::collectAppended() {
  if (m_batch.empty()) m_batch.reserve(kAppendBytes + m_recordLength);
  m_batch += m_image;
  m_appended = false;
  m_dirty = false;
  if (!m_options.exclusive || m_orders.empty()) return Status::ok();
  // An exclusive table's orders learn of the record now, so that seeks find it before it is written.
  if (Status s = beginOrderChanges(); !s) return s;
  Status status;
  for (auto& order : m_orders) {
    if (status) status = order->recordAppended(m_recno, m_image);
  }
  return endOrderChanges(status);
}

Status Table::beginOrderChanges() {
  if (m_holdingOrders) return Status::ok();
  for (std::size_t i = 0; i < m_orders.size(); ++i) {
    if (Status s = m_orders[i]->beginChanges(); !s) {
      while (i-- > 0) m_orders[i]->endChanges(true);
      return s;
    }
  }
  // No one else can open an exclusive table: its orders stay begun, so a run of changes takes their locks and
  // writes their pages once.
  m_holdingOrders = m_options.exclusive && !m_orders.empty();
  return Status::ok();
}

Status Table::endOrderChanges(Status status) {
  if (m_holdingOrders && status) return status;
  m_holdingOrders = false;
  const bool complete = status.isOk();
  for (auto& order : m_orders) {
    Status s = order->endChanges(complete);
    if (status && !s) status = s;
  }
  return status;
}

Status Table::releaseOrders() {
  if (!m_holdingOrders) return Status::ok();
  m_holdingOrders = false;
  Status status;
  for (auto& order : m_orders) {
    Status s = order->endChanges(true);
    if (status && !s) status = s;
  }
  return status;
}

Status Table::flushBatch() {
  if (m_batch.empty()) return Status::ok();
  const auto records = static_cast<uint32_t>(m_batch.size() / m_recordLength);
  const uint32_t first = m_diskCount + 1;
  if (m_memo) {
    if (Status s = m_memo->flushPending(); !s) return s;
  }
  // An exclusive table told its orders of the records already (flushCurrent).
  const bool tell = !m_options.exclusive;
  if (Status s = beginOrderChanges(); !s) return s;
  // The memos, the records and the end mark first, then their keys, then the count that covers them: a reader
  // that sees a record finds its keys (an order skips the keys of records not counted yet).
  m_batch += format::kEndOfFile;
  const bool written = m_file->writeAt(recordOffset(first), m_batch);
  m_batch.pop_back();
  if (!written) return endOrderChanges(ioError(m_file->error()));
  Status status;
  for (uint32_t i = 0; tell && i < records && status; ++i) {
    const std::string_view image(m_batch.data() + std::size_t(i) * m_recordLength, m_recordLength);
    for (auto& order : m_orders) {
      if (status) status = order->recordAppended(first + i, image);
    }
  }
  if (status) status = writeDateAndCount(m_diskCount + records);
  if (!status) return endOrderChanges(status);
  if (m_memo) m_memo->recordsWritten(first, records);
  m_diskCount += records;
  m_changed = true;
  m_zapped = false;
  m_orderPositioned = false;
  m_batch.clear();  // keeps its buffer for the next appends
  return endOrderChanges(status);
}

Status Table::flush() {
  if (!m_file || m_options.readOnly) return Status::ok();
  if (Status s = flushCurrent(); !s) return s;
  if (Status s = writeUnwritten(); !s) return s;
  return flushBatch();
}

Status Table::settle() {
  if (!m_file || m_options.readOnly) return Status::ok();
  if (Status s = flushCurrent(); !s) return s;
  if (!m_options.exclusive && !m_batching) return flushBatch();
  if (m_unwritten.size() * m_recordLength >= kUnwrittenBytes) {
    if (Status s = writeUnwritten(); !s) return s;
  }
  return m_batch.size() >= kAppendBytes ? flushBatch() : Status::ok();
}

Status Table::writeUnwritten() {
  if (m_unwritten.empty()) return Status::ok();
  // An exclusive table's file holds every record counted on disk, unless another program cut it: then the
  // rewritten records would land beyond its end, or (inside the last page of the mapping) be lost.
  const auto cutShort = [this]() -> Status {
    if (!m_options.exclusive) return Status::ok();
    const int64_t size = m_file->size();
    if (size < 0) return ioError(m_file->error());
    return static_cast<uint64_t>(size) < recordOffset(m_diskCount + 1) ? ioError(EIO) : Status::ok();
  };
  if (Status s = cutShort(); !s) return s;
  if (m_memo) {
    if (Status s = m_memo->flushPending(); !s) return s;
  }
  // Records next to each other in one write.
  std::string run;
  run.reserve(m_unwritten.size() * m_recordLength);
  uint32_t first = 0;
  for (auto it = m_unwritten.begin(); it != m_unwritten.end(); ++it) {
    if (run.empty()) first = it->first;
    run += it->second;
    const auto next = std::next(it);
    if (next != m_unwritten.end() && next->first == it->first + 1) continue;
    // An exclusive table's changes go through the mapped file: a system call per scattered record costs more
    // than the record.
    const bool written = m_options.exclusive ? m_file->writeMapped(recordOffset(first), run)
                                             : m_file->writeAt(recordOffset(first), run);
    if (!written) return ioError(m_file->error());
    if (m_memo) m_memo->recordsWritten(first, static_cast<uint32_t>(run.size() / m_recordLength));
    run.clear();
  }
  if (Status s = cutShort(); !s) return s;
  m_unwritten.clear();
  m_cacheCount = 0;
  return Status::ok();
}

Status Table::writeAppendedRecord(const std::string& image) {
  // Under the file lock: the count was just re-read, so record m_diskCount + 1 is free.
  const uint32_t recno = m_diskCount + 1;
  if (m_diskCount >= maxRecords()) return tableFull();
  std::string bytes = image;
  bytes += format::kEndOfFile;
  if (Status s = beginOrderChanges(); !s) return s;
  if (!m_file->writeAt(recordOffset(recno), bytes)) return endOrderChanges(ioError(m_file->error()));
  // The keys before the count, as in flushBatch.
  Status status;
  for (auto& order : m_orders) {
    if (status) status = order->recordAppended(recno, image);
  }
  if (status) status = writeDateAndCount(recno);
  if (!status) return endOrderChanges(status);
  m_diskCount = recno;
  m_count = std::max(m_count, recno);
  m_changed = true;
  return endOrderChanges(status);
}

Status Table::appendBlank() {
  if (Status s = checkWritable(); !s) return s;
  if (m_count >= maxRecords()) return tableFull();
  m_cacheCount = 0;
  m_orderPositioned = false;
  if (m_options.exclusive || m_fileLocked) {
    // Collect appends and write them in batches. An appended record before leaves the buffer without the copy
    // of its disk image, unless a failure leaves it current; the new one needs none until it is collected.
    if (m_appended) {
      if (Status s = collectAppended(); !s) {
        m_diskImage = m_image;
        return s;
      }
    } else if (Status s = flushCurrent(); !s) {
      return s;
    }
    if (m_batch.size() >= kAppendBytes) {
      if (Status s = flushBatch(); !s) return s;
    }
    m_count = m_diskCount + static_cast<uint32_t>(m_batch.size() / m_recordLength) + 1;
    m_recno = m_count;
    m_image.assign(m_recordLength, ' ');  // blankRecord() in the buffer it has
    m_appended = true;
    m_dirty = false;
    m_eof = m_bof = false;
    return Status::ok();
  }

  if (Status s = flush(); !s) return s;
  if (Status s = lockFile(); !s) return s;
  const std::string blank = blankRecord();
  Status status = writeAppendedRecord(blank);
  if (Status s = releaseFileLock(); status && !s) status = s;
  if (!status) return status;
  m_recno = m_diskCount;
  m_image = blank;
  m_diskImage = blank;
  m_dirty = false;
  m_eof = m_bof = false;
  return Status::ok();
}

Status Table::appendRecord(std::string_view image) {
  if (image.size() != m_recordLength) {
    return Status::error(StatusKind::Invalid, m_path.string(), "record image of " + std::to_string(image.size()) +
                                                                   " bytes for records of " +
                                                                   std::to_string(m_recordLength));
  }
  if (Status s = appendBlank(); !s) return s;
  if (m_image != image) {
    m_image.assign(image);
    m_dirty = true;
  }
  return Status::ok();
}

Status Table::deleteRecord() {
  if (Status s = checkWritable(); !s) return s;
  if (m_eof) return Status::error(StatusKind::Invalid, m_path.string(), "no current record to delete");
  if (m_image[0] != format::kDeleted) {
    m_image[0] = format::kDeleted;
    m_dirty = true;
  }
  return Status::ok();
}

Status Table::recall() {
  if (Status s = checkWritable(); !s) return s;
  if (m_eof) return Status::error(StatusKind::Invalid, m_path.string(), "no current record to recall");
  if (m_image[0] != format::kActive) {
    m_image[0] = format::kActive;
    m_dirty = true;
  }
  return Status::ok();
}

bool Table::deleted() const { return !m_eof && !m_image.empty() && m_image[0] == format::kDeleted; }

}  // namespace dbf
