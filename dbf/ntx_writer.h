// Encoding of .NTX headers and pages (dbf/ntx_format.md). Pure functions over bytes.
#pragma once

#include <string>

#include "dbf/index_node.h"
#include "dbf/ntx_reader.h"

namespace dbf {

// The 1024 bytes of the header.
std::string encodeNtxHeader(const NtxHeader& header);

// The 1024 bytes of a page, items in key order; false when the node holds more than maxItems keys.
bool encodeNtxPage(const IndexNode& node, const NtxHeader& header, std::string& page);

}  // namespace dbf
