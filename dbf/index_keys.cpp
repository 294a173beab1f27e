/*
 * Turns a table's records into index entries in ascending key order, with or without a sort.
 * TableKeyReader buffers runs of record images and builds keys from them: its inline next() serves
 * the plain case, while nextAfterPause() handles reads, progress calls and the end.
 * RecordOrderKeys compares neighbouring keys from such a reader and gives up at the first descent.
 * collectSortedKeys instead gathers all keys in one flat array and sorts small items that point
 * into it, leaving an order for SortedKeys::next() to walk. Failures end a sequence with false, so
 * status() tells them from a normal end.
 */
#include "dbf/index_keys.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace dbf {
namespace {

constexpr uint32_t kChunk = 1024;  // records read at once

}  // namespace

// Keeps references to table, key, progress and file, so these must outlive the reader. The step is
// rounded up: 250 records give 3, and progress is due at 3, 6 and so on up to 249.
TableKeyReader::TableKeyReader(const RecordSource& table, const KeyExpression& key, const BuildProgress& progress,
                               const std::string& file, uint32_t reported)
    : m_table(table),
      m_key(key),
      m_progress(progress),
      m_file(file),
      m_total(table.recordCount()),
      m_step((m_total + 99) / 100),
      m_reported(reported),
      m_nextReport(m_step) {}

bool TableKeyReader::nextAfterPause(char* out, uint32_t& recno) {
  if (m_next > m_total || !m_status) return false;
  if (m_next == m_first + m_count) {
    m_first = m_next;
    // The last run is cut to what remains: 2500 records are read as 1024, 1024 and 452.
    m_count = std::min(kChunk, m_total - m_first + 1);
    m_status = m_table.readRecords(m_first, m_count, m_images);
    if (!m_status) {
      m_count = 0;  // every later call comes here and ends
      return false;
    }
    m_recordLength = m_images.size() / m_count;
  }
  recno = m_next++;
  m_key.keyInto(std::string_view(m_images).substr(std::size_t{recno - m_first} * m_recordLength, m_recordLength),
                out);
  if (recno == m_nextReport) {
    m_nextReport = recno + m_step <= m_total ? recno + m_step : 0;
    if (recno > m_reported && m_progress) {
      m_reported = recno;
      if (!m_progress(recno, m_total)) {
        m_status = Status::error(StatusKind::Invalid, m_file, "index build stopped");
        m_nextReport = m_next;  // every later call comes here and ends
        return false;
      }
    }
  }
  return true;
}

RecordOrderKeys::RecordOrderKeys(const RecordSource& table, const KeyExpression& key, const BuildProgress& progress,
                                 const std::string& file)
    : m_reader(table, key, progress, file, 0), m_keys(2 * key.length(), '\0') {}

bool RecordOrderKeys::next(std::string_view& key, uint32_t& recno) {
  // The new key goes into the slot not handed out last, so both can be compared; the slots swap
  // roles only once the order is confirmed.
  const std::size_t length = m_keys.size() / 2;
  char* previous = m_keys.data() + m_current * length;
  char* read = m_keys.data() + (1 - m_current) * length;
  if (!m_reader.next(read, recno)) {
    m_status = m_reader.status();
    return false;
  }
  // Equal keys follow in record order, which is their order in the index.
  if (recno > 1 && std::memcmp(read, previous, length) < 0) {
    m_outOfOrder = true;
    m_status = Status::error(StatusKind::Invalid, "", "keys out of order");
    return false;
  }
  m_current = 1 - m_current;
  key = std::string_view(read, length);
  return true;
}

bool SortedKeys::next(std::string_view& k, uint32_t& r) {
  if (m_next == size()) return false;
  k = key(m_next);
  r = recno(m_next++);
  return true;
}

Status collectSortedKeys(const RecordSource& table, const KeyExpression& key, const BuildProgress& progress,
                         const std::string& file, uint32_t reported, SortedKeys& out) {
  TableKeyReader reader(table, key, progress, file, reported);
  const uint32_t total = reader.total();
  const std::size_t keyLength = key.length();
  out.keyLength = keyLength;
  out.flat = std::make_unique_for_overwrite<char[]>(std::size_t{total} * keyLength);  // every key is written below
  uint32_t recno = 0;
  // The reader writes straight into the array, so the loop needs no body.
  for (char* at = out.flat.get(); reader.next(at, recno); at += keyLength) {
  }
  if (!reader.status()) return reader.status();

  // The first 16 bytes of each key as two numbers, so that most comparisons need no memcmp.
  struct Item {
    uint64_t high;
    uint64_t low;
    uint32_t index;
  };
  std::vector<Item> items(total);
  const std::size_t prefixLength = std::min<std::size_t>(16, keyLength);
  const char* flat = out.flat.get();
  for (uint32_t i = 0; i < total; ++i) {
    const char* k = flat + std::size_t{i} * keyLength;
    // A key shorter than 16 bytes is filled up with zeros at the low end: "AB" gives high
    // 0x4142000000000000 and low 0. All keys have the same length, so the filling cannot change
    // their order.
    uint64_t p[2] = {0, 0};
    if (prefixLength == 16) {
      // Big-endian numbers compare as the bytes do.
      std::memcpy(p, k, 16);
      if constexpr (std::endian::native == std::endian::little) {
        p[0] = __builtin_bswap64(p[0]);
        p[1] = __builtin_bswap64(p[1]);
      }
    } else {
      const auto* bytes = reinterpret_cast<const unsigned char*>(k);
      for (std::size_t b = 0; b < 16; ++b) p[b / 8] = (p[b / 8] << 8) | (b < prefixLength ? bytes[b] : 0);
    }
    items[i] = {p[0], p[1], i};
  }
  const std::size_t restLength = keyLength - prefixLength;
  const auto less = [&](const Item& a, const Item& b) {
    if (a.high != b.high) return a.high < b.high;
    if (a.low != b.low) return a.low < b.low;
    if (restLength) {
      int c = std::memcmp(flat + std::size_t{a.index} * keyLength + prefixLength,
                          flat + std::size_t{b.index} * keyLength + prefixLength, restLength);
      if (c != 0) return c < 0;
    }
    // std::sort is not stable, so equal keys need this to come out in record order.
    return a.index < b.index;
  };
  std::sort(items.begin(), items.end(), less);
  out.order.resize(total);
  for (uint32_t i = 0; i < total; ++i) out.order[i] = items[i].index;
  return Status::ok();
}

}  // namespace dbf
