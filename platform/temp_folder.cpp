/*
 * Works out where a user's temporary files may go and makes such a folder private. The two
 * candidate functions only build paths from the environment and the login name and create nothing.
 * ensurePrivateFolder makes or adopts a folder, and writeTest proves that a file can be made in
 * one.
 */
#include "platform/temp_folder.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace platform {

namespace {

std::string env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::filesystem::path withSlash(std::filesystem::path folder) {
  if (!folder.empty() && !folder.string().ends_with('/')) folder += "/";
  return folder;
}

}  // namespace

std::string loginName() {
  for (const char* name : {"USER", "LOGNAME"}) {
    if (std::string value = env(name); !value.empty()) return value;
  }
  if (const passwd* entry = ::getpwuid(::geteuid())) return entry->pw_name;
  return {};
}

std::filesystem::path homeFolder() {
  if (std::string value = env("HOME"); !value.empty()) return value;
  if (const passwd* entry = ::getpwuid(::geteuid())) return entry->pw_dir;
  return {};
}

std::filesystem::path systemTempCandidate() {
  std::filesystem::path base = env("TMPDIR");
  if (base.empty()) base = "/tmp";
  return withSlash(base / ("QOR-" + loginName()));
}

std::filesystem::path cacheTempCandidate() {
  std::filesystem::path cache = env("XDG_CACHE_HOME");
  if (cache.empty()) cache = std::filesystem::path(env("HOME")) / ".cache";
  return withSlash(cache / "SORBA" / "Temp");
}

bool ensurePrivateFolder(const std::filesystem::path& folder, std::error_code& error) {
  error.clear();
  // With the closing slash left on, the parent of "/tmp/x/" would be "/tmp/x" itself, so
  // create_directories would make the folder without mode 0700, and lstat would follow a link in
  // its place.
  const std::filesystem::path plain = folder.string().ends_with('/') ? folder.parent_path() : folder;
  if (plain.has_parent_path()) {
    std::filesystem::create_directories(plain.parent_path(), error);
    if (error) return false;
  }
  // EEXIST is no failure yet: the checks below decide whether what is there may be used.
  if (::mkdir(plain.c_str(), 0700) != 0 && errno != EEXIST) {
    error.assign(errno, std::generic_category());
    return false;
  }
  struct stat info {};
  if (::lstat(plain.c_str(), &info) != 0) {
    error.assign(errno, std::generic_category());
    return false;
  }
  if (!S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()) {
    error = std::make_error_code(std::errc::permission_denied);
    return false;
  }
  // The mask takes in the setuid, setgid and sticky bits, so 02700 is reset too.
  if ((info.st_mode & 07777) != 0700 && ::chmod(plain.c_str(), 0700) != 0) {
    error.assign(errno, std::generic_category());
    return false;
  }
  return true;
}

bool writeTest(const std::filesystem::path& folder, const std::string& name) {
  const std::filesystem::path file = folder / name;
  // Without O_EXCL and O_TRUNC an existing file opens with its contents intact, yet the unlink
  // below still removes it, so name must be one that nobody needs.
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  ::close(fd);
  struct stat info {};
  if (::lstat(file.c_str(), &info) != 0) return false;
  return ::unlink(file.c_str()) == 0;
}

}  // namespace platform
