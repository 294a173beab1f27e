// The bytes of a file for assertions ("<missing>" when it cannot be read), and a file written with given
// bytes.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/locked_rewrite.h"

namespace testing_support {

inline std::string fileText(const std::filesystem::path& path) {
  std::error_code error;
  return platform::readWholeFile(path, error).value_or("<missing>");
}

// Writes the bytes as the whole file, creating the folders above it.
inline void writeFileText(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

}  // namespace testing_support
