/*
 * Appends bill lines and reuses the first line's record bytes while the table and the four shared
 * texts stay the same. Each append must be followed by its put, because append decides how the
 * record starts and put reads that decision to know which fields are left to write.
 */
#include "common/import/catalogue/bill_lines.h"

#include <bit>

namespace common::import {

bool BillLines::keeps(const dbf::Table& table, const Shared& shared) const {
  if (m_table != &table) return false;
  for (std::size_t i = 0; i < shared.size(); ++i) {
    if (m_shared[i] != shared[i]) return false;
  }
  return true;
}

dbf::Status BillLines::append(dbf::Table& table, const Shared& shared, const Line& line) {
  m_fromImage = keeps(table, shared);
  if (!m_fromImage) {
    // Drops the old images before the new record is filled, so a put that fails half-way leaves
    // none to reuse.
    m_table = nullptr;
    return table.appendBlank();
  }
  // Comparing bits keeps 0.0 and -0.0 apart, which == would treat as equal.
  m_quantityKept = m_quantityWritten && std::bit_cast<uint64_t>(line.quantity) == m_quantityBits;
  return table.appendRecord(m_quantityKept ? m_image : m_imageWithoutQuantity);
}

dbf::Status BillLines::put(dbf::Table& table, const FieldNumbers<kBillFields.size()>& fields, const Shared& shared,
                           const Line& line, dbf::Status& quantity) {
  if (m_fromImage) {
    dbf::Status status = line.kind == m_kind ? table.putString(fields[5], line.article)
                                             : table.putStrings({{fields[4], line.kind}, {fields[5], line.article}});
    // quantity is set only when the texts were written; after a failed status it must not be read.
    if (status) quantity = m_quantityKept ? dbf::Status::ok() : table.putNumber(fields[6], line.quantity);
    return status;
  }
  dbf::Status status = table.putStrings({{fields[0], shared[0]},
                                         {fields[1], shared[1]},
                                         {fields[2], shared[2]},
                                         {fields[3], shared[3]},
                                         {fields[4], line.kind},
                                         {fields[5], line.article}});
  if (!status) return status;
  // Read between the texts and the quantity, so a later line with another quantity starts from a
  // record without one.
  const bool kept = table.readRecord(table.recno(), m_imageWithoutQuantity).isOk();
  quantity = table.putNumber(fields[6], line.quantity);
  // A failed read does not fail the line: m_table stays null and the next line is written in full.
  if (!kept || !table.readRecord(table.recno(), m_image)) return status;
  m_table = &table;
  for (std::size_t i = 0; i < shared.size(); ++i) m_shared[i] = shared[i];
  m_kind = line.kind;
  m_quantityBits = std::bit_cast<uint64_t>(line.quantity);
  m_quantityWritten = quantity.isOk();
  return status;
}

}  // namespace common::import
