// One decoded page of an index tree, as the CDX and NTX engines work on it: a sorted run of entries, each a key
// of fixed length, a record number and (in interior pages) a child page offset. The page codecs
// (cdx_reader/cdx_writer, ntx_reader/ntx_writer) turn it into bytes and back.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace dbf {

// Offset value for "no page" in sibling links.
inline constexpr uint32_t kNoPage = 0xFFFFFFFFu;

struct IndexNode {
  uint32_t offset = 0;
  bool leaf = true;
  bool root = false;
  uint32_t left = kNoPage;   // CDX: the page before on the same level
  uint32_t right = kNoPage;  // CDX: the page after on the same level
  std::size_t keyLength = 0;
  std::string keys;                // size() * keyLength bytes
  std::vector<uint32_t> recnos;    // one per entry
  // CDX interior: one child per entry (the entry holds the child's last key). NTX interior: one child left of
  // each entry plus the rightmost child at index size(). Leaves: empty.
  std::vector<uint32_t> children;
  bool dirty = false;
  // Decoded by a read ahead and not reached through the tree since: it may be a free page.
  bool readAhead = false;
  // CDX leaves: the bytes of the packed keys and the highest record number while they are known (see
  // cdxLeafFits); any change of the entries but cdxLeafInsert makes them unknown.
  static constexpr std::size_t kUnknown = static_cast<std::size_t>(-1);
  std::size_t packedKeys = kUnknown;
  uint32_t maxRecno = 0;
  // Room for this many more entries is reserved where pages are decoded or split, so that inserts into them
  // do not reallocate.
  static constexpr std::size_t kSpareEntries = 8;

  std::size_t size() const { return recnos.size(); }
  std::string_view key(std::size_t i) const { return std::string_view(keys).substr(i * keyLength, keyLength); }

  void insert(std::size_t i, std::string_view key, uint32_t recno) {
    packedKeys = kUnknown;
    keys.insert(i * keyLength, key.data(), keyLength);
    recnos.insert(recnos.begin() + static_cast<std::ptrdiff_t>(i), recno);
  }
  void erase(std::size_t i) {
    packedKeys = kUnknown;
    keys.erase(i * keyLength, keyLength);
    recnos.erase(recnos.begin() + static_cast<std::ptrdiff_t>(i));
  }
  void setKey(std::size_t i, std::string_view key, uint32_t recno) {
    packedKeys = kUnknown;
    keys.replace(i * keyLength, keyLength, key.data(), keyLength);
    recnos[i] = recno;
  }
};

// Orders an entry (key of full length, recno) against a searched key and record number. A searched key
// shorter than the key length compares as its prefix: every key that begins with it is above it.
inline int compareEntry(std::string_view key, uint32_t recno, std::string_view searched, uint32_t searchedRecno) {
  std::size_t n = searched.size() < key.size() ? searched.size() : key.size();
  int c = n ? std::memcmp(key.data(), searched.data(), n) : 0;
  if (c != 0) return c;
  if (searched.size() < key.size()) return 1;
  if (recno != searchedRecno) return recno < searchedRecno ? -1 : 1;
  return 0;
}

// First entry of node not below (searched, searchedRecno); node.size() when every entry is below. The same
// order as compareEntry, over the node's keys in place.
inline std::size_t lowerBound(const IndexNode& node, std::string_view searched, uint32_t searchedRecno) {
  const std::size_t keyLength = node.keyLength;
  const std::size_t n = searched.size() < keyLength ? searched.size() : keyLength;
  const bool byRecno = searched.size() >= keyLength;  // a shorter key is below every key it begins
  const char* keys = node.keys.data();
  std::size_t lo = 0, hi = node.size();
  while (lo < hi) {
    const std::size_t mid = (lo + hi) / 2;
    const int c = n ? std::memcmp(keys + mid * keyLength, searched.data(), n) : 0;
    if (c < 0 || (c == 0 && byRecno && node.recnos[mid] < searchedRecno))
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo;
}

}  // namespace dbf
