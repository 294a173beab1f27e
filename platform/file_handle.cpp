/*
 * Wraps one file descriptor with reads and writes at explicit offsets, byte-range locks and an
 * optional shared mapping for small writes. Failures go through m_error, mostly by way of fail(),
 * and a later success does not clear it, so it means something only after a call that failed. The
 * mapping is made lazily by writeMapped and must never outlive the descriptor or reach past the
 * file's end; close() and truncate() see to that.
 */
#include "platform/file_handle.h"

#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/fresh_file.h"
#include "platform/mapped_copy.h"

namespace platform {

FileHandle::~FileHandle() { close(); }

// The source is left with no descriptor and no mapping, so its destructor has nothing to release.
FileHandle::FileHandle(FileHandle&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)),
      m_writable(other.m_writable),
      m_error(other.m_error),
      m_mapping(std::exchange(other.m_mapping, nullptr)),
      m_mappedBytes(std::exchange(other.m_mappedBytes, 0)),
      m_mappingRefused(std::exchange(other.m_mappingRefused, false)) {}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
  // Without this test a self-assignment would close the file it is meant to keep.
  if (this != &other) {
    close();
    m_fd = std::exchange(other.m_fd, -1);
    m_writable = other.m_writable;
    m_error = other.m_error;
    m_mapping = std::exchange(other.m_mapping, nullptr);
    m_mappedBytes = std::exchange(other.m_mappedBytes, 0);
    m_mappingRefused = std::exchange(other.m_mappingRefused, false);
  }
  return *this;
}

// Reads errno, so it must run before any other call that could change it.
bool FileHandle::fail() {
  m_error = errno;
  return false;
}

bool FileHandle::open(const std::filesystem::path& path, FileAccess access, bool followLink) {
  close();
  const bool writable = access == FileAccess::ReadWrite;
  // A writable open gets O_NOFOLLOW even when followLink is set.
  const int flags = (writable ? O_RDWR : O_RDONLY) | O_CLOEXEC | (writable || !followLink ? O_NOFOLLOW : 0);
  m_fd = ::open(path.c_str(), flags);
  if (m_fd < 0) return fail();
  struct stat st {};
  if (::fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    // Set before close(), which leaves m_error alone, so the reason survives.
    m_error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    close();
    return false;
  }
  m_writable = writable;
  return true;
}

bool FileHandle::create(const std::filesystem::path& path, bool exclusive) {
  close();
  if (exclusive) {
    m_fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (m_fd < 0) return fail();
    m_writable = true;
    return true;
  }
  struct stat old {};
  // lstat looks at the name itself: a link there is not a regular file, so its target's
  // permissions are neither checked nor taken over.
  const bool replacesFile = ::lstat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode);
  // A rename needs write permission on the folder only, so a write-protected file would be
  // replaced without this check.
  if (replacesFile && ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) return fail();
  std::filesystem::path fresh;
  const int fd = createFreshFile(path, fresh);
  if (fd < 0) return fail();
  // The permissions are set before the rename, so the file never appears under its name with
  // others. Only read and write bits pass: an old mode of 0755 becomes 0644.
  if ((replacesFile && ::fchmod(fd, old.st_mode & 0666) != 0) || ::rename(fresh.c_str(), path.c_str()) != 0) {
    // Records errno before the clean-up calls can overwrite it.
    fail();
    ::unlink(fresh.c_str());
    ::close(fd);
    return false;
  }
  m_fd = fd;
  m_writable = true;
  return true;
}

void FileHandle::close() {
  // Closing a descriptor does not end its mapping, so the mapping is removed separately.
  unmap();
  // The refusal holds for one opened file; the next one may try again.
  m_mappingRefused = false;
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
  m_writable = false;
}

void FileHandle::unmap() {
  if (m_mapping) ::munmap(m_mapping, m_mappedBytes);
  m_mapping = nullptr;
  m_mappedBytes = 0;
}

// Appends lie beyond the mapping: they are written by writeAt until the file has outgrown the mapping twice,
// so that a growing file is mapped a few times over, not once per write. A file another program cut below
// the mapping fails the write with EIO instead of SIGBUS; the mapping is dropped and not made again.
bool FileHandle::writeMapped(uint64_t offset, std::string_view data) {
  if (!m_writable || m_mappingRefused) return writeAt(offset, data);
  const auto cut = [this] {
    unmap();
    m_mappingRefused = true;
    m_error = EIO;
    return false;
  };
  const uint64_t end = offset + data.size();
  if (end > m_mappedBytes) {
    // With 1000 bytes mapped, a write ending at 1500 goes straight to writeAt, while one ending at
    // 2001 checks the file's size and maps anew if the file reaches that far.
    if (m_mapping && end <= 2 * uint64_t{m_mappedBytes}) return writeAt(offset, data);
    struct stat st {};
    if (::fstat(m_fd, &st) != 0) return fail();
    const auto bytes = static_cast<std::size_t>(st.st_size);
    if (bytes < m_mappedBytes) return cut();
    // Touching a mapping beyond the file's last page raises SIGBUS, and a mapping cannot lengthen
    // the file; writeAt can. Past this line bytes is at least end and so above 0, as mmap
    // requires.
    if (end > bytes) return writeAt(offset, data);
    unmap();
    void* mapped = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, m_fd, 0);
    if (mapped == MAP_FAILED) {
      // Remembered so that later writes do not repeat the failing call.
      m_mappingRefused = true;
      return writeAt(offset, data);
    }
    m_mapping = static_cast<char*>(mapped);
    m_mappedBytes = bytes;
  }
  return copyMapped(m_mapping + offset, data.data(), data.size()) || cut();
}

