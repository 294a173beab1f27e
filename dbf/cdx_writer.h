// Encoding of .CDX headers and pages (dbf/cdx_format.md). Pure functions over bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "dbf/cdx_reader.h"
#include "dbf/index_node.h"

namespace dbf {

// The 1024 bytes of a header. The expressions go into the pool, key expression first.
std::string encodeCdxHeader(const CdxHeader& header);

// The 512 bytes of a page; false when the entries do not fit into one page (interior: more than
// interiorCapacity keys; leaf: more than 488 bytes after compression).
bool encodeCdxPage(const IndexNode& node, char padByte, std::string& page);
// Whether encodeCdxPage would succeed, without encoding.
bool cdxPageFits(const IndexNode& node, char padByte);
// The same for a leaf whose packed size (IndexNode::packedKeys, maxRecno) is worked out once and then kept
// up by cdxLeafInsert, so that a leaf growing entry by entry is not measured whole each time.
bool cdxLeafFits(IndexNode& leaf, char padByte);
// Whether the entries [from, to) of a leaf would fit into a page of their own, with their packed key bytes and
// highest record number.
bool cdxLeafRangeFits(const IndexNode& leaf, std::size_t from, std::size_t to, char padByte, std::size_t& packedKeys,
                      uint32_t& maxRecno);
void cdxLeafInsert(IndexNode& leaf, std::size_t i, std::string_view key, uint32_t recno, char padByte);

// Tells while keys are appended in order whether they still fit into one leaf page, without encoding it.
class CdxLeafSizer {
 public:
  CdxLeafSizer(std::size_t keyLength, char padByte);
  // Appends (key, recno) when the page still fits with it; false (and nothing added) otherwise.
  bool add(std::string_view key, uint32_t recno);
  void clear();

 private:
  std::size_t storedBytes(std::string_view key, std::size_t& trail) const;

  std::size_t m_keyLength;
  char m_pad;
  unsigned m_countBits;  // bits of the duplicate and the trailing count
  std::size_t m_count = 0;
  std::size_t m_keyBytes = 0;
  uint32_t m_maxRecno = 0;
  std::string m_previous;
  std::size_t m_previousTrail = 0;
};

}  // namespace dbf
