#include "dbf/cdx_writer.h"

#include <algorithm>

#include "dbf/cdx_format.h"
#include "dbf/index_bytes.h"

namespace dbf {
namespace {

using namespace bytes;

unsigned bitsFor(uint64_t value) {
  unsigned bits = 1;
  while (bits < 64 && (value >> bits) != 0) ++bits;
  return bits;
}

std::size_t trailingPad(std::string_view key, char pad) {
  std::size_t n = 0;
  while (n < key.size() && key[key.size() - 1 - n] == pad) ++n;
  return n;
}

std::size_t commonPrefix(std::string_view a, std::string_view b) {
  std::size_t n = 0;
  while (n < a.size() && n < b.size() && a[n] == b[n]) ++n;
  return n;
}

// Bytes of one packed entry and the bits of its record number, for the largest record number of a page.
struct LeafLayout {
  unsigned recBits;
  unsigned countBits;
  std::size_t entryBytes;
};

LeafLayout leafLayout(std::size_t keyLength, uint32_t maxRecno) {
  LeafLayout l;
  l.countBits = bitsFor(keyLength);
  std::size_t bits = bitsFor(maxRecno) + 2 * l.countBits;
  l.entryBytes = (bits + 7) / 8;
  l.recBits = static_cast<unsigned>(std::min<std::size_t>(32, l.entryBytes * 8 - 2 * l.countBits));
  return l;
}

// The bytes key takes packed after previous (empty for a page's first key).
std::size_t packedKeyBytes(std::string_view previous, std::string_view key, char padByte) {
  const std::size_t trail = trailingPad(key, padByte);
  if (previous.empty()) return key.size() - trail;
  const std::size_t previousTrail = trailingPad(previous, padByte);
  return key.size() - std::min({commonPrefix(previous, key), key.size() - trail, key.size() - previousTrail}) - trail;
}

}  // namespace

std::string encodeCdxHeader(const CdxHeader& h) {
  std::string b(cdx::kHeaderSize, '\0');
  putLe32(b, cdx::kHeaderRoot, h.root);
  putLe32(b, cdx::kHeaderFreeList, h.freeList);
  putBe32(b, cdx::kHeaderVersion, h.version);
  putLe16(b, cdx::kHeaderKeyLength, h.keyLength);
  b[cdx::kHeaderOptions] = static_cast<char>(h.options);
  b[cdx::kHeaderSignature] = static_cast<char>(h.signature);
  putLe16(b, cdx::kHeaderDescending, h.descending ? 1 : 0);
  std::string key = h.keyExpression.substr(0, cdx::kPoolSize / 2 - 1);
  std::string forText = h.forExpression.substr(0, cdx::kPoolSize / 2 - 1);
  putLe16(b, cdx::kHeaderKeyPos, 0);
  putLe16(b, cdx::kHeaderKeyLength2, static_cast<uint16_t>(key.size() + 1));
  putLe16(b, cdx::kHeaderForPos, static_cast<uint16_t>(key.size() + 1));
  putLe16(b, cdx::kHeaderForLength, static_cast<uint16_t>(forText.size() + 1));
  b.replace(cdx::kHeaderPool, key.size(), key);
  b.replace(cdx::kHeaderPool + key.size() + 1, forText.size(), forText);
  return b;
}

bool encodeCdxPage(const IndexNode& node, char padByte, std::string& page) {
  const std::size_t keyLength = node.keyLength;
  const std::size_t count = node.size();
  page.assign(cdx::kPageSize, '\0');
  uint16_t attributes = static_cast<uint16_t>((node.leaf ? cdx::kAttrLeaf : 0) | (node.root ? cdx::kAttrRoot : 0));
  putLe16(page, cdx::kNodeAttributes, attributes);
  putLe16(page, cdx::kNodeCount, static_cast<uint16_t>(count));
  putLe32(page, cdx::kNodeLeft, node.left);
  putLe32(page, cdx::kNodeRight, node.right);

  if (!node.leaf) {
    if (count > cdx::interiorCapacity(keyLength) || node.children.size() != count) return false;
    for (std::size_t i = 0; i < count; ++i) {
      std::size_t at = cdx::kInteriorEntries + i * (keyLength + 8);
      page.replace(at, keyLength, node.key(i));
      putBe32(page, at + keyLength, node.recnos[i]);
      putBe32(page, at + keyLength + 4, node.children[i]);
    }
    return true;
  }

  uint32_t maxRecno = 0;
  for (uint32_t r : node.recnos) maxRecno = std::max(maxRecno, r);
  LeafLayout l = leafLayout(keyLength, maxRecno);
  const uint64_t countMask = (uint64_t{1} << l.countBits) - 1;
  putLe32(page, cdx::kLeafRecnoMask, l.recBits >= 32 ? 0xFFFFFFFFu : (uint32_t{1} << l.recBits) - 1);
  page[cdx::kLeafDupMask] = static_cast<char>(countMask);
  page[cdx::kLeafTrailMask] = static_cast<char>(countMask);
  page[cdx::kLeafRecnoBits] = static_cast<char>(l.recBits);
  page[cdx::kLeafDupBits] = static_cast<char>(l.countBits);
  page[cdx::kLeafTrailBits] = static_cast<char>(l.countBits);
  page[cdx::kLeafEntryBytes] = static_cast<char>(l.entryBytes);

  std::size_t entriesEnd = cdx::kLeafEntries + count * l.entryBytes;
  if (entriesEnd > cdx::kPageSize) return false;
  std::size_t keyEnd = cdx::kPageSize;
  std::string_view previous;
  std::size_t previousTrail = 0;
  for (std::size_t i = 0; i < count; ++i) {
    std::string_view key = node.key(i);
    std::size_t trail = trailingPad(key, padByte);
    std::size_t dup = 0;
    if (i > 0) dup = std::min({commonPrefix(previous, key), keyLength - trail, keyLength - previousTrail});
    std::size_t stored = keyLength - dup - trail;
    if (keyEnd < entriesEnd + stored) return false;
    keyEnd -= stored;
    page.replace(keyEnd, stored, key.substr(dup, stored));
    uint64_t v = static_cast<uint64_t>(node.recnos[i]) | static_cast<uint64_t>(dup) << l.recBits |
                 static_cast<uint64_t>(trail) << (l.recBits + l.countBits);
    std::size_t at = cdx::kLeafEntries + i * l.entryBytes;
    for (std::size_t k = 0; k < l.entryBytes; ++k) page[at + k] = static_cast<char>(v >> (8 * k));
    previous = key;
    previousTrail = trail;
  }
  putLe16(page, cdx::kLeafFreeSpace, static_cast<uint16_t>(keyEnd - entriesEnd));
  return true;
}

bool cdxPageFits(const IndexNode& node, char padByte) {
  const std::size_t keyLength = node.keyLength;
  const std::size_t count = node.size();
  if (!node.leaf) return count <= cdx::interiorCapacity(keyLength) && node.children.size() == count;
  uint32_t maxRecno = 0;
  for (uint32_t r : node.recnos) maxRecno = std::max(maxRecno, r);
  std::size_t used = count * leafLayout(keyLength, maxRecno).entryBytes;
  std::string_view previous;
  std::size_t previousTrail = 0;
  for (std::size_t i = 0; i < count && used <= cdx::kLeafSpace; ++i) {
    const std::string_view key = node.key(i);
    const std::size_t trail = trailingPad(key, padByte);
    std::size_t dup = 0;
    if (i > 0) dup = std::min({commonPrefix(previous, key), keyLength - trail, keyLength - previousTrail});
    used += keyLength - dup - trail;
    previous = key;
    previousTrail = trail;
  }
  return used <= cdx::kLeafSpace;
}

bool cdxLeafRangeFits(const IndexNode& leaf, std::size_t from, std::size_t to, char padByte, std::size_t& packedKeys,
                      uint32_t& maxRecno) {
  packedKeys = 0;
  maxRecno = 0;
  for (std::size_t i = from; i < to; ++i) {
    packedKeys += packedKeyBytes(i > from ? leaf.key(i - 1) : std::string_view(), leaf.key(i), padByte);
    maxRecno = std::max(maxRecno, leaf.recnos[i]);
  }
  return (to - from) * leafLayout(leaf.keyLength, maxRecno).entryBytes + packedKeys <= cdx::kLeafSpace;
}

bool cdxLeafFits(IndexNode& leaf, char padByte) {
  if (leaf.packedKeys == IndexNode::kUnknown) {
    return cdxLeafRangeFits(leaf, 0, leaf.size(), padByte, leaf.packedKeys, leaf.maxRecno);
  }
  return leaf.size() * leafLayout(leaf.keyLength, leaf.maxRecno).entryBytes + leaf.packedKeys <= cdx::kLeafSpace;
}

void cdxLeafInsert(IndexNode& leaf, std::size_t i, std::string_view key, uint32_t recno, char padByte) {
  cdxLeafFits(leaf, padByte);
  // The new key adds its own bytes and changes those of the key after it, now packed against the new one.
  const std::string_view before = i > 0 ? leaf.key(i - 1) : std::string_view();
  std::size_t packed = leaf.packedKeys + packedKeyBytes(before, key, padByte);
  if (i < leaf.size()) {
    packed += packedKeyBytes(key, leaf.key(i), padByte);
    packed -= packedKeyBytes(before, leaf.key(i), padByte);
  }
  const uint32_t maxRecno = std::max(leaf.maxRecno, recno);
  leaf.insert(i, key, recno);
  leaf.packedKeys = packed;
  leaf.maxRecno = maxRecno;
}

CdxLeafSizer::CdxLeafSizer(std::size_t keyLength, char padByte)
    : m_keyLength(keyLength), m_pad(padByte), m_countBits(bitsFor(keyLength)) {}

std::size_t CdxLeafSizer::storedBytes(std::string_view key, std::size_t& trail) const {
  trail = trailingPad(key, m_pad);
  std::size_t dup = 0;
  if (m_count > 0) dup = std::min({commonPrefix(m_previous, key), m_keyLength - trail, m_keyLength - m_previousTrail});
  return m_keyLength - dup - trail;
}

bool CdxLeafSizer::add(std::string_view key, uint32_t recno) {
  std::size_t trail = 0;
  const std::size_t keyBytes = m_keyBytes + storedBytes(key, trail);
  const uint32_t maxRecno = std::max(m_maxRecno, recno);
  if ((m_count + 1) * leafLayout(m_keyLength, maxRecno).entryBytes + keyBytes > cdx::kLeafSpace) return false;
  m_keyBytes = keyBytes;
  m_maxRecno = maxRecno;
  m_previous.assign(key);
  m_previousTrail = trail;
  ++m_count;
  return true;
}

void CdxLeafSizer::clear() {
  m_count = 0;
  m_keyBytes = 0;
  m_maxRecno = 0;
  m_previous.clear();
  m_previousTrail = 0;
}

}  // namespace dbf