// Repeats short reads until size is reached or the file ends. An error after some bytes still
// gives -1, so the buffer's contents then do not count.
int64_t FileHandle::readAt(uint64_t offset, void* data, std::size_t size) {
  std::size_t done = 0;
  auto* bytes = static_cast<char*>(data);
  while (done < size) {
    const ssize_t n = ::pread(m_fd, bytes + done, size - done, static_cast<off_t>(offset + done));
    if (n < 0) {
      if (errno == EINTR) continue;
      fail();
      return -1;
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return static_cast<int64_t>(done);
}

bool FileHandle::readExact(uint64_t offset, void* data, std::size_t size) {
  const int64_t n = readAt(offset, data, size);
  if (n < 0) return false;
  if (static_cast<std::size_t>(n) != size) {
    // Zero tells a file that is too short from a failed read; systemErrorText turns it into its
    // own message.
    m_error = 0;
    return false;
  }
  return true;
}

bool FileHandle::writeAt(uint64_t offset, std::string_view data) {
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::pwrite(m_fd, data.data() + done, data.size() - done, static_cast<off_t>(offset + done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail();
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Device and inode together identify a file. lstat does not follow a link, so a link at path that
// leads to this file counts as different. A mere mismatch leaves m_error unchanged.
bool FileHandle::isAt(const std::filesystem::path& path) {
  struct stat open {}, named {};
  if (::fstat(m_fd, &open) != 0 || ::lstat(path.c_str(), &named) != 0) return fail();
  return open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

int64_t FileHandle::size() {
  struct stat st {};
  if (::fstat(m_fd, &st) != 0) {
    fail();
    return -1;
  }
  return st.st_size;
}

bool FileHandle::truncate(uint64_t size) {
  // No mapping may reach past the end of the file.
  if (size < m_mappedBytes) unmap();
  if (::ftruncate(m_fd, static_cast<off_t>(size)) != 0) return fail();
  return true;
}

bool FileHandle::sync() {
  if (::fdatasync(m_fd) != 0) return fail();
  return true;
}

namespace {

// A length of 0 means, by the rules of fcntl, everything from start to the end of the file,
// however far it grows.
struct flock lockRange(short type, uint64_t start, uint64_t length) {
  struct flock fl {};
  fl.l_type = type;
  fl.l_whence = SEEK_SET;
  fl.l_start = static_cast<off_t>(start);
  fl.l_len = static_cast<off_t>(length);
  fl.l_pid = 0;  // required for OFD locks
  return fl;
}

}  // namespace

LockResult FileHandle::tryLock(uint64_t start, uint64_t length, LockKind kind) {
  struct flock fl = lockRange(kind == LockKind::Write ? F_WRLCK : F_RDLCK, start, length);
  if (::fcntl(m_fd, F_OFD_SETLK, &fl) == 0) return LockResult::Acquired;
  m_error = errno;
  // POSIX allows either code for a conflicting lock. Other errors, such as EBADF for a write lock
  // on a read-only handle, are Failed.
  return (errno == EAGAIN || errno == EACCES) ? LockResult::Busy : LockResult::Failed;
}

bool FileHandle::lockWait(uint64_t start, uint64_t length, LockKind kind) {
  struct flock fl = lockRange(kind == LockKind::Write ? F_WRLCK : F_RDLCK, start, length);
  while (::fcntl(m_fd, F_OFD_SETLKW, &fl) != 0) {
    // A signal may interrupt the wait; it is then started again.
    if (errno != EINTR) return fail();
  }
  return true;
}

bool FileHandle::unlock(uint64_t start, uint64_t length) {
  struct flock fl = lockRange(F_UNLCK, start, length);
  if (::fcntl(m_fd, F_OFD_SETLK, &fl) != 0) return fail();
  return true;
}

bool FileHandle::heldByOther(uint64_t start, uint64_t length, LockKind kind) {
  struct flock fl = lockRange(kind == LockKind::Write ? F_WRLCK : F_RDLCK, start, length);
  if (::fcntl(m_fd, F_OFD_GETLK, &fl) != 0) return fail();
  // F_OFD_GETLK overwrites fl: F_UNLCK when the lock could be had, otherwise the conflicting lock.
  // Locks taken through this handle do not conflict with it.
  return fl.l_type != F_UNLCK;
}

std::string systemErrorText(int error) {
  if (error == 0) return "unexpected end of file";
  char buffer[256];
  // The GNU strerror_r may return a static text and leave buffer untouched, so only the returned
  // pointer is used.
  return std::string(strerror_r(error, buffer, sizeof buffer));
}

}  // namespace platform
