// Writes memo blocks into an open .FPT or .DBT file (dbf/fpt_format.md, dbf/dbt_format.md): a memo goes
// into the free blocks it is given when it fits there, otherwise to the end of the file, and the header's
// next free block follows. Never writes below the header or over another memo, and leaves no hole. Not thread-safe;
// the file handle is borrowed. Two writers on one file must hold the memo file's allocation lock
// (MemoFile does that). The file name is borrowed too.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "dbf/memo_format.h"
#include "dbf/status.h"
#include "platform/file_handle.h"

namespace dbf {

class MemoWriter {
 public:
  MemoWriter(platform::FileHandle& file, MemoKind kind, uint32_t blockSize, const std::string& fileName)
      : m_file(file), m_kind(kind), m_blockSize(blockSize), m_fileName(fileName) {}

  // The 512 header bytes of a new, empty memo file (FPT with 64-byte blocks, DBT with 512-byte blocks).
  static std::string newHeader(MemoKind kind);

  // The first block after the header.
  uint32_t firstBlock() const { return (512 + m_blockSize - 1) / m_blockSize; }

  // Writes data as one memo. When freeBlock > 0 and the memo needs at most freeCount blocks, it is
  // written there; otherwise at the end of the file (rounded up to a block), and the header's next free
  // block is set after it. block receives where it went. Invalid for a memo too large and, in a dBASE III
  // file, for one holding the end mark 0x1A (the format cannot store it).
  Status write(std::string_view data, uint32_t freeBlock, uint32_t freeCount, uint32_t& block);
  // Appends data encoded as one memo (block header, data, end mark), not yet padded to whole blocks, to bytes;
  // Invalid as write (bytes unchanged).
  Status encode(std::string_view data, std::string& bytes) const;
  // The bytes encode appends for data.
  std::size_t encodedSize(std::string_view data) const;
  Status writeNextFree(uint32_t nextFree);

  // Empties the file: only the header stays, the next free block is the first one.
  Status reset();

 private:
  void appendBlock(std::string_view data, std::string& out) const;
  Status ioError() const;

  platform::FileHandle& m_file;
  MemoKind m_kind;
  uint32_t m_blockSize;
  const std::string& m_fileName;
};

}  // namespace dbf
