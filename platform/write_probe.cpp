/*
 * Tests whether a folder can be written to by making a file there and removing it. probeWrite
 * clears its own leftover, tries the given name, and turns to a name with the process id only if
 * the first is taken.
 */
#include "platform/write_probe.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// True when path is a regular file of this user with no other name: removing it harms nobody.
bool ownLeftover(const std::filesystem::path& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && st.st_nlink == 1;
}

int createAndRemove(const std::filesystem::path& path) {
  // O_EXCL makes open fail on an existing entry, so the unlink below is reached only after this
  // call created the file.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return errno;
  ::close(fd);
  ::unlink(path.c_str());
  return 0;
}

}  // namespace

std::string probeFallbackName(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  const std::string id = std::to_string(::getpid());
  if (dot == std::string_view::npos) return std::string(name) + id;
  return std::string(name.substr(0, dot)) + id + std::string(name.substr(dot));
}

int probeWrite(const std::filesystem::path& folder, std::string_view name) {
  const std::filesystem::path path = folder / name;
  if (ownLeftover(path)) ::unlink(path.c_str());
  const int error = createAndRemove(path);
  // Other errors, such as EACCES, concern more than the name, so they are returned without a
  // second try.
  if (error != EEXIST) return error;
  return createAndRemove(folder / probeFallbackName(name));
}

}  // namespace platform
