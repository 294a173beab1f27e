/*
 * Turns the raw bytes of index headers and pages into CdxHeader and IndexNode values. A header is
 * needed first, since its key length tells the page decoder where one key ends and the next
 * begins. Both decoders fill a local object and move it into out at the end, so a Corrupt result
 * leaves the caller's object as it was. Interior pages are plain arrays of fixed-width entries,
 * while a leaf is unpacked in order, each key built on the one before it.
 */
#include "dbf/cdx_reader.h"

#include <cstring>

#include "dbf/cdx_format.h"
#include "dbf/index_bytes.h"

namespace dbf {
namespace {

using namespace bytes;

Status corrupt(const std::string& file, const std::string& message) {
  return Status::error(StatusKind::Corrupt, file, message);
}

// The NUL-terminated text at pos inside the pool, cut at the pool's end.
std::string poolText(std::string_view pool, std::size_t pos) {
  // The position comes from the file. Past the pool's end it gives an empty text, where substr
  // could throw.
  if (pos >= pool.size()) return {};
  std::string_view s = pool.substr(pos);
  std::size_t nul = s.find('\0');
  // Without a NUL, find gives npos and substr takes the rest of the pool.
  return std::string(s.substr(0, nul));
}

}  // namespace

Status decodeCdxHeader(std::string_view b, const std::string& file, CdxHeader& out) {
  if (b.size() < cdx::kHeaderSize) return corrupt(file, "index header too short");
  CdxHeader h;
  h.root = le32(b, cdx::kHeaderRoot);
  h.freeList = le32(b, cdx::kHeaderFreeList);
  // The version is big-endian, unlike the numbers around it.
  h.version = be32(b, cdx::kHeaderVersion);
  h.keyLength = le16(b, cdx::kHeaderKeyLength);
  h.options = static_cast<uint8_t>(b[cdx::kHeaderOptions]);
  h.signature = static_cast<uint8_t>(b[cdx::kHeaderSignature]);
  h.descending = le16(b, cdx::kHeaderDescending) != 0;
  std::string_view pool = b.substr(cdx::kHeaderPool, cdx::kPoolSize);
  h.keyExpression = poolText(pool, le16(b, cdx::kHeaderKeyPos));
  // Without the option bit forExpression stays empty, whatever position the header holds.
  if (h.options & cdx::kOptionFor) h.forExpression = poolText(pool, le16(b, cdx::kHeaderForPos));
  if (h.keyLength == 0 || h.keyLength > cdx::kMaxKeyLength)
    return corrupt(file, "key length " + std::to_string(h.keyLength) + " out of range");
  if (h.root == 0 || h.root % cdx::kPageSize != 0 || h.root == kNoPage)
    return corrupt(file, "bad root page pointer " + std::to_string(h.root));
  out = std::move(h);
  return Status::ok();
}

Status decodeCdxPage(std::string_view page, uint32_t offset, std::size_t keyLength, char padByte,
                     const std::string& file, IndexNode& out) {
  auto bad = [&](const std::string& what) {
    return corrupt(file, "page " + std::to_string(offset) + ": " + what);
  };
  if (page.size() < cdx::kPageSize) return bad("short page");
  IndexNode node;
  node.offset = offset;
  node.keyLength = keyLength;
  uint16_t attributes = le16(page, cdx::kNodeAttributes);
  std::size_t count = le16(page, cdx::kNodeCount);
  node.leaf = (attributes & cdx::kAttrLeaf) != 0;
  node.root = (attributes & cdx::kAttrRoot) != 0;
  node.left = le32(page, cdx::kNodeLeft);
  node.right = le32(page, cdx::kNodeRight);
  // The spare room lets a few entries be inserted later without moving the buffers.
  node.keys.reserve((count + IndexNode::kSpareEntries) * keyLength);
  node.recnos.reserve(count + IndexNode::kSpareEntries);

  if (!node.leaf) {
    // An entry is the key, a 4-byte record number and a 4-byte child offset: with 10-byte keys
    // entry 3 starts 54 bytes into the table.
    if (count * (keyLength + 8) > cdx::kInteriorSpace) return bad("too many keys for an interior page");
    node.children.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
      std::size_t at = cdx::kInteriorEntries + i * (keyLength + 8);
      node.keys.append(page.substr(at, keyLength));
      node.recnos.push_back(be32(page, at + keyLength));
      node.children.push_back(be32(page, at + keyLength + 4));
    }
    out = std::move(node);
    return Status::ok();
  }

  unsigned recBits = static_cast<uint8_t>(page[cdx::kLeafRecnoBits]);
  unsigned dupBits = static_cast<uint8_t>(page[cdx::kLeafDupBits]);
  unsigned trailBits = static_cast<uint8_t>(page[cdx::kLeafTrailBits]);
  std::size_t entryBytes = static_cast<uint8_t>(page[cdx::kLeafEntryBytes]);
  if (count == 0) {  // the parameters of an empty leaf do not matter
    out = std::move(node);
    return Status::ok();
  }
  // These limits keep an entry within the 64-bit v, a record number within 32 bits and the shifts
  // below under 64.
  if (entryBytes < 1 || entryBytes > 8 || recBits > 32 || dupBits > 16 || trailBits > 16 ||
      recBits + dupBits + trailBits > entryBytes * 8)
    return bad("bad leaf compression parameters");
  if (count * entryBytes > cdx::kLeafSpace) return bad("too many keys for a leaf page");
  const uint64_t recMask = (uint64_t{1} << recBits) - 1;
  const uint64_t dupMask = (uint64_t{1} << dupBits) - 1;
  const uint64_t trailMask = (uint64_t{1} << trailBits) - 1;
  const std::size_t entriesEnd = cdx::kLeafEntries + count * entryBytes;
  // Key bytes are stacked from the page's end downwards, the first key's lying last.
  std::size_t keyEnd = cdx::kPageSize;
  node.keys.resize(count * keyLength);
  char* key = node.keys.data();
  for (std::size_t i = 0; i < count; ++i, key += keyLength) {
    uint64_t v = 0;
    std::size_t at = cdx::kLeafEntries + i * entryBytes;
    // Little-endian: with 16, 4 and 4 bits, the bytes 07 00 32 (hex) give 0x320007, which is
    // record 7, dup 2, trail 3. A 10-byte key then has 5 stored bytes.
    for (std::size_t k = 0; k < entryBytes; ++k) v |= static_cast<uint64_t>(static_cast<uint8_t>(page[at + k])) << (8 * k);
    uint32_t recno = static_cast<uint32_t>(v & recMask);
    std::size_t dup = static_cast<std::size_t>((v >> recBits) & dupMask);
    std::size_t trail = static_cast<std::size_t>((v >> (recBits + dupBits)) & trailMask);
    // dup is tested first, so keyLength - dup cannot wrap. The first key has no predecessor to
    // copy from.
    if (dup > keyLength || trail > keyLength - dup || (i == 0 && dup > 0)) return bad("bad key compression");
    std::size_t stored = keyLength - dup - trail;
    // Written as a sum because keyEnd - stored could wrap below zero.
    if (keyEnd < entriesEnd + stored) return bad("keys overlap the entry table");
    keyEnd -= stored;
    // The first dup bytes are the previous key's.
    if (dup > 0) std::memcpy(key, key - keyLength, dup);
    std::memcpy(key + dup, page.data() + keyEnd, stored);
    std::memset(key + dup + stored, padByte, trail);
    node.recnos.push_back(recno);
  }
  out = std::move(node);
  return Status::ok();
}

}  // namespace dbf
