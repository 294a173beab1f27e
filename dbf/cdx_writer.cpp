/*
 * Packs index headers and pages into bytes and works out whether a set of entries fits a page. The
 * full encoder, the fit checks, the insert and the sequential builder share one leaf layout and
 * one rule for the bytes a key takes over from its predecessor; these must stay in step, or a page
 * judged to fit would fail to encode. In a leaf the entry table grows from the front and the key
 * bytes from the end, so the space between them is what is left. An IndexNode carries its packed
 * size along between inserts, while CdxLeafBuilder keeps just the packed bytes and the last key.
 */
#include "dbf/cdx_writer.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "dbf/cdx_format.h"
#include "dbf/index_bytes.h"

namespace dbf {
namespace {

using namespace bytes;

// Zero still takes one bit, and 10 takes four. The test against 64 comes first because a shift by
// 64 is undefined.
unsigned bitsFor(uint64_t value) {
  unsigned bits = 1;
  while (bits < 64 && (value >> bits) != 0) ++bits;
  return bits;
}

// Copies because key bytes have no alignment. The caller makes sure that eight bytes can be read.
uint64_t word(const char* bytes) {
  uint64_t w = 0;
  std::memcpy(&w, bytes, sizeof w);
  return w;
}

// Eight bytes at a time, then byte by byte.
std::size_t trailingPad(std::string_view key, char pad) {
  // The product repeats the pad in all eight bytes, so a blank gives 0x2020202020202020 and byte
  // order does not matter. The unsigned cast keeps a pad of 0x80 or more from being sign-extended.
  const uint64_t pads = 0x0101010101010101ull * static_cast<unsigned char>(pad);
  std::size_t n = 0;
  while (n + 8 <= key.size() && word(key.data() + key.size() - n - 8) == pads) n += 8;
  while (n < key.size() && key[key.size() - 1 - n] == pad) ++n;
  return n;
}

std::size_t commonPrefix(std::string_view a, std::string_view b) {
  const std::size_t size = std::min(a.size(), b.size());
  std::size_t n = 0;
  if constexpr (std::endian::native == std::endian::little) {
    for (; n + 8 <= size; n += 8) {
      const uint64_t differ = word(a.data() + n) ^ word(b.data() + n);
      // In little-endian order the lowest set bit lies in the first differing byte: a difference
      // at byte 3 gives 24 to 31 trailing zeros, and divided by 8 that is 3. Other byte orders use
      // the byte loop alone.
      if (differ != 0) return n + static_cast<std::size_t>(std::countr_zero(differ)) / 8;
    }
  }
  while (n < size && a[n] == b[n]) ++n;
  return n;
}

// Bytes of one packed entry and the bits of its record number, for the largest record number of a page.
struct LeafLayout {
  unsigned recBits;
  unsigned countBits;
  std::size_t entryBytes;
};

// Whole bytes are used, and the bits left over go to the record number. With 10-byte keys and
// highest record 1000, the counts take 4 bits each and the record 10, so 18 bits become 3 bytes
// and recBits grows to 16. The cap of 32 matches the limit the reader checks: 1-byte keys with a
// 32-bit record number take 5 bytes, which would leave 38 bits.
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
  // The shared prefix stops at the trailing pad of either key, so dup and trail cannot overlap and
  // the difference cannot wrap. After "AB  ", the key "AB C" has a common prefix of 3 but a dup of
  // 2, and stores 2 bytes; a repeated "AB  " stores none.
  return key.size() - std::min({commonPrefix(previous, key), key.size() - trail, key.size() - previousTrail}) - trail;
}

// The head of a leaf page: attributes, count, links and the bit layout of its entries.
void putLeafHead(std::string& page, std::size_t count, uint32_t left, uint32_t right, bool root, const LeafLayout& l) {
  // This wipes the page, so the head goes in before entries and keys. The free space field stays 0
  // until the caller has placed the keys.
  page.assign(cdx::kPageSize, '\0');
  putLe16(page, cdx::kNodeAttributes, static_cast<uint16_t>(cdx::kAttrLeaf | (root ? cdx::kAttrRoot : 0)));
  putLe16(page, cdx::kNodeCount, static_cast<uint16_t>(count));
  putLe32(page, cdx::kNodeLeft, left);
  putLe32(page, cdx::kNodeRight, right);
  const uint64_t countMask = (uint64_t{1} << l.countBits) - 1;
  // Shifting a 32-bit value by 32 is undefined, hence the separate full mask.
  putLe32(page, cdx::kLeafRecnoMask, l.recBits >= 32 ? 0xFFFFFFFFu : (uint32_t{1} << l.recBits) - 1);
  page[cdx::kLeafDupMask] = static_cast<char>(countMask);
  page[cdx::kLeafTrailMask] = static_cast<char>(countMask);
  page[cdx::kLeafRecnoBits] = static_cast<char>(l.recBits);
  page[cdx::kLeafDupBits] = static_cast<char>(l.countBits);
  page[cdx::kLeafTrailBits] = static_cast<char>(l.countBits);
  page[cdx::kLeafEntryBytes] = static_cast<char>(l.entryBytes);
}

// Entry i of a leaf page: record number, duplicate and trailing count packed into entryBytes bytes.
void putLeafEntry(std::string& page, std::size_t i, const LeafLayout& l, uint32_t recno, std::size_t dup,
                  std::size_t trail) {
  // Each value must fit its field or it would spill into the next; a layout made for the page's
  // highest record number ensures that. With 16 and 4 bits, record 1000, dup 2 and trail 1 give
  // 0x1203E8, stored as E8 03 12.
  const uint64_t v = static_cast<uint64_t>(recno) | static_cast<uint64_t>(dup) << l.recBits |
                     static_cast<uint64_t>(trail) << (l.recBits + l.countBits);
  const std::size_t at = cdx::kLeafEntries + i * l.entryBytes;
  for (std::size_t k = 0; k < l.entryBytes; ++k) page[at + k] = static_cast<char>(v >> (8 * k));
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
  // Each text is cut to one byte less than half the pool, so both fit with their NULs.
  std::string key = h.keyExpression.substr(0, cdx::kPoolSize / 2 - 1);
  std::string forText = h.forExpression.substr(0, cdx::kPoolSize / 2 - 1);
  putLe16(b, cdx::kHeaderKeyPos, 0);
  putLe16(b, cdx::kHeaderKeyLength2, static_cast<uint16_t>(key.size() + 1));
  // The FOR text follows the key's NUL: a 4-byte key expression puts it at 5. Both lengths count
  // the NUL, so an empty FOR text has length 1.
  putLe16(b, cdx::kHeaderForPos, static_cast<uint16_t>(key.size() + 1));
  putLe16(b, cdx::kHeaderForLength, static_cast<uint16_t>(forText.size() + 1));
  // Replacing equal lengths keeps the header's size, and the NULs come from the initial fill.
  b.replace(cdx::kHeaderPool, key.size(), key);
  b.replace(cdx::kHeaderPool + key.size() + 1, forText.size(), forText);
  return b;
}

// False means the node does not fit, or an interior node's children do not match its keys; page
// then holds a partial result and must not be written.
bool encodeCdxPage(const IndexNode& node, char padByte, std::string& page) {
  const std::size_t keyLength = node.keyLength;
  const std::size_t count = node.size();
  if (!node.leaf) {
    page.assign(cdx::kPageSize, '\0');
    putLe16(page, cdx::kNodeAttributes, static_cast<uint16_t>(node.root ? cdx::kAttrRoot : 0));
    putLe16(page, cdx::kNodeCount, static_cast<uint16_t>(count));
    putLe32(page, cdx::kNodeLeft, node.left);
    putLe32(page, cdx::kNodeRight, node.right);
    if (count > cdx::interiorCapacity(keyLength) || node.children.size() != count) return false;
    for (std::size_t i = 0; i < count; ++i) {
      std::size_t at = cdx::kInteriorEntries + i * (keyLength + 8);
      page.replace(at, keyLength, node.key(i));
      putBe32(page, at + keyLength, node.recnos[i]);
      putBe32(page, at + keyLength + 4, node.children[i]);
    }
    return true;
  }

  // The highest record number must be known before the first entry is placed, since one layout
  // serves the whole page.
  uint32_t maxRecno = 0;
  for (uint32_t r : node.recnos) maxRecno = std::max(maxRecno, r);
  LeafLayout l = leafLayout(keyLength, maxRecno);
  putLeafHead(page, count, node.left, node.right, node.root, l);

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
    // Key bytes may touch the entry table but not run into it, the same bound that decodeCdxPage
    // checks.
    if (keyEnd < entriesEnd + stored) return false;
    keyEnd -= stored;
    page.replace(keyEnd, stored, key.substr(dup, stored));
    putLeafEntry(page, i, l, node.recnos[i], dup, trail);
    previous = key;
    previousTrail = trail;
  }
  putLe16(page, cdx::kLeafFreeSpace, static_cast<uint16_t>(keyEnd - entriesEnd));
  return true;
}

