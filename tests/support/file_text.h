// The bytes of a file for assertions; "<missing>" when it cannot be read.
#pragma once

#include <filesystem>
#include <string>

#include "platform/locked_rewrite.h"

namespace testing_support {

inline std::string fileText(const std::filesystem::path& path) {
  std::error_code error;
  return platform::readWholeFile(path, error).value_or("<missing>");
}

}  // namespace testing_support
