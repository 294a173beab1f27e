/*
 * Encodes a memo in the layout of its kind and places it in a given run of free blocks or behind
 * the last block of the file. encode checks the data and lets appendBlock lay it out; write then
 * chooses the place, and when it appends, it writes the blocks before the header's next free
 * block. MemoFile also calls encode and writeNextFree directly to collect several memos into one
 * write.
 */
#include "dbf/memo_writer.h"

#include <algorithm>

#include "dbf/little_endian.h"

namespace dbf {

namespace mf = memo_format;

Status MemoWriter::ioError() const {
  return Status::error(StatusKind::IoError, m_fileName, platform::systemErrorText(m_file.error()), m_file.error());
}

std::string MemoWriter::newHeader(MemoKind kind) {
  std::string header(mf::kHeaderSize, '\0');
  switch (kind) {
    case MemoKind::Fpt:
      // 512 / 64 = 8, the first block behind the header.
      writeBe32(header.data() + mf::kFptOffsetNextFree, mf::kHeaderSize / mf::kFptBlockSizeCreated);
      writeBe16(header.data() + mf::kFptOffsetBlockSize, mf::kFptBlockSizeCreated);
      break;
    case MemoKind::Dbt3:
      writeLe32(header.data() + mf::kDbtOffsetNextFree, 1);
      header[16] = 0x03;  // dBASE III version mark
      break;
    case MemoKind::Dbt4:
      writeLe32(header.data() + mf::kDbtOffsetNextFree, 1);
      header[18] = 0x02;  // as dBASE IV writes it
      header[19] = 0x01;
      writeLe16(header.data() + mf::kDbt4OffsetBlockSize, mf::kDbtBlockSize);
      break;
  }
  return header;
}

// Positions count from start because out may already hold other memos, as MemoFile's collected
// ones do. The pointer is taken anew after each resize, which may move the buffer.
void MemoWriter::appendBlock(std::string_view data, std::string& out) const {
  const std::size_t start = out.size();
  switch (m_kind) {
    case MemoKind::Fpt:
      out.resize(start + mf::kFptBlockHeaderSize);
      writeBe32(out.data() + start, mf::kFptTypeText);
      writeBe32(out.data() + start + 4, static_cast<uint32_t>(data.size()));
      out += data;
      break;
    case MemoKind::Dbt3:
      out += data;
      out += mf::kDbtEnd;
      out += mf::kDbtEnd;
      break;
    case MemoKind::Dbt4:
      out.append(mf::kDbt4BlockMark, 4);
      out.resize(start + mf::kDbt4BlockHeaderSize);
      // A memo of 5 bytes stores 13; the trailer is not counted.
      writeLe32(out.data() + start + 4, static_cast<uint32_t>(data.size() + mf::kDbt4BlockHeaderSize));
      out += data;
      out.append(mf::kDbt4Trailer, sizeof mf::kDbt4Trailer);
      break;
  }
}

// Must agree with appendBlock: MemoFile::write picks and shrinks a free run by this size, while
// write measures the encoded bytes again and would silently go to the end of the file if they did
// not fit.
std::size_t MemoWriter::encodedSize(std::string_view data) const {
  switch (m_kind) {
    case MemoKind::Fpt:
      return mf::kFptBlockHeaderSize + data.size();
    case MemoKind::Dbt3:
      return data.size() + 2;
    case MemoKind::Dbt4:
      return mf::kDbt4BlockHeaderSize + data.size() + sizeof mf::kDbt4Trailer;
  }
  return data.size();
}

Status MemoWriter::writeNextFree(uint32_t nextFree) {
  char bytes[4];
  if (m_kind == MemoKind::Fpt) {
    writeBe32(bytes, nextFree);
  } else {
    writeLe32(bytes, nextFree);
  }
  if (!m_file.writeAt(0, std::string_view(bytes, 4))) return ioError();
  return Status::ok();
}

Status MemoWriter::encode(std::string_view data, std::string& bytes) const {
  if (data.size() > mf::kMaxFileSize) {
    return Status::error(StatusKind::Invalid, m_fileName, "memo too large");
  }
  // Only this kind finds a memo's end by the mark; the others store a length and may hold the
  // byte.
  if (m_kind == MemoKind::Dbt3 && data.find(mf::kDbtEnd) != std::string_view::npos) {
    return Status::error(StatusKind::Invalid, m_fileName, "a dBASE III memo cannot hold the byte 0x1A (its end mark)");
  }
  appendBlock(data, bytes);
  return Status::ok();
}

Status MemoWriter::write(std::string_view data, uint32_t freeBlock, uint32_t freeCount, uint32_t& block) {
  std::string bytes;
  if (Status s = encode(data, bytes); !s) return s;
  const uint64_t needed = (bytes.size() + m_blockSize - 1) / m_blockSize;
  // A freeBlock of 0 means no run, as firstBlock is at least 1.
  if (freeBlock >= firstBlock() && needed <= freeCount) {
    // Not padded: the rest of the run's last block keeps its old bytes, which lie behind the new
    // memo's length or end mark. The header stays as it is.
    if (!m_file.writeAt(static_cast<uint64_t>(freeBlock) * m_blockSize, bytes)) return ioError();
    block = freeBlock;
    return Status::ok();
  }

  // New blocks go to the end of the file. Blocks are always written whole, so that is where the header's
  // next free block points; a header that says otherwise is not trusted, so nothing is ever overwritten
  // and no hole is made.
  const int64_t size = m_file.size();
  if (size < 0) return ioError();
  const uint64_t endBlock = (static_cast<uint64_t>(size) + m_blockSize - 1) / m_blockSize;
  // The maximum keeps a block that overlaps the header from being used when the file is shorter
  // than the header.
  const uint64_t start = std::max<uint64_t>(endBlock, firstBlock());
  const uint64_t end = start + needed;
  // This limit also makes the casts of start and end to 32 bits lossless.
  if (end * m_blockSize > mf::kMaxFileSize) return Status::error(StatusKind::IoError, m_fileName, "memo file full");
  // With 64-byte blocks, 100 bytes of FPT text encode to 108 and are padded to 128, so the next
  // append finds the file ending on a block boundary.
  bytes.resize(needed * m_blockSize, '\0');
  if (!m_file.writeAt(start * m_blockSize, bytes)) return ioError();
  if (Status s = writeNextFree(static_cast<uint32_t>(end)); !s) return s;
  block = static_cast<uint32_t>(start);
  return Status::ok();
}

Status MemoWriter::reset() {
  // Header fields other than the next free block, such as the block size, survive the cut.
  if (!m_file.truncate(mf::kHeaderSize)) return ioError();
  return writeNextFree(firstBlock());
}

}  // namespace dbf
