// Writes a DocxDocument as a Word package (.docx, a ZIP archive of its parts, deflated); the format is
// described in common/office/docx_format.md. Any thread; two writers must not write the same file at once.
#pragma once

#include <filesystem>
#include <string>

#include "common/office/docx_document.h"

namespace common {

class DocxWriter {
 public:
  // Writes the document to file, replacing an old file. The archive is written to a temporary file beside
  // it and renamed at the end, so a failed write leaves the old file whole. False with the reason in
  // error (German) on failure.
  static bool write(const DocxDocument& document, const std::filesystem::path& file, std::string& error);
};

}  // namespace common
