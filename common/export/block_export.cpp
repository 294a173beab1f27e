/*
 * Gathers fixed-length records in memory, writes them in larger pieces, and routes the run's mode
 * number to the matching writer method. A remainder below the piece size stays in memory, so flush
 * has to follow the last add. After one failed write both add and flush keep returning false.
 */
#include "common/export/block_export.h"

namespace common::exports {
namespace {

// One write per piece of this size rather than one per record.
constexpr std::size_t kWriteBytes = 64 * 1024;

}  // namespace

bool BlockRecords::add(std::string_view bytes, std::string_view title, bool withRecord) {
  if (m_failed) return false;
  if (bytes.size() != kBlockRecordBytes) {
    const std::string length = std::to_string(bytes.size());
    m_owner.information(std::string(title),
                        withRecord ? length + "\r\n" + platform::toUtf8(bytes, m_codePage) : length);
  }
  m_bytes += bytes;
  // 504 records of 130 bytes make 65520, still below 65536; the 505th brings 65650 and triggers
  // the write.
  return m_bytes.size() < kWriteBytes || flush();
}

bool BlockRecords::flush() {
  if (m_failed) return false;
  if (m_bytes.empty()) return true;
  m_failed = !BIN_W(m_owner, m_context, m_file, m_bytes, m_bytes.size(), m_ansiToOem, "");
  // Emptied after a failure too; m_failed, not the buffer, remembers that records were lost.
  m_bytes.clear();
  return !m_failed;
}

bool BlockExport::write(int mode, platform::RecordFile* file) {
  if (file == nullptr) return true;
  switch (mode) {
    case 1:
      return writePosition(*file);
    case 2:
      return writeBill(*file);
    case 3:
      return writeTimes(*file);
    case 4:
      return writeReferences(*file);
    case 5:
      return writeArticles(*file);
    default:
      return true;
  }
}

}  // namespace common::exports
