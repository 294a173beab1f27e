// Reads memo blocks of an open .FPT or .DBT file (dbf/fpt_format.md, dbf/dbt_format.md). Every offset and
// length is checked against the file size first, so a lying pointer or length gives Corrupt, never a read
// past the file or an endless scan. A memo that fits into the first read costs one read of the file; given a
// view of the file (platform/file_mapping.h), reads inside the view need no system call at all. Not
// thread-safe; the file handle and the view are borrowed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "dbf/memo_format.h"
#include "dbf/status.h"
#include "platform/file_handle.h"

namespace dbf {

class MemoReader {
 public:
  // view: the file's bytes as far as they are mapped (empty: none); reads it does not cover go to the file.
  MemoReader(platform::FileHandle& file, MemoKind kind, const std::string& fileName, std::string_view view = {})
      : m_file(file), m_kind(kind), m_fileName(fileName), m_view(view) {}

  // Reads the header: the block size (512 for dBASE III) and the next free block. Corrupt for a block size
  // of 0 or a file shorter than its header.
  Status readHeader(uint32_t& blockSize, uint32_t& nextFree);

  // Reads the memo starting at block (> 0) as raw bytes. allocatedBlocks, when given, receives the number
  // of blocks the memo occupies.
  Status read(uint32_t block, uint32_t blockSize, std::string& out, uint32_t* allocatedBlocks = nullptr);
  // The same memo without a copy when the view holds all of a memo with a stored length (.FPT, dBASE IV
  // blocks): out then points into the view; otherwise it is read into scratch and out points there.
  Status view(uint32_t block, uint32_t blockSize, std::string_view& out, std::string& scratch);

 private:
  // Up to size bytes at offset, from the view when it holds them all, else from the file; -1 on failure.
  int64_t readAt(uint64_t offset, char* data, std::size_t size);
  Status readSized(uint64_t offset, std::string_view first, uint32_t headerSize, uint32_t length, std::string& out);
  Status readUntilEnd(uint64_t offset, std::string_view first, std::string& out);
  Status corrupt(const std::string& message) const;
  Status ioError() const;

  platform::FileHandle& m_file;
  MemoKind m_kind;
  const std::string& m_fileName;
  std::string_view m_view;
};

}  // namespace dbf
