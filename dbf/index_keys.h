// The keys of a table for an index build: read in record order and handed on one after the other while they
// ascend (a table written in key order needs no sort and no room for its keys), or collected and sorted.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dbf/index_file.h"
#include "dbf/key_expression.h"

namespace dbf {

// Index entries in ascending (key, record number) order, one after the other.
class KeySequence {
 public:
  virtual ~KeySequence() = default;
  // The next entry; false at the end and on a failure (status()). key stays valid until the next call.
  virtual bool next(std::string_view& key, uint32_t& recno) = 0;
  virtual const Status& status() const = 0;
};

// Reads the keys of a table's records in record order, calling progress every ceil(n / 100) records (but
// not again for the records up to reported, told already by an earlier reader of the same build).
class TableKeyReader {
 public:
  TableKeyReader(const RecordSource& table, const KeyExpression& key, const BuildProgress& progress,
                 const std::string& file, uint32_t reported);
  uint32_t total() const { return m_total; }
  // Writes the key of the next record to out (the key's length) with its record number; false at the end and
  // on a failure: the table's when a record cannot be read, Invalid when progress answers false ("stopped").
  bool next(char* out, uint32_t& recno) {
    if (m_next == m_first + m_count || m_next == m_nextReport) return nextAfterPause(out, recno);
    recno = m_next++;
    m_key.keyInto(std::string_view(m_images).substr(std::size_t{recno - m_first} * m_recordLength, m_recordLength),
                  out);
    return true;
  }
  const Status& status() const { return m_status; }
  // The last record number given to progress.
  uint32_t reported() const { return m_reported; }

 private:
  const RecordSource& m_table;
  const KeyExpression& m_key;
  const BuildProgress& m_progress;
  const std::string& m_file;
  const uint32_t m_total;
  const uint32_t m_step;
  uint32_t m_reported;
  uint32_t m_nextReport;  // the next record number to tell progress of, 0 for none
  // next() for a record that needs a read first, or a call of progress after it, or at the end.
  bool nextAfterPause(char* out, uint32_t& recno);
  std::string m_images;  // records m_first .. m_first + m_count - 1
  std::size_t m_recordLength = 0;
  uint32_t m_first = 1;
  uint32_t m_count = 0;
  uint32_t m_next = 1;
  Status m_status;
};

// The keys of a table in record order while each is not below the one before; a key that is ends the
// sequence with outOfOrder() true (and an Invalid status): the keys must then be sorted (collectSortedKeys).
class RecordOrderKeys final : public KeySequence {
 public:
  RecordOrderKeys(const RecordSource& table, const KeyExpression& key, const BuildProgress& progress,
                  const std::string& file);
  bool next(std::string_view& key, uint32_t& recno) override;
  const Status& status() const override { return m_status; }
  uint32_t total() const { return m_reader.total(); }
  bool outOfOrder() const { return m_outOfOrder; }
  uint32_t reported() const { return m_reader.reported(); }

 private:
  TableKeyReader m_reader;
  std::string m_keys;  // two keys: the one handed out last and the one read next, taking turns
  std::size_t m_current = 0;
  bool m_outOfOrder = false;
  Status m_status;
};

// The keys of a table in index order: flat holds record r's key at (r - 1) * keyLength, order the record
// numbers - 1 in ascending (key, record number) order. As a sequence it hands them out from the first.
class SortedKeys final : public KeySequence {
 public:
  std::unique_ptr<char[]> flat;
  std::size_t keyLength = 0;
  std::vector<uint32_t> order;

  std::size_t size() const { return order.size(); }
  std::string_view key(std::size_t i) const {
    return std::string_view(flat.get() + std::size_t{order[i]} * keyLength, keyLength);
  }
  uint32_t recno(std::size_t i) const { return order[i] + 1; }

  bool next(std::string_view& key, uint32_t& recno) override;
  const Status& status() const override { return m_status; }

 private:
  std::size_t m_next = 0;
  Status m_status;
};

// Reads every record of table through key (progress as TableKeyReader's) and sorts the keys.
Status collectSortedKeys(const RecordSource& table, const KeyExpression& key, const BuildProgress& progress,
                         const std::string& file, uint32_t reported, SortedKeys& out);

}  // namespace dbf
