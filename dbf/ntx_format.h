// Constants of the Clipper index (.NTX). The byte layout is described in dbf/ntx_format.md.
#pragma once

#include <cstddef>
#include <cstdint>

namespace dbf::ntx {

inline constexpr std::size_t kPageSize = 1024;

// Header (page 0).
inline constexpr std::size_t kHeaderSignature = 0;   // uint16 LE: 6 (Clipper 5), 3 (Summer '87)
inline constexpr std::size_t kHeaderVersion = 2;     // uint16 LE: change counter
inline constexpr std::size_t kHeaderRoot = 4;        // uint32 LE: offset of the root page
inline constexpr std::size_t kHeaderNextFree = 8;    // uint32 LE: first free page, 0 for none
inline constexpr std::size_t kHeaderItemSize = 12;   // uint16 LE: key length + 8
inline constexpr std::size_t kHeaderKeyLength = 14;  // uint16 LE
inline constexpr std::size_t kHeaderDecimals = 16;   // uint16 LE
inline constexpr std::size_t kHeaderMaxItems = 18;   // uint16 LE
inline constexpr std::size_t kHeaderHalfPage = 20;   // uint16 LE
inline constexpr std::size_t kHeaderKeyExpression = 22;  // 256 bytes, NUL-terminated
inline constexpr std::size_t kExpressionSize = 256;
inline constexpr std::size_t kHeaderUnique = 278;    // uint8
inline constexpr std::size_t kHeaderDescending = 280;  // uint8
inline constexpr std::size_t kHeaderForExpression = 282;  // 256 bytes, NUL-terminated
inline constexpr std::size_t kHeaderTagName = 538;   // 12 bytes, NUL-terminated
// This layer's own field in the unused rest of the header: the change counter in 32 bits, whose low half is
// the version above. Other programs leave it alone; a version that does not match its low half means one of
// them changed the file.
inline constexpr std::size_t kHeaderCounter = 1020;  // uint32 LE
// This layer's "being changed" mark: 1 while a table change is on its way into the file (see
// dbf/btree_index.h); other programs leave it 0.
inline constexpr std::size_t kHeaderChanging = 1016;  // uint8

inline constexpr uint16_t kSignature = 6;
inline constexpr uint16_t kSignatureOld = 3;

// Page: count, then maxItems + 1 item offsets (uint16 LE, from the page start), then the items. An item is
// the left child page (uint32 LE, 0 in leaves), the record number (uint32 LE) and the key. The item after
// the last key holds only the rightmost child page.
inline constexpr std::size_t kPageCount = 0;
inline constexpr std::size_t kPageOffsets = 2;
inline constexpr std::size_t kItemChild = 0;
inline constexpr std::size_t kItemRecno = 4;
inline constexpr std::size_t kItemKey = 8;

inline constexpr std::size_t kMaxKeyLength = 256;

// Keys one page holds for a key length: as many items as fit with their offsets, less the rightmost
// pointer, made even so that a split leaves two halves of equal size.
inline constexpr std::size_t maxItems(std::size_t keyLength) {
  std::size_t n = (kPageSize - 2) / (keyLength + 10) - 1;
  if ((n & 1) && n > 2) --n;
  return n;
}

}  // namespace dbf::ntx
