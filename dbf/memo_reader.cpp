/*
 * Turns a block number into a file offset and fetches the memo there, by stored length (readSized)
 * or by scanning for an end mark (readUntilEnd). The block size that readHeader yields must be
 * passed back in with each memo request. read takes a first piece of up to 1024 bytes, decides
 * from the kind and the block's first bytes which way applies, and hands that piece on so that
 * short memos need no second read. view answers straight from the mapped bytes where it can and
 * otherwise falls back to read, which also does the error reporting.
 */
#include "dbf/memo_reader.h"

#include <cstring>

#include "dbf/little_endian.h"
#include "platform/mapped_copy.h"

namespace dbf {

namespace mf = memo_format;

namespace {

// Bytes read at a memo's start: its block header and, for most memos, the whole text.
constexpr std::size_t kFirstRead = 1024;

}  // namespace

Status MemoReader::corrupt(const std::string& message) const {
  return Status::error(StatusKind::Corrupt, m_fileName, message);
}

Status MemoReader::ioError() const {
  return Status::error(StatusKind::IoError, m_fileName, platform::systemErrorText(m_file.error()), m_file.error());
}

// The offset is compared first, so the subtraction cannot wrap. A range that is only partly in the
// view goes to the file as a whole, which is why a short count means the end of the file and not
// the end of the view.
int64_t MemoReader::readAt(uint64_t offset, char* data, std::size_t size) {
  // A file cut since the view was made is read, and found short, the ordinary way.
  if (offset <= m_view.size() && size <= m_view.size() - offset &&
      platform::copyMapped(data, m_view.data() + offset, size)) {
    return static_cast<int64_t>(size);
  }
  return m_file.readAt(offset, data, size);
}

Status MemoReader::readHeader(uint32_t& blockSize, uint32_t& nextFree) {
  // 32 bytes reach past the last field needed, the dBASE IV block size at 20 and 21.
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
  // read divides by the block size to count blocks.
  if (blockSize == 0) return corrupt("memo block size 0");
  return Status::ok();
}

Status MemoReader::read(uint32_t block, uint32_t blockSize, std::string& out, uint32_t* allocatedBlocks) {
  out.clear();
  // Widened before multiplying, since a damaged 32-bit block number times the block size can
  // exceed 32 bits.
  const uint64_t offset = static_cast<uint64_t>(block) * blockSize;
  // With 64-byte blocks, 1 to 7 still lie in the 512-byte header and 8 is the first valid one.
  if (block == 0 || offset < mf::kHeaderSize) {
    return corrupt("memo pointer " + std::to_string(block) + " points into the header");
  }
  char buffer[kFirstRead];
  const int64_t n = readAt(offset, buffer, sizeof buffer);
  if (n < 0) return ioError();
  if (n == 0) return corrupt("memo pointer " + std::to_string(block) + " past the end of the file");
  const std::string_view first(buffer, static_cast<std::size_t>(n));

  uint32_t overhead = 0;  // bytes of the block besides the memo, for the blocks it occupies
  Status status;
  if (m_kind == MemoKind::Fpt) {
    if (n < 8) return corrupt("memo block " + std::to_string(block) + " cut off");
    overhead = mf::kFptBlockHeaderSize;
    // The type in the first four bytes is not looked at: pictures and text both come back as raw
    // bytes.
    status = readSized(offset, first, overhead, readBe32(buffer + 4), out);
  } else if (m_kind == MemoKind::Dbt4 && n >= 8 && std::memcmp(buffer, mf::kDbt4BlockMark, 4) == 0) {
    const uint32_t length = readLe32(buffer + 4);
    // The stored length counts its own 8 header bytes, so 13 means 5 bytes of memo; a value below
    // 8 would wrap in the subtraction below.
    if (length < mf::kDbt4BlockHeaderSize) return corrupt("memo block " + std::to_string(block) + " has length < 8");
    // The trailer lies outside the stored length but takes up room: with 512-byte blocks, 502
    // bytes of memo fill one block and 503 need two.
    overhead = mf::kDbt4BlockHeaderSize + sizeof mf::kDbt4Trailer;
    status = readSized(offset, first, mf::kDbt4BlockHeaderSize, length - mf::kDbt4BlockHeaderSize, out);
  } else {
    // dBASE IV blocks without the mark come here too and are read as dBASE III text.
    overhead = 2;  // the two end marks
    status = readUntilEnd(offset, first, out);
  }
  if (!status) return status;
  if (allocatedBlocks) {
    *allocatedBlocks = static_cast<uint32_t>((overhead + out.size() + blockSize - 1) / blockSize);
  }
  return Status::ok();
}

Status MemoReader::view(uint32_t block, uint32_t blockSize, std::string_view& out, std::string& scratch) {
  const uint64_t offset = static_cast<uint64_t>(block) * blockSize;
  if (block > 0 && offset >= mf::kHeaderSize && offset <= m_view.size() && m_view.size() - offset >= 8) {
    const char* start = m_view.data() + offset;
    // Stays 0 for text without a stored length, which sends the request to read below.
    uint64_t header = 0;
    uint64_t length = 0;
    if (m_kind == MemoKind::Fpt) {
      header = mf::kFptBlockHeaderSize;
      length = readBe32(start + 4);
    } else if (m_kind == MemoKind::Dbt4 && std::memcmp(start, mf::kDbt4BlockMark, 4) == 0 &&
               readLe32(start + 4) >= mf::kDbt4BlockHeaderSize) {
      header = mf::kDbt4BlockHeaderSize;
      length = readLe32(start + 4) - mf::kDbt4BlockHeaderSize;
    }
    // The length is unchecked until here; the 64-bit sum cannot wrap, and a memo reaching beyond
    // the view is left to read.
    if (header > 0 && header + length <= m_view.size() - offset) {
      out = std::string_view(start + header, static_cast<std::size_t>(length));
      return Status::ok();
    }
  }
  Status status = read(block, blockSize, scratch);
  out = scratch;
  return status;
}

Status MemoReader::readSized(uint64_t offset, std::string_view first, uint32_t headerSize, uint32_t length,
                             std::string& out) {
  const uint64_t end = offset + headerSize + length;
  if (uint64_t{headerSize} + length <= first.size()) {
    out.assign(first.substr(headerSize, length));
    return Status::ok();
  }
  // A memo that ends inside the view needs no look at the file size.
  if (end > m_view.size()) {
    // A short first read ended at the end of the file; otherwise the file's size decides.
    uint64_t fileSize = offset + first.size();
    if (first.size() == kFirstRead) {
      const int64_t size = m_file.size();
      if (size < 0) return ioError();
      fileSize = static_cast<uint64_t>(size);
    }
    if (end > fileSize) {
      return corrupt("memo of " + std::to_string(length) + " bytes at offset " + std::to_string(offset) +
                     " runs past the end of the file");
    }
  }
  // Sized only after the length has passed the checks, so a damaged length cannot ask for up to 4
  // GB of memory.
  out.resize(length);
  // Reads the data again from its start, including what the first piece held, so that it arrives
  // in one go. A file cut since the check shows as a short count.
  if (readAt(offset + headerSize, out.data(), length) != static_cast<int64_t>(length)) {
    out.clear();
    return ioError();
  }
  return Status::ok();
}

Status MemoReader::readUntilEnd(uint64_t offset, std::string_view first, std::string& out) {
  char chunk[mf::kDbtBlockSize];
  std::string_view part = first;
  std::size_t asked = kFirstRead;
  for (uint64_t pos = offset + first.size();;) {
    // One end mark is enough to stop, so it does not matter if the second falls into the next
    // chunk.
    const std::size_t end = part.find(mf::kDbtEnd);
    if (end != std::string_view::npos) {
      out.append(part.substr(0, end));
      return Status::ok();
    }
    out.append(part);
    // An unmarked text of 1500 bytes ends here on its second piece, 476 bytes of 512 asked; one of
    // exactly 1024 ends after an empty read.
    if (part.size() < asked) break;  // a short read: the end of the file
    const int64_t n = readAt(pos, chunk, sizeof chunk);
    if (n < 0) return ioError();
    part = std::string_view(chunk, static_cast<std::size_t>(n));
    asked = sizeof chunk;
    pos += static_cast<uint64_t>(n);
  }
  return Status::ok();  // no end mark: the text runs to the end of the file, as other readers take it
}

}  // namespace dbf
