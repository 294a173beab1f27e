/*
 * Turns mkdtemp's unique new folder into an owned path whose whole tree goes with the object.
 */
#include "tests/support/temp_dir.h"

#include <stdlib.h>

#include <string>
#include <system_error>

namespace testing_support {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "qor-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::filesystem::filesystem_error("mkdtemp", std::error_code(errno, std::generic_category()));
  m_path = pattern;
}

TempDir::~TempDir() {
  // With an error_code, remove_all reports failure instead of throwing.
  std::error_code ignored;
  std::filesystem::remove_all(m_path, ignored);
}

}  // namespace testing_support
