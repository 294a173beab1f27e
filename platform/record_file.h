// One open plain file for the record input and output of exchange files: fixed-length reads, line reads and
// writes at the current position over a FileHandle, read through a buffer so that a large norm file reads in large blocks.
// Bytes go in and out unchanged; code pages are the caller's. The object owns the descriptor and closes it
// when it dies. Every operation leaves the errno of its failure in lastError() (0 after success). One object
// is used from one thread; other processes may open the same file at once (there are no deny modes on Linux:
// the shared flag of open is accepted for the callers' sake and changes nothing).
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_handle.h"

namespace platform {

class RecordFile {
 public:
  // Opens an existing file, found without regard to case (platform/file_lookup.h). A read-only open follows
  // a symbolic link (files the user picks); one for writing refuses it (ELOOP). Null on failure, with the
  // errno in error.
  static std::unique_ptr<RecordFile> open(const std::filesystem::path& path, bool readWrite, bool shared,
                                          int& error);
  // Creates the file for reading and writing, replacing an existing file or link (found without regard to
  // case) by a new file, never writing through it (FileHandle::create).
  static std::unique_ptr<RecordFile> create(const std::filesystem::path& path, int& error);

  ~RecordFile();
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  const std::filesystem::path& path() const { return m_path; }
  int lastError() const { return m_error; }

  // Reads up to size bytes from the current position into buffer; fewer only at the end of the file or on
  // an error. Returns the number of bytes read.
  std::size_t read(char* buffer, std::size_t size);

  enum class LineStatus { Line, End, Error };
  // Reads one line that ends at CR LF or at the end of the file; the CR LF is consumed but not stored. A lone
  // LF or CR stays in the line. A line longer than maxLength bytes comes in pieces of maxLength bytes (a CR LF
  // right after a full piece ends the line). End when no byte was left to read.
  LineStatus readLine(std::size_t maxLength, std::string& line);

  // Writes all of data at the current position; returns the bytes written (fewer only on an error). A
  // failed write may have put part of data on the disk, so the file is failed from then on: every later
  // write writes nothing and returns 0 with the error of the failure, and nothing is ever written over
  // the bytes behind the position.
  std::size_t write(std::string_view data);
  bool failed() const { return m_writeError != 0; }

  // Moves the current position; false on an error.
  bool seek(uint64_t offset);
  bool seekToEnd();
  uint64_t position() const { return m_position; }
  // The size of the file now; 0 with lastError() set on an error.
  uint64_t size();
  // Puts the written bytes on the disk; false with lastError() set on an error.
  bool sync();

 private:
  RecordFile(FileHandle file, std::filesystem::path path);
  // Makes at least want bytes available in the buffer from m_begin on unless the file ends first; returns
  // the bytes available.
  std::size_t fill(std::size_t want);
  void dropBuffer();

  FileHandle m_file;
  std::filesystem::path m_path;
  int m_error = 0;
  int m_writeError = 0;     // errno of the write that failed the file; 0 while no write failed
  uint64_t m_position = 0;  // logical position of the caller
  std::vector<char> m_buffer;
  std::size_t m_begin = 0;  // first unread byte in m_buffer; it stands for m_position
  std::size_t m_end = 0;    // end of the valid bytes in m_buffer
};

}  // namespace platform
