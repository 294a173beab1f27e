/*
 * Checks the length of each record before passing it to the pending bytes, which gather and write
 * them, and routes the run's mode number to the matching writer method.
 */
#include "common/export/formats/block_export.h"

namespace common::exports {

bool BlockRecords::add(std::string_view bytes, std::string_view title, bool withRecord) {
  // Asked first, so that after a failed write no further length boxes appear for records that can
  // no longer be written.
  if (m_pending.failed()) return false;
  if (bytes.size() != kBlockRecordBytes) {
    const std::string length = std::to_string(bytes.size());
    m_owner.information(std::string(title),
                        withRecord ? length + "\r\n" + platform::toUtf8(bytes, m_codePage) : length);
  }
  // A record of the wrong length is passed on unchanged, neither padded nor cut.
  return m_pending.add(bytes);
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
