/*
 * Copies a file by filling a temporary file beside the target and renaming it into place as the
 * last step. Both public functions share copyThroughFreshFile and differ only in the rename they
 * pass to it: one replaces the target, the other refuses an existing name. Errors travel as errno
 * values until they are put into the caller's error_code.
 */
#include "platform/file_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/file_lookup.h"
#include "platform/fresh_file.h"

namespace platform {
namespace {

// Returns false with errno set by the failed call. A write may take fewer bytes than asked, so the
// inner loop goes on from done until the whole block is out.
bool copyBytes(int from, int to) {
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(from, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return got == 0;
    for (ssize_t done = 0; done < got;) {
      const ssize_t put = ::write(to, buffer + done, static_cast<std::size_t>(got - done));
      if (put < 0 && errno == EINTR) continue;
      if (put < 0) return false;
      done += put;
    }
  }
}

// Owns one descriptor. close() gives it up before closing, so the destructor does not close it a
// second time, and it reports the result, which the destructor cannot.
class Fd {
 public:
  explicit Fd(int fd) : m_fd(fd) {}
  ~Fd() {
    if (m_fd >= 0) ::close(m_fd);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return m_fd; }
  bool close() { return ::close(std::exchange(m_fd, -1)) == 0; }

 private:
  int m_fd;
};

// Copies source into a new file beside target and hands it to place (rename or no-replace rename).
bool copyThroughFreshFile(const std::filesystem::path& source, const std::filesystem::path& target,
                          bool (*place)(const std::filesystem::path&, const std::filesystem::path&, int&),
                          std::error_code& error) {
  error.clear();
  auto failed = [&error](int code) {
    error = std::error_code(code, std::generic_category());
    return false;
  };
  Fd in(::open(source.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  if (in.get() < 0) return failed(errno);
  // The checks use the open descriptor, so they concern the very file whose bytes are read, even
  // if the name changes meanwhile.
  struct stat from {}, onto {};
  if (::fstat(in.get(), &from) != 0) return failed(errno);
  if (!S_ISREG(from.st_mode)) return failed(EINVAL);
  // stat follows links, so a target that is a link to the source is refused as well.
  if (::stat(target.c_str(), &onto) == 0 && onto.st_dev == from.st_dev && onto.st_ino == from.st_ino) {
    return failed(EINVAL);
  }

  std::filesystem::path temporary;
  Fd out(createFreshFile(target, temporary));
  if (out.get() < 0) return failed(errno);
  const struct timespec times[2] = {from.st_atim, from.st_mtim};
  int code = 0;
  // The order matters: the times are set after the last write, which would change them, and the
  // data is synced before the rename makes it visible. The chain stops at the first failure, so
  // errno belongs to that step.
  const bool copied = copyBytes(in.get(), out.get()) && ::fchmod(out.get(), from.st_mode & 07777) == 0 &&
                      ::futimens(out.get(), times) == 0 && ::fdatasync(out.get()) == 0 && out.close();
  // Saved before unlink, which may change errno. When the copy succeeded, place sets code itself.
  if (!copied) code = errno;
  if (!copied || !place(temporary, target, code)) {
    ::unlink(temporary.c_str());
    return failed(code);
  }
  return true;
}

bool renameOver(const std::filesystem::path& from, const std::filesystem::path& to, int& code) {
  if (::rename(from.c_str(), to.c_str()) == 0) return true;
  code = errno;
  return false;
}

// Fits renameFileNoReplace to the signature of place by reducing its error_code to the number.
bool renameBeside(const std::filesystem::path& from, const std::filesystem::path& to, int& code) {
  std::error_code error;
  if (renameFileNoReplace(from, to, error)) return true;
  code = error.value();
  return false;
}

}  // namespace

bool copyFileReplacing(const std::filesystem::path& source, const std::filesystem::path& target,
                       std::error_code& error) {
  return copyThroughFreshFile(source, target, renameOver, error);
}

bool copyFileNew(const std::filesystem::path& source, const std::filesystem::path& target, std::error_code& error) {
  return copyThroughFreshFile(source, target, renameBeside, error);
}

}  // namespace platform
