#include "platform/locked_rewrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

namespace platform {

namespace {

std::error_code lastError() { return {errno, std::generic_category()}; }

class Fd {
 public:
  explicit Fd(int fd = -1) : m_fd(fd) {}
  ~Fd() { reset(); }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return m_fd; }
  void reset(int fd = -1) {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = fd;
  }

 private:
  int m_fd;
};

bool readAll(int fd, std::string& out) {
  out.clear();
  char buffer[16384];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (got == 0) return true;
    out.append(buffer, static_cast<std::size_t>(got));
  }
}

bool writeAll(int fd, const std::string& data) {
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t put = ::write(fd, data.data() + done, data.size() - done);
    if (put < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(put);
  }
  return true;
}

bool lockExclusive(int fd) {
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  while (::fcntl(fd, F_OFD_SETLKW, &lock) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

// Opens and locks the file that path names at the moment the lock is granted: a writer that renamed a new
// file over it (or removed the empty file it had created) while we waited leaves us holding a file that is
// no longer there, so we try again. created tells whether this call made the file.
bool openLocked(const std::filesystem::path& path, int createMode, int noFollow, Fd& fd, struct stat& info,
                bool& created) {
  for (;;) {
    created = false;
    fd.reset(::open(path.c_str(), O_RDWR | O_CLOEXEC | noFollow));
    if (fd.get() < 0 && errno == ENOENT) {
      fd.reset(::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, createMode));
      struct stat entry {};
      if (fd.get() < 0 && errno == EEXIST) {
        // A dangling link stays: it is not created through. Else another writer made the file meanwhile.
        if (::lstat(path.c_str(), &entry) == 0 && S_ISLNK(entry.st_mode)) {
          errno = ELOOP;
          return false;
        }
        continue;
      }
      created = fd.get() >= 0;
    }
    if (fd.get() < 0 || !lockExclusive(fd.get()) || ::fstat(fd.get(), &info) != 0) return false;
    struct stat now {};
    if (::stat(path.c_str(), &now) == 0 && now.st_dev == info.st_dev && now.st_ino == info.st_ino) return true;
  }
}

// Temporary files "<name>.XXXXXX" beside path. Called under the lock of the file path names: every live
// writer holds that lock until its temporary file is renamed or removed, so these are left by writers that
// died.
void removeDeadWritersFiles(const std::filesystem::path& path) {
  const std::string prefix = path.filename().string() + ".";
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() != prefix.size() + 6 || !name.starts_with(prefix)) continue;
    const bool temporary = std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
    std::error_code ignored;
    if (temporary && it->is_regular_file(ignored)) std::filesystem::remove(it->path(), ignored);
  }
}

void syncFolder(const std::filesystem::path& path) {
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) ::fsync(dir.get());
}

int noFollowFlag(LinkAtName link) { return link == LinkAtName::Refuse ? O_NOFOLLOW : 0; }

}  // namespace

std::optional<std::string> readWholeFile(const std::filesystem::path& path, std::error_code& error,
                                         LinkAtName link) {
  error.clear();
  Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | noFollowFlag(link)));
  std::string contents;
  if (fd.get() < 0 || !readAll(fd.get(), contents)) {
    error = lastError();
    return std::nullopt;
  }
  return contents;
}

bool rewriteFile(const std::filesystem::path& path,
                 const std::function<std::optional<std::string>(const std::string& current)>& change,
                 std::error_code& error, NewFileMode mode, LinkAtName link) {
  error.clear();
  const bool privateFile = mode == NewFileMode::Private;
  Fd fd;
  struct stat info {};
  bool created = false;
  std::string current;
  if (!openLocked(path, privateFile ? 0600 : 0666, noFollowFlag(link), fd, info, created) ||
      !readAll(fd.get(), current)) {
    error = lastError();
    if (created) ::unlink(path.c_str());
    return false;
  }
  const std::optional<std::string> next = change(current);
  if (!next) {
    if (created) ::unlink(path.c_str());  // nothing to write: leave no empty file behind
    return true;
  }

  removeDeadWritersFiles(path);
  std::string tempName = path.string() + ".XXXXXX";
  Fd temp(::mkostemp(tempName.data(), O_CLOEXEC));
  if (temp.get() < 0) {
    error = lastError();
    return false;
  }
  const mode_t keep = privateFile ? 0600 : (info.st_mode & 07777);
  const bool written = ::fchmod(temp.get(), keep) == 0 && writeAll(temp.get(), *next) && ::fsync(temp.get()) == 0;
  if (!written || ::rename(tempName.c_str(), path.c_str()) != 0) {
    error = lastError();
    ::unlink(tempName.c_str());
    if (created) ::unlink(path.c_str());
    return false;
  }
  syncFolder(path);
  return true;
}

}  // namespace platform
