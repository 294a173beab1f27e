/*
 * Turns the raw bytes of an index header or page into an NtxHeader or IndexNode. The header comes
 * first, because its key length, item size and maxItems, once checked here, set the bounds for
 * decoding each page. Both decoders fill a local object and move it to out at the end, so on an
 * error out keeps its old value.
 */
#include "dbf/ntx_reader.h"

#include "dbf/index_bytes.h"
#include "dbf/ntx_format.h"

namespace dbf {
namespace {

using namespace bytes;

std::string fixedText(std::string_view b, std::size_t at, std::size_t size) {
  std::string_view s = b.substr(at, size);
  // A field without a NUL is taken at its full size, as find then gives npos.
  return std::string(s.substr(0, s.find('\0')));
}

}  // namespace

Status decodeNtxHeader(std::string_view b, const std::string& file, NtxHeader& out) {
  auto bad = [&](const std::string& what) { return Status::error(StatusKind::Corrupt, file, what); };
  if (b.size() < ntx::kPageSize) return bad("index header too short");
  NtxHeader h;
  h.signature = le16(b, ntx::kHeaderSignature);
  h.version = le16(b, ntx::kHeaderVersion);
  h.counter = le32(b, ntx::kHeaderCounter);
  if ((h.counter & 0xFFFF) != h.version) h.counter = h.version;
  h.root = le32(b, ntx::kHeaderRoot);
  h.nextFree = le32(b, ntx::kHeaderNextFree);
  h.itemSize = le16(b, ntx::kHeaderItemSize);
  h.keyLength = le16(b, ntx::kHeaderKeyLength);
  h.decimals = le16(b, ntx::kHeaderDecimals);
  h.maxItems = le16(b, ntx::kHeaderMaxItems);
  h.halfPage = le16(b, ntx::kHeaderHalfPage);
  h.keyExpression = fixedText(b, ntx::kHeaderKeyExpression, ntx::kExpressionSize);
  h.unique = b[ntx::kHeaderUnique] != 0;
  h.descending = b[ntx::kHeaderDescending] != 0;
  h.forExpression = fixedText(b, ntx::kHeaderForExpression, ntx::kExpressionSize);
  h.tagName = fixedText(b, ntx::kHeaderTagName, 12);

  // Clipper writes 6 (3 for Summer '87); other writers add flag bits, of which large-file addressing and
  // compound files change the layout.
  bool knownSignature = h.signature == ntx::kSignatureOld ||
                        ((h.signature & 0x00FE) == ntx::kSignature && (h.signature & 0x8200) == 0);
  // Signature 7 passes, since the lowest bit is ignored, while 0x0206 is refused for its 0x0200
  // bit.
  if (!knownSignature) return bad("not an NTX index (signature " + std::to_string(h.signature) + ")");
  if (h.keyLength == 0 || h.keyLength > ntx::kMaxKeyLength || h.itemSize != h.keyLength + 8)
    return bad("bad key length " + std::to_string(h.keyLength) + " / item size " + std::to_string(h.itemSize));
  // One slot more than maxItems, for the rightmost pointer. With 50 keys of 10 bytes, 2 + 102
  // bytes of count and offsets and 51 items of 18 bytes make 1022, which fits.
  std::size_t slots = std::size_t{h.maxItems} + 1;
  if (h.maxItems < 2 || ntx::kPageOffsets + 2 * slots + slots * h.itemSize > ntx::kPageSize)
    return bad("bad number of keys per page " + std::to_string(h.maxItems));
  // Offset 0 is the header itself, so it cannot be the root.
  if (h.root == 0 || h.root % ntx::kPageSize != 0) return bad("bad root page pointer " + std::to_string(h.root));
  out = std::move(h);
  return Status::ok();
}

Status decodeNtxPage(std::string_view page, uint32_t offset, const NtxHeader& h, const std::string& file,
                     IndexNode& out) {
  auto bad = [&](const std::string& what) {
    return Status::error(StatusKind::Corrupt, file, "page " + std::to_string(offset) + ": " + what);
  };
  if (page.size() < ntx::kPageSize) return bad("short page");
  const std::size_t keyLength = h.keyLength;
  const std::size_t count = le16(page, ntx::kPageCount);
  // This also keeps the offset reads below inside the offset table, which has maxItems + 1 places.
  if (count > h.maxItems) return bad("too many keys (" + std::to_string(count) + ")");
  const std::size_t itemsStart = ntx::kPageOffsets + 2 * (std::size_t{h.maxItems} + 1);

  IndexNode node;
  node.offset = offset;
  node.keyLength = keyLength;
  node.keys.reserve(count * keyLength);
  node.recnos.reserve(count);
  std::vector<uint32_t> children;
  children.reserve(count + 1);
  // Runs once more than there are keys, because the item after the last key carries the rightmost
  // child; an empty page still has that item. Items are found through their offsets, so they may
  // lie in the page in another order than their keys.
  for (std::size_t i = 0; i <= count; ++i) {
    std::size_t at = le16(page, ntx::kPageOffsets + 2 * i);
    if (at < itemsStart || at + h.itemSize > ntx::kPageSize) return bad("item offset out of the page");
    children.push_back(le32(page, at + ntx::kItemChild));
    if (i < count) {
      node.recnos.push_back(le32(page, at + ntx::kItemRecno));
      node.keys.append(page.substr(at + ntx::kItemKey, keyLength));
    }
  }
  node.leaf = children[0] == 0;
  for (uint32_t child : children)
    if ((child == 0) != node.leaf) return bad("page mixes leaf and interior items");
  if (!node.leaf) node.children = std::move(children);
  out = std::move(node);
  return Status::ok();
}

}  // namespace dbf