// Does the sums of encodeCdxPage without building the page, and stops at the first key that passes
// the limit.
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

// The key at from is counted in full, as it would open a page of its own and could share nothing
// with the key before it. packedKeys and maxRecno are set even when the answer is false.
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

// Measures the keys once and then answers from the stored figures, so whatever changes the leaf
// must update them or set packedKeys back to kUnknown.
bool cdxLeafFits(IndexNode& leaf, char padByte) {
  if (leaf.packedKeys == IndexNode::kUnknown) {
    return cdxLeafRangeFits(leaf, 0, leaf.size(), padByte, leaf.packedKeys, leaf.maxRecno);
  }
  return leaf.size() * leafLayout(leaf.keyLength, leaf.maxRecno).entryBytes + leaf.packedKeys <= cdx::kLeafSpace;
}

void cdxLeafInsert(IndexNode& leaf, std::size_t i, std::string_view key, uint32_t recno, char padByte) {
  // Called for its side effect of filling packedKeys and maxRecno, which the sums below start
  // from.
  cdxLeafFits(leaf, padByte);
  // The new key adds its own bytes and changes those of the key after it, now packed against the new one.
  const std::string_view before = i > 0 ? leaf.key(i - 1) : std::string_view();
  std::size_t packed = leaf.packedKeys + packedKeyBytes(before, key, padByte);
  if (i < leaf.size()) {
    packed += packedKeyBytes(key, leaf.key(i), padByte);
    // Takes out what the following key cost against its old neighbour. Putting "AB" between "AA"
    // and "AC" adds 1 for "AB" and 1 for "AC", less the old 1 for "AC".
    packed -= packedKeyBytes(before, leaf.key(i), padByte);
  }
  const uint32_t maxRecno = std::max(leaf.maxRecno, recno);
  // The sums are finished by now because before points into the leaf's keys, which the insert may
  // move. Whether the leaf still fits is not tested here; cdxLeafFits answers that from the new
  // figures.
  leaf.insert(i, key, recno);
  leaf.packedKeys = packed;
  leaf.maxRecno = maxRecno;
}

