/*
 * Lays out headers and pages as the 1024-byte blocks that decodeNtxHeader and decodeNtxPage read
 * back. Each block starts out as NUL bytes, so fields that are not set here, the changing mark
 * among them, are written as 0.
 */
#include "dbf/ntx_writer.h"

#include <algorithm>

#include "dbf/index_bytes.h"
#include "dbf/ntx_format.h"

namespace dbf {

using namespace bytes;

namespace {

// Copies at most maxSize bytes of text to at; the bytes after it stay NUL.
void putText(std::string& b, std::size_t at, const std::string& text, std::size_t maxSize) {
  std::size_t n = std::min(text.size(), maxSize);
  b.replace(at, n, text, 0, n);
}

}  // namespace

std::string encodeNtxHeader(const NtxHeader& h) {
  std::string b(ntx::kPageSize, '\0');
  putLe16(b, ntx::kHeaderSignature, h.signature);
  // The version comes from the counter and not from h.version, so the two agree: counter 65541
  // gives version 5.
  putLe16(b, ntx::kHeaderVersion, static_cast<uint16_t>(h.counter));
  putLe32(b, ntx::kHeaderCounter, h.counter);
  putLe32(b, ntx::kHeaderRoot, h.root);
  putLe32(b, ntx::kHeaderNextFree, h.nextFree);
  putLe16(b, ntx::kHeaderItemSize, h.itemSize);
  putLe16(b, ntx::kHeaderKeyLength, h.keyLength);
  putLe16(b, ntx::kHeaderDecimals, h.decimals);
  putLe16(b, ntx::kHeaderMaxItems, h.maxItems);
  putLe16(b, ntx::kHeaderHalfPage, h.halfPage);
  // One byte less than the field keeps a closing NUL; longer text is cut.
  putText(b, ntx::kHeaderKeyExpression, h.keyExpression, ntx::kExpressionSize - 1);
  b[ntx::kHeaderUnique] = h.unique ? 1 : 0;
  b[ntx::kHeaderDescending] = h.descending ? 1 : 0;
  putText(b, ntx::kHeaderForExpression, h.forExpression, ntx::kExpressionSize - 1);
  putText(b, ntx::kHeaderTagName, h.tagName, 11);
  return b;
}

bool encodeNtxPage(const IndexNode& node, const NtxHeader& h, std::string& page) {
  const std::size_t count = node.size();
  if (count > h.maxItems) return false;
  // An interior page needs one child more than it has keys, or the rightmost item would have no
  // pointer.
  if (!node.leaf && node.children.size() != count + 1) return false;
  page.assign(ntx::kPageSize, '\0');
  putLe16(page, ntx::kPageCount, static_cast<uint16_t>(count));
  const std::size_t itemsStart = ntx::kPageOffsets + 2 * (std::size_t{h.maxItems} + 1);
  // Unused slots get their offsets too, though their items stay zero. The item at count gets only
  // its child pointer, which is 0 in a leaf.
  for (std::size_t i = 0; i <= h.maxItems; ++i) {
    std::size_t at = itemsStart + i * h.itemSize;
    putLe16(page, ntx::kPageOffsets + 2 * i, static_cast<uint16_t>(at));
    if (i > count) continue;
    putLe32(page, at + ntx::kItemChild, node.leaf ? 0 : node.children[i]);
    if (i < count) {
      putLe32(page, at + ntx::kItemRecno, node.recnos[i]);
      page.replace(at + ntx::kItemKey, node.keyLength, node.key(i));
    }
  }
  return true;
}

}  // namespace dbf
