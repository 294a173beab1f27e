// Encoding of .CDX headers and pages (dbf/cdx_format.md). Pure functions over bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

// The leaf pages of a rebuild, filled with keys in order: each entry is packed once as it comes, and the page
// is written from the packed entries, byte for byte as encodeCdxPage writes the same entries.
class CdxLeafBuilder {
 public:
  CdxLeafBuilder(std::size_t keyLength, char padByte);
  // Appends (key, recno) when the page still fits with it; false (and nothing added) otherwise.
  bool add(std::string_view key, uint32_t recno);
  std::size_t size() const { return m_entries.size(); }
  // The last entry added; only when size() > 0.
  std::string_view lastKey() const { return m_previous; }
  uint32_t lastRecno() const { return m_entries.back().recno; }
  // The 512 bytes of the page with these links.
  void encode(uint32_t left, uint32_t right, bool root, std::string& page) const;
  void clear();

 private:
  struct Entry {
    uint32_t recno;
    std::size_t dup;    // bytes shared with the key before
    std::size_t trail;  // pad bytes at the end
  };

  std::size_t m_keyLength;
  char m_pad;
  std::vector<Entry> m_entries;
  std::string m_stored;  // the stored bytes of the entries, one after the other
  uint32_t m_maxRecno = 0;
  std::size_t m_entryBytes = 0;  // bytes per entry for m_maxRecno
  uint64_t m_recnoRoom = 0;      // the highest record number with as many bits as m_maxRecno
  std::string m_previous;
  std::size_t m_previousTrail = 0;
};

}  // namespace dbf
