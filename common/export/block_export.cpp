#include "common/export/block_export.h"

#include <string>

namespace common::exports {

bool writeBlockRecord(Prompter& owner, Context& context, platform::RecordFile& file, std::string_view bytes,
                      platform::CodePage codePage, bool ansiToOem, std::string_view title, bool withRecord) {
  if (bytes.size() != kBlockRecordBytes) {
    const std::string length = std::to_string(bytes.size());
    owner.information(std::string(title), withRecord ? length + "\r\n" + platform::toUtf8(bytes, codePage) : length);
  }
  return BIN_W(owner, context, file, bytes, bytes.size(), ansiToOem, "");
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
