#include "platform/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/file_lookup.h"

namespace platform {
namespace {

constexpr std::size_t kBlock = 256 * 1024;

// A descriptor of a regular file, or -1 with errno set (a folder opens on Linux but not on Windows).
int openRegular(const std::filesystem::path& path, int flags) {
  const int fd = ::open(findPath(path).c_str(), flags | O_CLOEXEC, 0666);
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    errno = EISDIR;
    return -1;
  }
  return fd;
}

}  // namespace

std::unique_ptr<RecordFile> RecordFile::open(const std::filesystem::path& path, bool readWrite, bool /*shared*/,
                                             int& error) {
  const int fd = openRegular(path, readWrite ? O_RDWR : O_RDONLY);
  error = fd < 0 ? errno : 0;
  if (fd < 0) return nullptr;
  return std::unique_ptr<RecordFile>(new RecordFile(fd, path));
}

std::unique_ptr<RecordFile> RecordFile::create(const std::filesystem::path& path, int& error) {
  const int fd = openRegular(path, O_RDWR | O_CREAT | O_TRUNC);
  error = fd < 0 ? errno : 0;
  if (fd < 0) return nullptr;
  return std::unique_ptr<RecordFile>(new RecordFile(fd, path));
}

RecordFile::RecordFile(int fd, std::filesystem::path path) : m_fd(fd), m_path(std::move(path)) {}

RecordFile::~RecordFile() { ::close(m_fd); }

void RecordFile::dropBuffer() { m_begin = m_end = 0; }

std::size_t RecordFile::fill(std::size_t want) {
  std::size_t avail = m_end - m_begin;
  if (avail >= want) return avail;
  if (m_begin > 0) {
    std::memmove(m_buffer.data(), m_buffer.data() + m_begin, avail);
    m_begin = 0;
    m_end = avail;
  }
  if (m_buffer.size() < std::max(want, kBlock)) m_buffer.resize(std::max(want, kBlock));
  while (m_end < want) {
    const ssize_t got = ::pread(m_fd, m_buffer.data() + m_end, m_buffer.size() - m_end,
                                static_cast<off_t>(m_position + (m_end - m_begin)));
    if (got < 0) {
      if (errno == EINTR) continue;
      m_error = errno;
      break;
    }
    if (got == 0) break;
    m_end += static_cast<std::size_t>(got);
  }
  return m_end - m_begin;
}

std::size_t RecordFile::read(char* buffer, std::size_t size) {
  m_error = 0;
  std::size_t done = 0;
  while (done < size) {
    if (m_begin == m_end && size - done >= kBlock) {
      // A large read goes straight into the caller's buffer.
      const ssize_t got = ::pread(m_fd, buffer + done, size - done, static_cast<off_t>(m_position));
      if (got < 0) {
        if (errno == EINTR) continue;
        m_error = errno;
        break;
      }
      if (got == 0) break;
      done += static_cast<std::size_t>(got);
      m_position += static_cast<uint64_t>(got);
      continue;
    }
    const std::size_t avail = fill(1);
    if (avail == 0) break;
    const std::size_t n = std::min(avail, size - done);
    std::memcpy(buffer + done, m_buffer.data() + m_begin, n);
    m_begin += n;
    m_position += n;
    done += n;
  }
  return done;
}

RecordFile::LineStatus RecordFile::readLine(std::size_t maxLength, std::string& line) {
  m_error = 0;
  line.clear();
  if (maxLength == 0) maxLength = static_cast<std::size_t>(-1);
  bool consumed = false;
  auto take = [&](std::size_t n) {
    line.append(m_buffer.data() + m_begin, n);
    m_begin += n;
    m_position += n;
    consumed = consumed || n > 0;
  };
  for (;;) {
    const std::size_t avail = fill(2);
    if (avail == 0) {
      if (m_error != 0) return LineStatus::Error;
      return consumed ? LineStatus::Line : LineStatus::End;
    }
    const char* data = m_buffer.data() + m_begin;
    const std::size_t limit = std::min(avail, maxLength - line.size());
    std::size_t i = 0;
    bool partial = false;
    for (;;) {
      const void* cr = std::memchr(data + i, '\r', limit - i);
      if (!cr) {
        i = limit;
        break;
      }
      i = static_cast<std::size_t>(static_cast<const char*>(cr) - data);
      if (i + 1 < avail) {
        if (data[i + 1] == '\n') break;
        if (++i >= limit) break;
        continue;
      }
      // The CR is the last byte in the buffer: look again once more bytes are in (unless the file ends).
      if (avail >= 2) partial = true;
      else i = limit;
      break;
    }
    if (i < limit && !partial) {
      take(i);
      m_begin += 2;
      m_position += 2;
      return LineStatus::Line;
    }
    take(i);
    if (partial) continue;
    if (line.size() >= maxLength) {
      if (fill(2) >= 2 && m_buffer[m_begin] == '\r' && m_buffer[m_begin + 1] == '\n') {
        m_begin += 2;
        m_position += 2;
      }
      if (m_error != 0) return LineStatus::Error;
      return LineStatus::Line;
    }
    if (m_error != 0) return LineStatus::Error;
  }
}

std::size_t RecordFile::write(std::string_view data) {
  m_error = 0;
  dropBuffer();
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t put = ::pwrite(m_fd, data.data() + done, data.size() - done, static_cast<off_t>(m_position));
    if (put < 0) {
      if (errno == EINTR) continue;
      m_error = errno;
      break;
    }
    if (put == 0) {
      m_error = ENOSPC;
      break;
    }
    done += static_cast<std::size_t>(put);
    m_position += static_cast<uint64_t>(put);
  }
  return done;
}

bool RecordFile::seek(uint64_t offset) {
  m_error = 0;
  dropBuffer();
  m_position = offset;
  return true;
}

bool RecordFile::seekToEnd() {
  const uint64_t end = size();
  if (m_error != 0) return false;
  return seek(end);
}

uint64_t RecordFile::size() {
  m_error = 0;
  struct stat st {};
  if (::fstat(m_fd, &st) != 0) {
    m_error = errno;
    return 0;
  }
  return static_cast<uint64_t>(st.st_size);
}

}  // namespace platform
