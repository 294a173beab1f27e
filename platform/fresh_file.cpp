/*
 * Makes uniquely named files and folders beside a target, and replaces a target's whole content
 * through such a file. writeWholeFile checks the old file, writes and flushes a fresh one and
 * renames it last, so a failure at an earlier step leaves the target alone. One flag carries the
 * outcome through the steps and decides whether the fresh file is removed.
 */
#include "platform/fresh_file.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <string>

namespace platform {

int createFreshFile(const std::filesystem::path& target, std::filesystem::path& name) {
  static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device random;
  // sizeof counts the closing zero: 62 characters give 63, so the last index picked is 61.
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
  const std::string stem = "." + target.filename().string() + ".";
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string suffix(6, ' ');
    for (char& c : suffix) c = kLetters[pick(random)];
    const std::filesystem::path candidate = target.parent_path() / (stem + suffix);
    const int fd = ::open(candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) {
      name = candidate;
      return fd;
    }
    // Only a name already taken is worth another try.
    if (errno != EEXIST) return -1;
  }
  errno = EEXIST;
  return -1;
}

std::filesystem::path createFreshFolder(const std::filesystem::path& target) {
  std::string pattern = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
  if (::mkdtemp(pattern.data()) == nullptr) return {};
  return pattern;
}

WholeFileWrite writeWholeFile(const std::filesystem::path& target, std::string_view bytes, int& error) {
  struct stat old {};
  const bool replacesFile = ::lstat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
  // rename needs write access to the folder, not to the file it replaces, so a read-only file has
  // to be refused here.
  if (replacesFile && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
    error = errno;
    return WholeFileWrite::NotMade;
  }
  std::filesystem::path fresh;
  const int fd = createFreshFile(target, fresh);
  if (fd < 0) {
    error = errno;
    return WholeFileWrite::NotMade;
  }
  // Set after creation because the umask would trim a mode given to open; an old mode of 0755
  // becomes 0644.
  bool written = !replacesFile || ::fchmod(fd, old.st_mode & 0666) == 0;
  for (std::size_t done = 0; written && done < bytes.size();) {
    const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote == 0) errno = ENOSPC;
    written = wrote > 0;
    if (written) done += static_cast<std::size_t>(wrote);
  }
  written = written && ::fdatasync(fd) == 0;
  // Taken before close, which may overwrite errno.
  error = written ? 0 : errno;
  if (::close(fd) != 0 && written) {
    written = false;
    error = errno;
  }
  if (written && ::rename(fresh.c_str(), target.c_str()) != 0) {
    written = false;
    error = errno;
  }
  if (!written) ::unlink(fresh.c_str());
  return written ? WholeFileWrite::Written : WholeFileWrite::NotWritten;
}

}  // namespace platform
