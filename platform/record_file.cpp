/*
 * Reads and writes a file at a logical position kept here, not by the descriptor. Reads go through
 * one buffer whose first unread byte always stands for that position, so both must move together;
 * writes and seeks drop the buffer and go by the position alone. Opening and creating look up the
 * real path first and hand the opened handle to the new object. Read errors are cleared by the
 * next operation, whereas a write error stays and blocks later writes.
 */
#include "platform/record_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/file_lookup.h"

namespace platform {
namespace {

constexpr std::size_t kBlock = 256 * 1024;

}  // namespace

std::unique_ptr<RecordFile> RecordFile::open(const std::filesystem::path& path, bool readWrite, bool /*shared*/,
                                             int& error) {
  const std::filesystem::path found = findPath(path);
  FileHandle file;
  if (!file.open(found, readWrite ? FileAccess::ReadWrite : FileAccess::ReadOnly, !readWrite)) {
    error = file.error();
    return nullptr;
  }
  error = 0;
  return std::unique_ptr<RecordFile>(new RecordFile(std::move(file), found));
}

std::unique_ptr<RecordFile> RecordFile::create(const std::filesystem::path& path, int& error) {
  const std::filesystem::path found = findPath(path);
  FileHandle file;
  if (!file.create(found, false)) {
    error = file.error();
    return nullptr;
  }
  error = 0;
  return std::unique_ptr<RecordFile>(new RecordFile(std::move(file), found));
}

RecordFile::RecordFile(FileHandle file, std::filesystem::path path)
    : m_file(std::move(file)), m_path(std::move(path)) {}

RecordFile::~RecordFile() = default;

// The position stays as it is, so the next fill reads the same place from the file again.
void RecordFile::dropBuffer() { m_begin = m_end = 0; }

std::size_t RecordFile::fill(std::size_t want) {
  const std::size_t avail = m_end - m_begin;
  if (avail >= want) return avail;
  // The unread bytes move to the front, so that the free space lies in one piece behind them.
  if (m_begin > 0) {
    std::memmove(m_buffer.data(), m_buffer.data() + m_begin, avail);
    m_begin = 0;
    m_end = avail;
  }
  if (m_buffer.size() < std::max(want, kBlock)) m_buffer.resize(std::max(want, kBlock));
  // The unread bytes already cover the file from m_position on: with position 1000 and 1 byte
  // left, reading goes on at 1001.
  const int64_t got = m_file.readAt(m_position + avail, m_buffer.data() + m_end, m_buffer.size() - m_end);
  // On an error the bytes already buffered are still returned, so callers must look at m_error as
  // well as at the count.
  if (got < 0) {
    m_error = m_file.error();
  } else {
    m_end += static_cast<std::size_t>(got);
  }
  return m_end - m_begin;
}

std::size_t RecordFile::read(char* buffer, std::size_t size) {
  m_error = 0;
  std::size_t done = 0;
  while (done < size) {
    // Only with an empty buffer, since buffered bytes come first in the file. A read of 307200
    // bytes with 10 buffered copies those 10, then fetches the other 307190 directly.
    if (m_begin == m_end && size - done >= kBlock) {
      // A large read goes straight into the caller's buffer.
      const int64_t got = m_file.readAt(m_position, buffer + done, size - done);
      if (got < 0) m_error = m_file.error();
      if (got > 0) {
        done += static_cast<std::size_t>(got);
        m_position += static_cast<uint64_t>(got);
      }
      break;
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
    // Two bytes are asked for so that a CR can be judged together with the byte after it; a single
    // byte comes back only at the end of the file or on an error.
    const std::size_t avail = fill(2);
    if (avail == 0) {
      if (m_error != 0) return LineStatus::Error;
      // A last line without CR LF still counts as a line, while a file that ends in CR LF gives no
      // empty line after it.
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
      // The next byte is checked against avail, not limit, so a CR LF that straddles the limit is
      // still seen: "abcd" and CR LF with maxLength 5 gives "abcd".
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
    // The CR is left alone in the buffer, and the next fill puts the following bytes behind it. If
    // none follow, avail is 1 and the CR is taken as data.
    if (partial) continue;
    if (line.size() >= maxLength) {
      // With maxLength 3, "abc" CR LF "de" gives "abc" and then "de"; without this look ahead an
      // empty line would come between them.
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
  m_error = m_writeError;
  if (failed()) return 0;
  // Buffered bytes may cover the range being written and would be out of date afterwards.
  dropBuffer();
  if (!m_file.writeAt(m_position, data)) {
    // EIO stands in when the handle names no error, because failed() tells a failure by a value
    // other than 0.
    m_error = m_writeError = m_file.error() != 0 ? m_file.error() : EIO;
    return 0;
  }
  m_position += data.size();
  return data.size();
}

bool RecordFile::seek(uint64_t offset) {
  m_error = 0;
  dropBuffer();
  m_position = offset;
  return true;
}

bool RecordFile::seekToEnd() {
  const uint64_t end = size();
  // This must be tested before seek, which clears m_error; otherwise a failed size would move the
  // position to 0.
  if (m_error != 0) return false;
  return seek(end);
}

bool RecordFile::sync() {
  m_error = 0;
  if (m_file.sync()) return true;
  m_error = m_file.error() != 0 ? m_file.error() : EIO;
  return false;
}

uint64_t RecordFile::size() {
  m_error = 0;
  const int64_t size = m_file.size();
  if (size < 0) {
    m_error = m_file.error();
    return 0;
  }
  return static_cast<uint64_t>(size);
}

}  // namespace platform
