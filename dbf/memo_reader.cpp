#include "dbf/memo_reader.h"

#include <cstring>

#include "dbf/little_endian.h"

namespace dbf {

namespace mf = memo_format;

Status MemoReader::corrupt(const std::string& message) const {
  return Status::error(StatusKind::Corrupt, m_fileName, message);
}

Status MemoReader::ioError() const {
  return Status::error(StatusKind::IoError, m_fileName, platform::systemErrorText(m_file.error()), m_file.error());
}

Status MemoReader::readHeader(uint32_t& blockSize, uint32_t& nextFree) {
  char header[32];
  const int64_t n = m_file.readAt(0, header, sizeof header);
  if (n < 0) return ioError();
  if (n < static_cast<int64_t>(sizeof header)) return corrupt("memo file shorter than its header");
  switch (m_kind) {
    case MemoKind::Fpt:
      nextFree = readBe32(header + mf::kFptOffsetNextFree);
      blockSize = readBe16(header + mf::kFptOffsetBlockSize);
      break;
    case MemoKind::Dbt3:
      nextFree = readLe32(header + mf::kDbtOffsetNextFree);
      blockSize = mf::kDbtBlockSize;
      break;
    case MemoKind::Dbt4:
      nextFree = readLe32(header + mf::kDbtOffsetNextFree);
      blockSize = readLe16(header + mf::kDbt4OffsetBlockSize);
      if (blockSize == 0) blockSize = mf::kDbtBlockSize;  // dBASE III files named for dBASE IV tables
      break;
  }
  if (blockSize == 0) return corrupt("memo block size 0");
  return Status::ok();
}

Status MemoReader::read(uint32_t block, uint32_t blockSize, std::string& out, uint32_t* allocatedBlocks) {
  out.clear();
  const int64_t size = m_file.size();
  if (size < 0) return ioError();
  const auto fileSize = static_cast<uint64_t>(size);
  const uint64_t offset = static_cast<uint64_t>(block) * blockSize;
  if (block == 0 || offset < mf::kHeaderSize) {
    return corrupt("memo pointer " + std::to_string(block) + " points into the header");
  }
  if (offset >= fileSize) return corrupt("memo pointer " + std::to_string(block) + " past the end of the file");

  uint32_t overhead = 0;  // bytes of the block besides the memo, for the blocks it occupies
  Status status;
  char head[8] = {};
  const int64_t n = m_file.readAt(offset, head, sizeof head);
  if (n < 0) return ioError();
  if (m_kind == MemoKind::Fpt) {
    if (n < 8) return corrupt("memo block " + std::to_string(block) + " cut off");
    overhead = mf::kFptBlockHeaderSize;
    status = readSized(offset, fileSize, overhead, readBe32(head + 4), out);
  } else if (m_kind == MemoKind::Dbt4 && n == 8 && std::memcmp(head, mf::kDbt4BlockMark, 4) == 0) {
    const uint32_t length = readLe32(head + 4);
    if (length < mf::kDbt4BlockHeaderSize) return corrupt("memo block " + std::to_string(block) + " has length < 8");
    overhead = mf::kDbt4BlockHeaderSize + sizeof mf::kDbt4Trailer;
    status = readSized(offset, fileSize, mf::kDbt4BlockHeaderSize, length - mf::kDbt4BlockHeaderSize, out);
  } else {
    overhead = 2;  // the two end marks
    status = readUntilEnd(offset, fileSize, out);
  }
  if (!status) return status;
  if (allocatedBlocks) {
    *allocatedBlocks = static_cast<uint32_t>((overhead + out.size() + blockSize - 1) / blockSize);
  }
  return Status::ok();
}

Status MemoReader::readSized(uint64_t offset, uint64_t fileSize, uint32_t headerSize, uint32_t length,
                             std::string& out) {
  if (offset + headerSize + length > fileSize) {
    return corrupt("memo of " + std::to_string(length) + " bytes at offset " + std::to_string(offset) +
                   " runs past the end of the file");
  }
  out.resize(length);
  if (length > 0 && !m_file.readExact(offset + headerSize, out.data(), length)) return ioError();
  return Status::ok();
}

Status MemoReader::readUntilEnd(uint64_t offset, uint64_t fileSize, std::string& out) {
  char chunk[mf::kDbtBlockSize];
  for (uint64_t pos = offset; pos < fileSize; pos += sizeof chunk) {
    const int64_t n = m_file.readAt(pos, chunk, sizeof chunk);
    if (n < 0) return ioError();
    if (n == 0) break;
    const void* end = std::memchr(chunk, mf::kDbtEnd, static_cast<std::size_t>(n));
    if (end) {
      out.append(chunk, static_cast<std::size_t>(static_cast<const char*>(end) - chunk));
      return Status::ok();
    }
    out.append(chunk, static_cast<std::size_t>(n));
  }
  return Status::ok();  // no end mark: the text runs to the end of the file, as other readers take it
}

}  // namespace dbf
