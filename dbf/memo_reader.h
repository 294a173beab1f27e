// Reads memo blocks of an open .FPT or .DBT file (dbf/fpt_format.md, dbf/dbt_format.md). Every offset and
// length is checked against the file size first, so a lying pointer or length gives Corrupt, never a read
// past the file or an endless scan. Not thread-safe; the file handle is borrowed.
#pragma once

#include <cstdint>
#include <string>

#include "dbf/memo_format.h"
#include "dbf/status.h"
#include "platform/file_handle.h"

namespace dbf {

class MemoReader {
 public:
  MemoReader(platform::FileHandle& file, MemoKind kind, std::string fileName)
      : m_file(file), m_kind(kind), m_fileName(std::move(fileName)) {}

  // Reads the header: the block size (512 for dBASE III) and the next free block. Corrupt for a block size
  // of 0 or a file shorter than its header.
  Status readHeader(uint32_t& blockSize, uint32_t& nextFree);

  // Reads the memo starting at block (> 0) as raw bytes. allocatedBlocks, when given, receives the number
  // of blocks the memo occupies.
  Status read(uint32_t block, uint32_t blockSize, std::string& out, uint32_t* allocatedBlocks = nullptr);

 private:
  Status readSized(uint64_t offset, uint64_t fileSize, uint32_t headerSize, uint32_t length, std::string& out);
  Status readUntilEnd(uint64_t offset, uint64_t fileSize, std::string& out);
  Status corrupt(const std::string& message) const;
  Status ioError() const;

  platform::FileHandle& m_file;
  MemoKind m_kind;
  std::string m_fileName;
};

}  // namespace dbf
