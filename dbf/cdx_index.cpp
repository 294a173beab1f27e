/*
 * Reads, changes and builds one tag of a CDX file as a tree in which each interior entry repeats
 * the last entry, key and record number, of the child it points to. Descents from m_root leave in
 * m_path the page and entry taken at each level, and the steps, insertions and removals then work
 * along that path through the page cache of the base class. An insertion goes down, changes the
 * leaf and splits upwards; a removal takes emptied pages out, also upwards. Both rely on refresh()
 * having loaded the root, free list and file size first, and leave the changed root and the
 * counter to writeHeader(). A build skips the cache and writes the tree bottom up, straight to the
 * storage.
 */
#include "dbf/cdx_index.h"

#include <algorithm>
#include <cstring>
#include <set>

#include "dbf/cdx_format.h"
#include "dbf/cdx_writer.h"
#include "dbf/index_bytes.h"

namespace dbf {
namespace {

// Brings a tag name to the form in which names are compared: trailing blanks and NULs and leading
// blanks go, and only the letters a to z are raised. A directory key "Name" padded with six blanks
// and a requested " name" both become "NAME".
std::string upperTrimmed(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.remove_suffix(1);
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

// Walks the tag directory tree below offset; tags in key order.
Status walkDirectory(IndexStorage& storage, uint64_t fileSize, uint32_t offset, std::size_t keyLength,
                     std::set<uint32_t>& seen, std::size_t depth,
                     std::vector<std::pair<std::string, uint32_t>>& tags) {
  auto bad = [&](const std::string& what) { return Status::error(StatusKind::Corrupt, storage.name(), what); };
  if (depth > BTreeIndex::kMaxDepth) return bad("tag directory too deep");
  // The sum is formed in 64 bits, since an offset near the top of the uint32 range would wrap to a
  // small number and pass. Offsets below 1024 lie in the file header and cannot be directory
  // pages.
  if (offset % cdx::kPageSize != 0 || offset < cdx::kHeaderSize || uint64_t{offset} + cdx::kPageSize > fileSize)
    return bad("bad page pointer " + std::to_string(offset) + " in the tag directory");
  // The set is shared by the whole walk, so a page reached from two parents is refused as well as
  // a real cycle.
  if (!seen.insert(offset).second) return bad("loop of pages in the tag directory");
  std::string page(cdx::kPageSize, '\0');
  Status s = storage.read(offset, page.data(), page.size());
  if (!s) return s;
  IndexNode node;
  s = decodeCdxPage(page, offset, keyLength, ' ', storage.name(), node);
  if (!s) return s;
  for (std::size_t i = 0; i < node.size(); ++i) {
    // In a directory leaf the record number of an entry is the offset of that tag's header.
    if (node.leaf)
      tags.emplace_back(upperTrimmed(node.key(i)), node.recnos[i]);
    else if (!(s = walkDirectory(storage, fileSize, node.children[i], keyLength, seen, depth + 1, tags)))
      return s;
  }
  return Status::ok();
}

}  // namespace

CdxIndex::CdxIndex(std::filesystem::path path, std::unique_ptr<IndexStorage> storage, const RecordSource* table,
                   KeyExpression key, std::string tagName, uint32_t tagHeaderOffset)
    : BTreeIndex(std::move(path), std::move(storage), table, std::move(key), std::move(tagName), cdx::kPageSize,
                 cdx::kHeaderSize),
      m_tagHeaderOffset(tagHeaderOffset) {}

// Fills tags with name and header offset of each directory entry, dropping what the vector held.
// On a failure part way it keeps the tags found so far, so the status has to be looked at first.
Status CdxIndex::listTags(IndexStorage& storage, std::vector<std::pair<std::string, uint32_t>>& tags) {
  tags.clear();
  std::string bytes(cdx::kHeaderSize, '\0');
  Status s = storage.read(0, bytes.data(), bytes.size());
  if (!s) return s;
  CdxHeader header;
  s = decodeCdxHeader(bytes, storage.name(), header);
  if (!s) return s;
  // Without the compound option there is no directory to walk; the result is an empty list and no
  // error.
  if (!(header.options & cdx::kOptionCompound)) return Status::ok();
  uint64_t size = 0;
  if (!(s = storage.size(size))) return s;
  std::set<uint32_t> seen;
  return walkDirectory(storage, size, header.root, header.keyLength, seen, 0, tags);
}

// Picks the tag, checks that its header can be served and, given a table, that the key expression
// yields keys of the stored length. out is set only on success; the storage is used up by the call
// either way.
Status CdxIndex::open(const std::filesystem::path& path, std::unique_ptr<IndexStorage> storage,
                      const RecordSource* table, const std::string& tagName, char padByte,
                      std::unique_ptr<CdxIndex>& out) {
  const std::string file = storage->name();
  std::string bytes(cdx::kHeaderSize, '\0');
  Status s = storage->read(0, bytes.data(), bytes.size());
  if (!s) return s;
  CdxHeader fileHeader;
  if (!(s = decodeCdxHeader(bytes, file, fileHeader))) return s;

  // Stays 0 for a file that is not compound: its file header is then the tag header too, and bytes
  // still holds it for the decoding below.
  uint32_t tagOffset = 0;
  std::string chosen = upperTrimmed(tagName);
  if (fileHeader.options & cdx::kOptionCompound) {
    std::vector<std::pair<std::string, uint32_t>> tags;
    if (!(s = listTags(*storage, tags))) return s;
    auto it = std::find_if(tags.begin(), tags.end(), [&](const auto& t) { return t.first == chosen; });
    // A file with a single tag is accepted under whatever name was asked for; chosen then takes
    // the name stored in the file.
    if (it == tags.end() && tags.size() == 1) it = tags.begin();
    if (it == tags.end()) return Status::error(StatusKind::Corrupt, file, "no tag " + chosen + " in the index file");
    chosen = it->first;
    tagOffset = it->second;
    if (tagOffset % cdx::kPageSize != 0) return Status::error(StatusKind::Corrupt, file, "bad tag header pointer");
    // Overwrites the file header in bytes, so that the decoding below sees the tag header in both
    // cases.
    if (!(s = storage->read(tagOffset, bytes.data(), bytes.size()))) return s;
  }
  CdxHeader tagHeader;
  if (!(s = decodeCdxHeader(bytes, file, tagHeader))) return s;
  // The descents here count on ascending order, and the insertion has no test of a FOR condition,
  // so such tags are refused at opening.
  if (tagHeader.descending || (tagHeader.options & cdx::kOptionFor))
    return Status::error(StatusKind::Corrupt, file, "descending and conditional tags are not supported");

  KeyExpression key;
  if (table) {
    s = KeyExpression::parse(tagHeader.keyExpression, *table, KeyStyle::Cdx, cdx::kMaxKeyLength, key);
    if (!s) return Status::error(StatusKind::Corrupt, file, "key expression does not fit the table: " + s.message());
    // Keys made from records are compared with and put among the keys of the pages, which have one
    // fixed length; another length would break every comparison.
    if (key.length() != tagHeader.keyLength)
      return Status::error(StatusKind::Corrupt, file,
                           "key length " + std::to_string(tagHeader.keyLength) + " does not match the expression \"" +
                               tagHeader.keyExpression + "\" (" + std::to_string(key.length()) + ")");
  }
  std::unique_ptr<CdxIndex> index(new CdxIndex(path, std::move(storage), table, std::move(key), chosen, tagOffset));
  // With no parsed expression to supply them, text and length come from the header and the pad
  // byte from the caller. They have to be in place before the first page is decoded, which uses
  // length and pad.
  if (!table) {
    index->m_expressionText = tagHeader.keyExpression;
    index->m_keyLength = tagHeader.keyLength;
    index->m_pad = padByte;
  }
  out = std::move(index);
  return Status::ok();
}

Status CdxIndex::create(const std::filesystem::path& path, std::unique_ptr<IndexStorage> storage,
                        const RecordSource& table, KeyExpression key, const std::string& tagName,
                        const BuildProgress& progress, std::unique_ptr<CdxIndex>& out) {
  // The directory key has room for 10 characters, so "CUSTOMER_NUMBER" is stored as "CUSTOMER_N".
  std::string name = upperTrimmed(tagName).substr(0, cdx::kTagNameLength);
  // The tag header offset is the fixed place where writeAll() puts it, as the file has no
  // directory to ask yet.
  std::unique_ptr<CdxIndex> index(
      new CdxIndex(path, std::move(storage), &table, std::move(key), name, cdx::kTagHeaderOffset));
  Status s = index->rebuild(progress);
  if (!s) return s;
  out = std::move(index);
  return s;
}

uint64_t CdxIndex::changingMarkOffset() const { return cdx::kHeaderChanging; }

// Twelve bytes just reach the end of the counter, which occupies bytes 8 to 11.
uint32_t CdxIndex::readVersion() {
  std::string b(12, '\0');
  if (!m_storage->read(0, b.data(), b.size())) return 0;
  return bytes::be32(b, cdx::kHeaderVersion);
}

// One read of 17 bytes covers the free list, the counter and the mark. The mark is tested before
// the counter, so a change cut off is noticed even when the counter has not moved.
Status CdxIndex::refresh() {
  std::string b(cdx::kHeaderChanging + 1, '\0');
  Status s = m_storage->read(0, b.data(), b.size());
  if (!s) return s;
  noteHeader(b);
  if (!(s = checkChangingMark(static_cast<uint8_t>(b[cdx::kHeaderChanging])))) return s;
  uint32_t freeList = bytes::le32(b, cdx::kHeaderFreeList);
  uint32_t version = bytes::be32(b, cdx::kHeaderVersion);
  // The tag's root is not among these bytes; it need not be compared, because writeHeader()
  // advances the counter whenever it writes a new root.
  if (m_loaded && version == m_version && freeList == m_freeList) return s;
  dropCache();
  // Remains false until all reads below have succeeded. A failure in between thus makes the next
  // call load again, although m_version already equals the counter of the file.
  m_loaded = false;
  m_version = version;
  m_freeList = freeList;
  // Reuses the start of b, which is why free list and counter were taken out of it before.
  if (!(s = m_storage->read(m_tagHeaderOffset + cdx::kHeaderRoot, b.data(), 4))) return s;
  m_root = bytes::le32(b, 0);
  uint64_t size = 0;
  if (!(s = m_storage->size(size))) return s;
  // Rounded down to whole pages: 5300 bytes give 5120, so a partial page at the end cannot be
  // pointed to. It has to be set before checkPage() judges the root.
  m_fileEnd = size / cdx::kPageSize * cdx::kPageSize;
  if (!(s = checkPage(m_root))) return s;
  m_loaded = true;
  return s;
}

Status CdxIndex::decodePage(std::string_view bytes, uint32_t offset, IndexNode& out) {
  return decodeCdxPage(bytes, offset, m_keyLength, m_pad, m_storage->name(), out);
}

bool CdxIndex::encodePage(const IndexNode& node, std::string& bytes) { return encodeCdxPage(node, m_pad, bytes); }

// Free list and counter are neighbours at bytes 4 and 8 and go out in one write of 8 bytes, the
// first little endian, the second big endian. The root lives in the tag header and is written
// first, so the counter does not announce a root that is not there yet.
Status CdxIndex::writeHeader() {
  ++m_version;
  std::string b(8, '\0');
  bytes::putLe32(b, 0, m_freeList);
  bytes::putBe32(b, 4, m_version);
  Status s = Status::ok();
  if (m_rootChanged) {
    std::string root(4, '\0');
    bytes::putLe32(root, 0, m_root);
    s = m_storage->write(m_tagHeaderOffset + cdx::kHeaderRoot, root.data(), root.size());
    m_rootChanged = false;
  }
  if (s) s = m_storage->write(cdx::kHeaderFreeList, b.data(), b.size());
  return s;
}

// Leads to the leaf where (key, recno) is or would be inserted. The leaf index may equal the
// number of entries; who needs a real entry calls advance() afterwards.
Status CdxIndex::descend(std::string_view key, uint32_t recno) {
  m_path.clear();
  m_atEnd = false;
  uint32_t offset = m_root;
  while (true) {
    IndexNode* n = nullptr;
    Status s = enter(offset, n);
    if (!s) return s;
    std::size_t i = lowerBound(*n, key, recno);
    if (n->leaf) {
      m_path.push_back({offset, i});
      return s;
    }
    if (n->size() == 0) return corrupt("empty interior page " + std::to_string(offset));
    // The entry lies above all keys of the page. It belongs at the end of the last child, whose
    // key in this page updateParentKeys() raises after an insertion.
    if (i == n->size()) i = n->size() - 1;
    m_path.push_back({offset, i});
    offset = n->children[i];
  }
}

// Extends the path from offset down to the first or last entry of that subtree, keeping the levels
// already in m_path. An empty leaf gets index 0 or kBefore, both outside the page, so that
// advance() passes over it.
Status CdxIndex::descendEdge(uint32_t offset, bool forward) {
  while (true) {
    IndexNode* n = nullptr;
    Status s = enter(offset, n);
    if (!s) return s;
    if (n->leaf) {
      m_path.push_back({offset, forward ? 0 : (n->size() ? n->size() - 1 : kBefore)});
      return s;
    }
    if (n->size() == 0) return corrupt("empty interior page " + std::to_string(offset));
    std::size_t i = forward ? 0 : n->size() - 1;
    m_path.push_back({offset, i});
    offset = n->children[i];
  }
}

// Turns a path whose leaf index is outside the page into one on the nearest entry in the given
// direction. With 9 entries in the leaf, 4 in its parent and 3 in the root, path indexes 1, 3, 9
// going forward become 2, 0, 0: the parent has no further child, the root has.
Status CdxIndex::advance(bool forward) {
  // Each round goes to another leaf; more rounds than pages means pages reached twice (a damaged tree).
  for (uint64_t rounds = 0;; ++rounds) {
    // One test serves both ends, since kBefore is the largest size_t value.
    if (m_path.back().index < cached(m_path.back().offset).size()) return Status::ok();
    if (rounds > m_fileEnd / m_pageSize) return corrupt("pages visited more than once");
    std::size_t level = m_path.size() - 1;
    bool moved = false;
    while (level > 0 && !moved) {
      --level;
      std::size_t& i = m_path[level].index;
      std::size_t count = cached(m_path[level].offset).size();
      if (forward && i + 1 < count) {
        ++i;
        moved = true;
      } else if (!forward && i > 0 && i != kBefore) {
        --i;
        moved = true;
      }
    }
    // No level has a neighbour on this side. The path keeps its indexes, so a step the other way
    // can start from it.
    if (!moved) {
      m_atEnd = true;
      return Status::ok();
    }
    // The levels below are dropped before going down again, because enter() checks depth and
    // repeated pages against what the path holds.
    m_path.resize(level + 1);
    IndexNode* parent = nullptr;
    Status s = node(m_path[level].offset, parent);
    if (s) s = descendEdge(parent->children[m_path[level].index], forward);
    if (!s) return s;
  }
}

Status CdxIndex::pathEdge(bool forward) {
  m_path.clear();
  m_atEnd = false;
  Status s = descendEdge(m_root, forward);
  return s ? advance(forward) : s;
}

// From kBefore the increment wraps to 0, the first entry of the leaf.
Status CdxIndex::pathNext() {
  ++m_path.back().index;
  return advance(true);
}

// An index just past the last entry steps back onto the last one; index 0 becomes kBefore, which
// sends advance() to the leaf on the left.
Status CdxIndex::pathPrev() {
  std::size_t& i = m_path.back().index;
  i = (i == 0 || i == kBefore) ? kBefore : i - 1;
  return advance(false);
}

Status CdxIndex::seekPath(std::string_view key, uint32_t recno) {
  Status s = descend(key, recno);
  if (!s) return s;
  // Saved before advance(), which may move on to the next leaf, while an insertion of the key
  // belongs where the descent ended.
  m_seekDescent = m_path;
  m_seekKey.assign(key);
  m_seekGeneration = generation();
  return advance(true);
}

// Lets an insertion that follows a seek of the same key skip its descent. The seek may have used
// another record number, so the path is good only if no entry beside it has this key. With "A" and
// "C" around the place, "B" goes between them for any record number; next to another "B" the
// record number decides, and a new descent is needed.
bool CdxIndex::takeSeekDescent(std::string_view key) {
  if (m_seekGeneration != generation() || key.size() != m_keyLength || key != m_seekKey) return false;
  const auto equalAt = [&key](const IndexNode& n, std::size_t i) {
    return std::memcmp(n.keys.data() + i * n.keyLength, key.data(), key.size()) == 0;
  };
  for (const Step& step : m_seekDescent) {
    const IndexNode& n = cached(step.offset);
    const std::size_t i = step.index;
    if ((i < n.size() && equalAt(n, i)) || (i > 0 && i <= n.size() && equalAt(n, i - 1))) return false;
  }
  m_path = m_seekDescent;
  m_atEnd = false;
  return true;
}

// Copies the last entry of the page at level into its parent, after an insertion at its end or the
// removal of its last entry. With parent keys D, K, T, a second child now ending in M gives D, M,
// T and the work is done; a change of T would also change the parent's own last entry and goes on
// upwards.
void CdxIndex::updateParentKeys(std::size_t level) {
  for (std::size_t lv = level; lv > 0; --lv) {
    IndexNode& child = cached(m_path[lv].offset);
    IndexNode& parent = cached(m_path[lv - 1].offset);
    std::size_t i = m_path[lv - 1].index;
    if (child.size() == 0 || i >= parent.size()) return;
    parent.setKey(i, child.key(child.size() - 1), child.recnos.back());
    markDirty(parent);
    if (i + 1 != parent.size()) return;
  }
}

Status CdxIndex::insertEntry(std::string_view key, uint32_t recno) {
  Status s = takeSeekDescent(key) ? Status::ok() : descend(key, recno);
  if (!s) return s;
  IndexNode& leaf = cached(m_path.back().offset);
  std::size_t i = m_path.back().index;
  // The entry is there already: the page stays clean and nothing is written for it.
  if (i < leaf.size() && leaf.recnos[i] == recno && leaf.key(i) == key) return s;
  cdxLeafInsert(leaf, i, key, recno, m_pad);
  markDirty(leaf);
  // Has to come before fixOverflow(), which enters the pieces in the parent but does not carry a
  // new last key further up.
  if (i + 1 == leaf.size()) updateParentKeys(m_path.size() - 1);
  return fixOverflow(m_path.size() - 1);
}

// Cuts the entries from up to, but not including, to into ranges that each fit a page. A leaf is
// measured by packing it, as its room depends on compression; an interior page has a fixed limit,
// 500 / 18 = 27 entries for keys of 10 bytes. A single entry is taken without regard to fit, which
// ends the recursion.
void CdxIndex::splitInto(const IndexNode& n, std::size_t from, std::size_t to, std::vector<Piece>& pieces) {
  Piece piece{from, to, IndexNode::kUnknown, 0};
  const bool fits = n.leaf ? cdxLeafRangeFits(n, from, to, m_pad, piece.packedKeys, piece.maxRecno)
                           : to - from <= cdx::interiorCapacity(n.keyLength);
  if (to - from < 2 || fits) {
    pieces.push_back(piece);
    return;
  }
  const std::size_t mid = from + (to - from) / 2;
  splitInto(n, from, mid, pieces);
  splitInto(n, mid, to, pieces);
}

// A page in the cache may hold more than its 512 bytes can; this splits it and repeats the check
// on the parent, which gained entries.
Status CdxIndex::fixOverflow(std::size_t level) {
  IndexNode& n = cached(m_path[level].offset);
  if (n.leaf ? cdxLeafFits(n, m_pad) : cdxPageFits(n, m_pad)) return Status::ok();
  // The page does not fit as it is: its halves, each halved again until it fits.
  if (n.size() < 2) return corrupt("an entry does not fit into a page");
  std::vector<Piece> pieces;
  splitInto(n, 0, n.size() / 2, pieces);
  splitInto(n, n.size() / 2, n.size(), pieces);
  const uint32_t left = n.left, right = n.right, first = n.offset;
  // The first piece stays at the old offset, so the link from the left neighbour and the parent's
  // child pointer remain right. Only the right neighbour needs a new link.
  std::vector<uint32_t> offsets(pieces.size(), first);
  Status s = Status::ok();
  // All pages are allocated before the entries are moved, so a failure here leaves the page's
  // contents whole.
  for (std::size_t k = 1; k < pieces.size() && s; ++k) s = allocatePage(offsets[k]);
  if (s && right != kNoPage) {
    IndexNode* r = nullptr;
    if ((s = node(right, r))) {
      r->left = offsets.back();
      markDirty(*r);
    }
  }
  if (!s) return s;
  // newNode() below puts an empty page in the place n refers to, so the entries are taken out
  // first and n is not used again.
  const IndexNode whole = std::move(n);  // its page becomes the first piece
  const std::size_t keyLength = whole.keyLength;
  for (std::size_t k = 0; k < pieces.size(); ++k) {
    const Piece& piece = pieces[k];
    const auto from = static_cast<std::ptrdiff_t>(piece.from), to = static_cast<std::ptrdiff_t>(piece.to);
    IndexNode& slot = newNode(offsets[k], whole.leaf);
    slot.keys.reserve((piece.to - piece.from + IndexNode::kSpareEntries) * keyLength);
    slot.recnos.reserve(piece.to - piece.from + IndexNode::kSpareEntries);
    slot.keys.assign(whole.keys, piece.from * keyLength, (piece.to - piece.from) * keyLength);
    slot.recnos.assign(whole.recnos.begin() + from, whole.recnos.begin() + to);
    if (!whole.leaf) slot.children.assign(whole.children.begin() + from, whole.children.begin() + to);
    slot.packedKeys = piece.packedKeys;
    slot.maxRecno = piece.maxRecno;
    slot.left = k == 0 ? left : offsets[k - 1];
    slot.right = k + 1 < offsets.size() ? offsets[k + 1] : right;
  }

  // The tree grows at the top: a new root gets one entry for each piece. The path is not extended
  // by this level.
  if (level == 0) {
    uint32_t rootOffset = 0;
    if (!(s = allocatePage(rootOffset))) return s;
    IndexNode& root = newNode(rootOffset, false);
    root.root = true;
    for (uint32_t offset : offsets) {
      const IndexNode& piece = cached(offset);
      root.insert(root.size(), piece.key(piece.size() - 1), piece.recnos.back());
      root.children.push_back(offset);
    }
    m_root = rootOffset;
    m_rootChanged = true;
    return s;
  }
  IndexNode& parent = cached(m_path[level - 1].offset);
  std::size_t at = m_path[level - 1].index;
  // With at = 2 and three pieces, entry 2 is rewritten for the first piece and entries 3 and 4 are
  // inserted. The last piece ends with the key the whole page ended with, so the levels above need
  // no new key.
  for (std::size_t k = 0; k < offsets.size(); ++k) {
    const IndexNode& piece = cached(offsets[k]);
    if (k == 0) {
      parent.setKey(at, piece.key(piece.size() - 1), piece.recnos.back());
    } else {
      parent.insert(at + k, piece.key(piece.size() - 1), piece.recnos.back());
      parent.children.insert(parent.children.begin() + static_cast<std::ptrdiff_t>(at + k), offsets[k]);
    }
  }
  markDirty(parent);
  return fixOverflow(level - 1);
}

Status CdxIndex::removeEntry(std::string_view key, uint32_t recno) {
  Status s = descend(key, recno);
  if (!s) return s;
  bool found = false;
  {
    const IndexNode& leaf = cached(m_path.back().offset);
    std::size_t i = m_path.back().index;
    found = i < leaf.size() && leaf.recnos[i] == recno && leaf.key(i) == key;
  }
  // Equal keys may be out of record order, so a miss by the descent is not final. If the scan
  // finds nothing either, the status is ok and the tree untouched.
  if (!found && (!(s = scanEqualKeys(key, recno, found)) || !found)) return s;
  return removeAt(m_path.size() - 1);
}

// Removes the entry the path names at level. A page that keeps at least one entry stays, however
// few are left; an emptied one is unlinked, freed and its entry removed from the parent in the
// same way.
Status CdxIndex::removeAt(std::size_t level) {
  IndexNode& n = cached(m_path[level].offset);
  std::size_t i = m_path[level].index;
  const bool wasLast = i + 1 == n.size();
  n.erase(i);
  if (!n.leaf) n.children.erase(n.children.begin() + static_cast<std::ptrdiff_t>(i));
  markDirty(n);
  if (n.size() > 0) {
    if (wasLast) updateParentKeys(level);
    return Status::ok();
  }
  // An emptied root becomes an empty leaf at the same offset, so m_root stays valid and the next
  // insertion finds a page.
  if (level == 0) {
    n.leaf = true;
    n.root = true;
    n.children.clear();
    n.left = n.right = kNoPage;
    return Status::ok();
  }
  const uint32_t offset = n.offset, left = n.left, right = n.right;
  Status s = Status::ok();
  IndexNode* other = nullptr;
  // Left and right neighbour are linked to each other before the page between them is freed.
  if (left != kNoPage && (s = node(left, other))) {
    other->right = right;
    markDirty(*other);
  }
  if (s && right != kNoPage && (s = node(right, other))) {
    other->left = left;
    markDirty(*other);
  }
  if (s) s = freePage(offset);
  if (!s) return s;
  m_path.resize(level);
  return removeAt(level - 1);
}

// Builds the leaves from the sorted keys, then level upon level until one page is left. Pages
// follow each other from offset 2560; the space before them is filled at the end.
Status CdxIndex::writeAll(KeySequence& keys, uint32_t count, uint32_t version) {
  Status s = m_storage->truncate(0);
  if (!s) return s;
  const std::size_t keyLength = m_keyLength;
  m_fileEnd = 0;
  PageWriter writer(*m_storage, cdx::kFirstTagPage);
  // What the next level needs to know of a finished page: its last entry and its place.
  struct Up {
    std::string key;
    uint32_t recno;
    uint32_t offset;
  };
  std::vector<Up> level;
  std::string page;

  CdxLeafBuilder leaf(keyLength, m_pad);
  uint32_t previous = kNoPage;
  uint32_t root = 0;
  auto emitLeaf = [&](bool lastOne) {
    uint32_t offset = writer.nextOffset();
    // The next leaf follows directly in the file, so its offset is known before it exists: this
    // one plus 512. The page is a root only when it is the last and none came before it.
    leaf.encode(previous, lastOne ? kNoPage : offset + static_cast<uint32_t>(cdx::kPageSize), lastOne && level.empty(),
                page);
    // Without keys a single empty leaf is written and becomes the root, with no entry for a level
    // above.
    if (leaf.size()) level.push_back({std::string(leaf.lastKey()), leaf.lastRecno(), offset});
    root = offset;
    previous = offset;
    leaf.clear();
    return writer.add(page);
  };
  std::string_view key;
  uint32_t recno = 0;
  for (uint32_t j = 0; j < count && s; ++j) {
    s = nextKey(keys, key, recno);
    // A refused entry means the page is full: it is written and the entry tried again on the empty
    // one, where a second refusal is an error.
    if (s && !leaf.add(key, recno)) {
      s = emitLeaf(false);
      if (s && !leaf.add(key, recno)) s = corrupt("leaf page overflows");
    }
  }
  if (s) s = emitLeaf(true);

  const std::size_t capacity = cdx::interiorCapacity(keyLength);
  while (s && level.size() > 1) {
    std::vector<Up> up;
    const std::size_t pages = (level.size() + capacity - 1) / capacity;
    // Spreads the entries evenly. With keys of 10 bytes and 82 pages below, four pages get 21, 21,
    // 20 and 20 entries, where filling each to 27 would leave the last with one.
    const std::size_t base = level.size() / pages, extra = level.size() % pages;
    previous = kNoPage;
    for (std::size_t p = 0, pos = 0; p < pages && s; ++p) {
      std::size_t count = base + (p < extra ? 1 : 0);
      IndexNode n;
      n.leaf = false;
      n.keyLength = keyLength;
      for (std::size_t k = pos; k < pos + count; ++k) {
        n.insert(n.size(), level[k].key, level[k].recno);
        n.children.push_back(level[k].offset);
      }
      uint32_t offset = writer.nextOffset();
      n.left = previous;
      n.right = p + 1 < pages ? offset + static_cast<uint32_t>(cdx::kPageSize) : kNoPage;
      n.root = pages == 1;
      if (!encodeCdxPage(n, m_pad, page)) return corrupt("interior page overflows");
      up.push_back({std::string(n.key(n.size() - 1)), n.recnos.back(), offset});
      root = offset;
      previous = offset;
      pos += count;
      s = writer.add(page);
    }
    level = std::move(up);
  }
  if (s) s = writer.finish();
  if (!s) return s;
  const uint64_t end = writer.nextOffset();

  // The headers last, so that a build broken off leaves no file that looks whole.
  CdxHeader fileHeader;
  fileHeader.root = cdx::kDirectoryRoot;
  fileHeader.version = version;
  fileHeader.keyLength = cdx::kTagNameLength;
  fileHeader.options = cdx::kDirectoryOptions;
  fileHeader.signature = cdx::kSignature;
  IndexNode directory;
  directory.keyLength = cdx::kTagNameLength;
  directory.root = true;
  std::string tagKey = m_tagName.substr(0, cdx::kTagNameLength);
  tagKey.resize(cdx::kTagNameLength, ' ');
  directory.insert(0, tagKey, cdx::kTagHeaderOffset);
  CdxHeader tagHeader;
  tagHeader.root = root;
  tagHeader.keyLength = static_cast<uint16_t>(keyLength);
  tagHeader.options = cdx::kTagOptions;
  tagHeader.signature = cdx::kSignature;
  tagHeader.keyExpression = m_expressionText;
  // File header, directory page and tag header are 1024, 512 and 1024 bytes, together exactly the
  // 2560 in front of the first tag page, and go out in one write.
  std::string head = encodeCdxHeader(fileHeader);
  std::string directoryPage;
  encodeCdxPage(directory, ' ', directoryPage);
  head += directoryPage;
  head += encodeCdxHeader(tagHeader);
  if (!(s = m_storage->write(0, head.data(), head.size()))) return s;

  // Taken over only after the last write succeeded. The tag header may have been elsewhere in the
  // file that was opened; counter and free list now match the file, so the next refresh() finds
  // nothing to reload.
  m_tagHeaderOffset = cdx::kTagHeaderOffset;
  m_root = root;
  m_freeList = 0;
  m_version = version;
  m_fileEnd = end;
  m_rootChanged = false;
  m_loaded = true;
  return s;
}

}  // namespace dbf