CdxLeafBuilder::CdxLeafBuilder(std::size_t keyLength, char padByte) : m_keyLength(keyLength), m_pad(padByte) {}

// Returns false with the builder unchanged when the entry does not fit, so the caller can encode
// the page, clear and add the same key again.
bool CdxLeafBuilder::add(std::string_view key, uint32_t recno) {
  const std::size_t trail = trailingPad(key, m_pad);
  std::size_t dup = 0;
  if (!m_entries.empty()) {
    dup = std::min({commonPrefix(m_previous, key), m_keyLength - trail, m_keyLength - m_previousTrail});
  }
  const std::size_t stored = m_keyLength - dup - trail;
  // A higher record number widens the entries only when it needs more bits.
  const bool wider = m_entries.empty() || recno > m_recnoRoom;
  const uint32_t maxRecno = std::max(m_maxRecno, recno);
  const std::size_t entryBytes = wider ? leafLayout(m_keyLength, maxRecno).entryBytes : m_entryBytes;
  // A wider entry widens those already added too, so the whole table is counted at the new size.
  // With 10-byte keys, going from record 65535 to 65536 takes each entry from 3 to 4 bytes.
  if ((m_entries.size() + 1) * entryBytes + m_stored.size() + stored > cdx::kLeafSpace) return false;
  m_entries.push_back({recno, dup, trail});
  m_stored.append(key.substr(dup, stored));
  m_maxRecno = maxRecno;
  m_entryBytes = entryBytes;
  // The highest number with the same bit count: after 1000 this is 1023, and records up to there
  // skip the layout computation.
  if (wider) m_recnoRoom = (uint64_t{1} << bitsFor(maxRecno)) - 1;
  m_previous.assign(key);
  m_previousTrail = trail;
  return true;
}

// Needs no fit check, since add kept the sum within kLeafSpace using the same layout.
void CdxLeafBuilder::encode(uint32_t left, uint32_t right, bool root, std::string& page) const {
  const LeafLayout l = leafLayout(m_keyLength, m_maxRecno);
  putLeafHead(page, m_entries.size(), left, right, root, l);
  std::size_t keyEnd = cdx::kPageSize;
  const char* stored = m_stored.data();
  for (std::size_t i = 0; i < m_entries.size(); ++i) {
    const Entry& e = m_entries[i];
    const std::size_t length = m_keyLength - e.dup - e.trail;
    keyEnd -= length;
    // m_stored holds the pieces in key order while the page takes them from its end down, so each
    // is copied separately, its own bytes still running forwards.
    std::copy(stored, stored + length, page.begin() + static_cast<std::ptrdiff_t>(keyEnd));
    stored += length;
    putLeafEntry(page, i, l, e.recno, e.dup, e.trail);
  }
  putLe16(page, cdx::kLeafFreeSpace,
          static_cast<uint16_t>(keyEnd - cdx::kLeafEntries - m_entries.size() * l.entryBytes));
}

// Key length and pad byte stay for the next page. Resetting the highest record number lets that
// page choose its own entry width.
void CdxLeafBuilder::clear() {
  m_entries.clear();
  m_stored.clear();
  m_maxRecno = 0;
  m_entryBytes = 0;
  m_recnoRoom = 0;
  m_previous.clear();
  m_previousTrail = 0;
}

}  // namespace dbf
