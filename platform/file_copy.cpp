#include "platform/file_copy.h"

#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace platform {

bool copyFileReplacing(const std::filesystem::path& source, const std::filesystem::path& target,
                       std::error_code& error) {
  namespace fs = std::filesystem;
  error.clear();
  if (fs::equivalent(source, target, error)) {
    error = std::make_error_code(std::errc::invalid_argument);
    return false;
  }
  const fs::file_status state = fs::status(source, error);
  if (!fs::exists(state)) {
    error = std::make_error_code(std::errc::no_such_file_or_directory);
    return false;
  }
  if (!fs::is_regular_file(state)) {
    error = std::make_error_code(std::errc::invalid_argument);
    return false;
  }

  std::string pattern = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
  const int fd = mkstemp(pattern.data());
  if (fd < 0) {
    error = std::error_code(errno, std::generic_category());
    return false;
  }
  close(fd);
  const fs::path temporary = pattern;
  std::error_code ignored;
  if (!fs::copy_file(source, temporary, fs::copy_options::overwrite_existing, error)) {
    fs::remove(temporary, ignored);
    return false;
  }
  fs::rename(temporary, target, error);
  if (error) {
    fs::remove(temporary, ignored);
    return false;
  }
  return true;
}

}  // namespace platform
