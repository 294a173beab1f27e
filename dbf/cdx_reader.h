// Decoding of .CDX headers and pages (dbf/cdx_format.md). Pure functions over bytes: every count, bit width
// and offset is checked against the page, so a damaged page gives Corrupt and never a read outside it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "dbf/index_node.h"
#include "dbf/status.h"

namespace dbf {

struct CdxHeader {
  uint32_t root = 0;
  uint32_t freeList = 0;
  uint32_t version = 0;
  uint16_t keyLength = 0;
  uint8_t options = 0;
  uint8_t signature = 0;
  bool descending = false;
  std::string keyExpression;
  std::string forExpression;
};

// Reads a header (file header or tag header) from its 1024 bytes.
Status decodeCdxHeader(std::string_view bytes, const std::string& file, CdxHeader& out);

// Reads the page at offset (its 512 bytes) into out. keyLength comes from the tag header; padByte fills the
// trailing bytes a leaf entry leaves out (a blank for character keys, 0 for binary ones).
Status decodeCdxPage(std::string_view page, uint32_t offset, std::size_t keyLength, char padByte,
                     const std::string& file, IndexNode& out);

}  // namespace dbf
