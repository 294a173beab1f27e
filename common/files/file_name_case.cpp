/*
 * Looks for the exact spelling before listing the folder, so only a miss costs a scan; where the
 * folder cannot be opened nothing matches and path comes back unchanged.
 */
#include "common/files/file_name_case.h"

#include "platform/ini_document.h"

namespace common {

std::filesystem::path findFileNoCase(const std::filesystem::path& path) {
  std::error_code error;
  if (std::filesystem::exists(path, error) || !path.has_filename()) return path;
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (platform::IniDocument::sameName(entry.path().filename().string(), path.filename().string())) {
      return entry.path();
    }
  }
  return path;
}

}  // namespace common
