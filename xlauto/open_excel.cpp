/*
 * Hands out a new, empty sheet or null: the file name only decides which and is not stored in the
 * sheet, so the caller must give SaveAs a path itself.
 */
#include "xlauto/open_excel.h"

#include <filesystem>
#include <system_error>

namespace xlauto {

std::unique_ptr<VBA_Excel> OpenExcel(common::Prompter& owner, const std::string& fileName) {
  if (!fileName.empty()) {
    std::error_code error;
    if (std::filesystem::exists(fileName, error)) return nullptr;
    if (!owner.question("Microsoft-Excel", "die Datei\r\n" + fileName +
                                               "\r\nkonnte nicht gefunden werden.\r\n\r\nSoll diese Datei neu angelegt werden ?")) {
      return nullptr;
    }
  }
  return std::make_unique<VBA_Excel>();
}

bool IsExcelOpen() { return false; }

}  // namespace xlauto
