// Reads a Word package (.docx or .dotx, a ZIP archive) into a DocxDocument; the format is described in
// common/office/docx_format.md. The file comes from outside (a template in the program folder), so the
// archive is read with limits and every failure is a reason, never a crash. Any thread; no shared state.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "common/office/docx_document.h"

namespace common {

class DocxReader {
 public:
  // The document of the file. Nothing, with the reason in error (German), when the file cannot be read,
  // is no ZIP archive, holds an encrypted entry, breaks the limits of docx_format.h, or is no Word document.
  static std::optional<DocxDocument> read(const std::filesystem::path& file, std::string& error);
  // The same for the bytes of a file.
  static std::optional<DocxDocument> readBytes(std::string_view bytes, std::string& error);
};

}  // namespace common
