// Decoding of .NTX headers and pages (dbf/ntx_format.md). Pure functions over bytes: every count and item
// offset is checked against the page, so a damaged page gives Corrupt and never a read outside it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "dbf/index_node.h"
#include "dbf/status.h"

namespace dbf {

struct NtxHeader {
  uint16_t signature = 0;
  uint16_t version = 0;
  uint32_t counter = 0;  // the 32-bit change counter (see kHeaderCounter); version when another program wrote last
  uint32_t root = 0;
  uint32_t nextFree = 0;
  uint16_t itemSize = 0;
  uint16_t keyLength = 0;
  uint16_t decimals = 0;
  uint16_t maxItems = 0;
  uint16_t halfPage = 0;
  bool unique = false;
  bool descending = false;
  std::string keyExpression;
  std::string forExpression;
  std::string tagName;
};

// Reads the header from the file's first 1024 bytes; Corrupt when its sizes do not agree.
Status decodeNtxHeader(std::string_view bytes, const std::string& file, NtxHeader& out);

// Reads the page at offset into out. A page whose first item has no child is a leaf; in an interior page
// every item and the rightmost pointer must name a child.
Status decodeNtxPage(std::string_view page, uint32_t offset, const NtxHeader& header, const std::string& file,
                     IndexNode& out);

}  // namespace dbf
