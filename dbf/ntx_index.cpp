/*
 * Keeps a Clipper index as a B tree of 1024-byte pages whose interior pages hold entries as well
 * as child pointers. refresh takes the root, free list and change counter from the header and
 * drops outdated cached pages. Searches leave their way down from the root in m_path, and
 * stepping, splitting and merging work from that path. Inserts split pages upwards, removals
 * refill or merge them upwards, and writeAll builds a whole tree with the header written last.
 */
#include "dbf/ntx_index.h"

#include "dbf/index_bytes.h"
#include "dbf/ntx_format.h"
#include "dbf/ntx_writer.h"

namespace dbf {
namespace {

std::string upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// Clipper writes the expression as typed; a leading "alias->" names the table it was made on.
std::string plainExpression(const std::string& text) {
  std::size_t arrow = text.find("->");
  return arrow == std::string::npos ? text : text.substr(arrow + 2);
}

}  // namespace

NtxIndex::NtxIndex(std::filesystem::path path, std::unique_ptr<IndexStorage> storage, const RecordSource* table,
                   KeyExpression key, std::string tagName, NtxHeader header)
    : BTreeIndex(std::move(path), std::move(storage), table, std::move(key), std::move(tagName), ntx::kPageSize,
                 ntx::kPageSize),
      m_header(std::move(header)) {}

Status NtxIndex::open(const std::filesystem::path& path, std::unique_ptr<IndexStorage> storage,
                      const RecordSource* table, std::unique_ptr<NtxIndex>& out) {
  const std::string file = storage->name();
  std::string bytes(ntx::kPageSize, '\0');
  Status s = storage->read(0, bytes.data(), bytes.size());
  if (!s) return s;
  NtxHeader header;
  if (!(s = decodeNtxHeader(bytes, file, header))) return s;
  if (header.descending || !header.forExpression.empty())
    return Status::error(StatusKind::Corrupt, file, "descending and conditional indexes are not supported");
  std::string expression = plainExpression(header.keyExpression);
  KeyExpression key;
  if (table) {
    s = KeyExpression::parse(expression, *table, KeyStyle::Ntx, ntx::kMaxKeyLength, key);
    if (!s) return Status::error(StatusKind::Corrupt, file, "key expression does not fit the table: " + s.message());
    // Pages are cut up by the header's key length, so keys of another length could not be stored
    // among those in the file.
    if (key.length() != header.keyLength)
      return Status::error(StatusKind::Corrupt, file,
                           "key length " + std::to_string(header.keyLength) + " does not match the expression \"" +
                               expression + "\" (" + std::to_string(key.length()) + ")");
  }
  std::string tagName = header.tagName.empty() ? upper(path.stem().string()) : upper(header.tagName);
  std::unique_ptr<NtxIndex> index(new NtxIndex(path, std::move(storage), table, std::move(key), tagName, header));
  if (!table) {
    index->m_expressionText = expression;
    index->m_keyLength = header.keyLength;
    index->m_pad = ' ';
  }
  out = std::move(index);
  return Status::ok();
}

Status NtxIndex::create(const std::filesystem::path& path, std::unique_ptr<IndexStorage> storage,
                        const RecordSource& table, KeyExpression key, const std::string& tagName,
                        const BuildProgress& progress, std::unique_ptr<NtxIndex>& out) {
  NtxHeader header;
  header.signature = ntx::kSignature;
  header.keyLength = static_cast<uint16_t>(key.length());
  header.itemSize = static_cast<uint16_t>(key.length() + 8);
  header.decimals = static_cast<uint16_t>(key.decimals());
  // A 10-byte key gives 1022 / 20 - 1 = 50 keys a page, a half page of 25 and items of 18 bytes.
  header.maxItems = static_cast<uint16_t>(ntx::maxItems(key.length()));
  header.halfPage = static_cast<uint16_t>(header.maxItems / 2);
  header.keyExpression = key.text();
  header.tagName = upper(tagName).substr(0, 10);
  std::string name = header.tagName;
  std::unique_ptr<NtxIndex> index(new NtxIndex(path, std::move(storage), &table, std::move(key), name, header));
  Status s = index->rebuild(progress);
  if (!s) return s;
  out = std::move(index);
  return s;
}

namespace {

// The 32-bit change counter of a header's bytes.
uint32_t changeCounter(std::string_view header) {
  uint16_t version = bytes::le16(header, ntx::kHeaderVersion);
  uint32_t counter = bytes::le32(header, ntx::kHeaderCounter);
  // With a stored counter of 65541 (0x10005), version 5 gives 65541; version 6 does not match the
  // low half and gives 6.
  return (counter & 0xFFFF) == version ? counter : version;
}

}  // namespace

uint64_t NtxIndex::changingMarkOffset() const { return ntx::kHeaderChanging; }

uint32_t NtxIndex::readVersion() {
  std::string b(ntx::kPageSize, '\0');
  if (!m_storage->read(0, b.data(), b.size())) return 0;
  return changeCounter(b);
}

Status NtxIndex::refresh() {
  std::string b(ntx::kPageSize, '\0');
  Status s = m_storage->read(0, b.data(), b.size());
  if (!s) return s;
  noteHeader(b);
  if (!(s = checkChangingMark(static_cast<uint8_t>(b[ntx::kHeaderChanging])))) return s;
  uint32_t version = changeCounter(b);
  uint32_t root = bytes::le32(b, ntx::kHeaderRoot);
  uint32_t nextFree = bytes::le32(b, ntx::kHeaderNextFree);
  if (m_loaded && version == m_version && root == m_root && nextFree == m_freeList) return s;
  dropCache();
  // Stays false until the new root has passed its check, so after a failure the next refresh
  // starts over even if the header is unchanged.
  m_loaded = false;
  m_version = version;
  m_root = root;
  m_freeList = nextFree;
  uint64_t size = 0;
  if (!(s = m_storage->size(size))) return s;
  // Rounds down to whole pages: a file of 2500 bytes ends at 2048, and the partial page after it
  // does not count.
  m_fileEnd = size / ntx::kPageSize * ntx::kPageSize;
  if (!(s = checkPage(m_root))) return s;
  m_loaded = true;
  return s;
}

Status NtxIndex::decodePage(std::string_view bytes, uint32_t offset, IndexNode& out) {
  return decodeNtxPage(bytes, offset, m_header, m_storage->name(), out);
}

bool NtxIndex::encodePage(const IndexNode& node, std::string& bytes) { return encodeNtxPage(node, m_header, bytes); }

Status NtxIndex::writeHeader() {
  ++m_version;
  std::string b(10, '\0');
  bytes::putLe16(b, 0, static_cast<uint16_t>(m_version));
  bytes::putLe32(b, 2, m_root);
  bytes::putLe32(b, 6, m_freeList);
  std::string counter(4, '\0');
  bytes::putLe32(counter, 0, m_version);
  // The counter goes first: if the second write fails, its low half no longer matches the version
  // still in the file, and readers fall back to that version.
  Status s = m_storage->write(ntx::kHeaderCounter, counter.data(), counter.size());
  return s ? m_storage->write(ntx::kHeaderVersion, b.data(), b.size()) : s;
}

// Follows the leftmost or rightmost children down to a leaf, adding a step for each page. An
// interior step's index is the number of the child taken, so going backward it is n->size(), one
// past the last entry.
Status NtxIndex::descendEdge(uint32_t offset, bool forward) {
  while (true) {
    IndexNode* n = nullptr;
    Status s = enter(offset, n);
    if (!s) return s;
    if (n->leaf) {
      m_path.push_back({offset, forward ? 0 : (n->size() ? n->size() - 1 : kBefore)});
      return s;
    }
    std::size_t child = forward ? 0 : n->size();
    m_path.push_back({offset, child});
    offset = n->children[child];
  }
}

// Turns a step past either end of a page into the entry that follows or precedes it, by climbing
// until an index names an entry. kBefore must not be below a page's size, or this test would miss
// it. An emptied path sets m_atEnd in both directions.
Status NtxIndex::normalize(bool forward) {
  while (true) {
    if (m_path.empty()) {
      m_atEnd = true;
      return Status::ok();
    }
    if (m_path.back().index < cached(m_path.back().offset).size()) return Status::ok();
    m_path.pop_back();
    if (m_path.empty()) continue;
    // Back in the parent, which holds the child just left: the entry after it has the child's number,
    // the entry before it the number less one.
    if (!forward) {
      std::size_t& child = m_path.back().index;
      child = child == 0 ? kBefore : child - 1;
    }
  }
}

Status NtxIndex::pathEdge(bool forward) {
  m_path.clear();
  m_atEnd = false;
  Status s = descendEdge(m_root, forward);
  return s ? normalize(forward) : s;
}

// Needs a path that stands on an entry. After entry i of an interior page comes the first entry
// under child i + 1, so the index is raised before the descent and names that child for the climb
// back.
Status NtxIndex::pathNext() {
  Step& step = m_path.back();
  const IndexNode& n = cached(step.offset);
  if (n.leaf) {
    ++step.index;
    return normalize(true);
  }
  ++step.index;
  Status s = descendEdge(n.children[step.index], true);
  return s ? normalize(true) : s;
}

// Before entry i of an interior page comes the last entry under child i; the index already names
// that child and stays as it is.
Status NtxIndex::pathPrev() {
  Step& step = m_path.back();
  const IndexNode& n = cached(step.offset);
  if (n.leaf) {
    step.index = (step.index == 0 || step.index == kBefore) ? kBefore : step.index - 1;
    return normalize(false);
  }
  Status s = descendEdge(n.children[step.index], false);
  return s ? normalize(false) : s;
}

// Finds the first entry not less than key and recno, going down to a leaf even when an interior
// entry matches. With root entries B and D, a search for B ends past the last entry of child 0,
// and normalize climbs back to B.
Status NtxIndex::seekPath(std::string_view key, uint32_t recno) {
  m_path.clear();
  m_atEnd = false;
  uint32_t offset = m_root;
  while (true) {
    IndexNode* n = nullptr;
    Status s = enter(offset, n);
    if (!s) return s;
    std::size_t i = lowerBound(*n, key, recno);
    m_path.push_back({offset, i});
    if (n->leaf) break;
    offset = n->children[i];
  }
  return normalize(true);
}

// Adds the entry to a leaf; interior pages gain entries only through splits. An equal entry met on
// the way down ends the call with success and no change.
Status NtxIndex::insertEntry(std::string_view key, uint32_t recno) {
  m_path.clear();
  uint32_t offset = m_root;
  while (true) {
    IndexNode* n = nullptr;
    Status s = enter(offset, n);
    if (!s) return s;
    std::size_t i = lowerBound(*n, key, recno);
    if (i < n->size() && n->recnos[i] == recno && n->key(i) == key) return s;
    m_path.push_back({offset, i});
    if (n->leaf) {
      n->insert(i, key, recno);
      markDirty(*n);
      return fixOverflow(m_path.size() - 1);
    }
    offset = n->children[i];
  }
}

// A page may hold one entry too many until it is split here. With at most 4 keys, a page of 5 has
// mid = 2: entries 0 and 1 stay, entry 2 goes up to the parent, and 3 and 4 move to the new right
// page.
Status NtxIndex::fixOverflow(std::size_t level) {
  IndexNode& n = cached(m_path[level].offset);
  if (n.size() <= m_header.maxItems) return Status::ok();
  uint32_t rightOffset = 0;
  Status s = allocatePage(rightOffset);
  if (!s) return s;
  IndexNode& right = newNode(rightOffset, n.leaf);
  const std::size_t mid = n.size() / 2;
  const std::string medianKey(n.key(mid));
  const uint32_t medianRecno = n.recnos[mid];
  right.keys = n.keys.substr((mid + 1) * n.keyLength);
  right.recnos.assign(n.recnos.begin() + static_cast<std::ptrdiff_t>(mid + 1), n.recnos.end());
  n.keys.resize(mid * n.keyLength);
  n.recnos.resize(mid);
  if (!n.leaf) {
    right.children.assign(n.children.begin() + static_cast<std::ptrdiff_t>(mid + 1), n.children.end());
    n.children.resize(mid + 1);
  }
  markDirty(n);

  if (level == 0) {
    uint32_t rootOffset = 0;
    if (!(s = allocatePage(rootOffset))) return s;
    IndexNode& root = newNode(rootOffset, false);
    root.insert(0, medianKey, medianRecno);
    root.children = {n.offset, rightOffset};
    m_root = rootOffset;
    return s;
  }
  IndexNode& parent = cached(m_path[level - 1].offset);
  std::size_t child = m_path[level - 1].index;
  parent.insert(child, medianKey, medianRecno);
  parent.children.insert(parent.children.begin() + static_cast<std::ptrdiff_t>(child + 1), rightOffset);
  markDirty(parent);
  return fixOverflow(level - 1);
}

Status NtxIndex::removeEntry(std::string_view key, uint32_t recno) {
  m_path.clear();
  m_atEnd = false;
  bool found = false;
  uint32_t offset = m_root;
  while (true) {
    IndexNode* n = nullptr;
    Status s = enter(offset, n);
    if (!s) return s;
    std::size_t i = lowerBound(*n, key, recno);
    m_path.push_back({offset, i});
    if (i < n->size() && n->recnos[i] == recno && n->key(i) == key) {
      found = true;
      break;
    }
    if (n->leaf) break;
    offset = n->children[i];
  }
  // When the ordered search misses, the scan must leave m_path on the entry it finds, as
  // removeAtPath works from there. A missing entry is no error.
  if (!found) {
    Status s = scanEqualKeys(key, recno, found);
    if (!s || !found) return s;
  }
  return removeAtPath();
}

Status NtxIndex::removeAtPath() {
  const std::size_t level = m_path.size() - 1;
  IndexNode& n = cached(m_path[level].offset);
  const std::size_t i = m_path[level].index;
  if (n.leaf) {
    n.erase(i);
    markDirty(n);
    return rebalance(level);
  }
  // An interior entry is replaced by the one before it, the last of the leaf at the right end of its child.
  Status s = descendEdge(n.children[i], false);
  if (!s) return s;
  IndexNode& leaf = cached(m_path.back().offset);
  if (leaf.size() == 0) return corrupt("empty leaf page " + std::to_string(leaf.offset));
  // The entry taken is the largest below entry i, so the order around it holds and only a leaf
  // loses an entry.
  n.setKey(i, leaf.key(leaf.size() - 1), leaf.recnos.back());
  markDirty(n);
  leaf.erase(leaf.size() - 1);
  markDirty(leaf);
  return rebalance(m_path.size() - 1);
}

// Refills a page that lost an entry, and goes on to the parent after a merge, which takes an entry
// from it. The step above must hold the number of the child taken: c selects neighbours c - 1 and
// c + 1 and the parent's entries c - 1 and c.
Status NtxIndex::rebalance(std::size_t level) {
  IndexNode& n = cached(m_path[level].offset);
  if (level == 0) {
    // Merging the root's last two children leaves it one child, which becomes the root. An empty
    // leaf stays as the root of an empty index.
    if (n.size() == 0 && !n.leaf) {
      uint32_t old = n.offset;
      m_root = n.children[0];
      return freePage(old);
    }
    return Status::ok();
  }
  const std::size_t half = m_header.halfPage;
  if (n.size() >= half) return Status::ok();
  IndexNode& parent = cached(m_path[level - 1].offset);
  const std::size_t c = m_path[level - 1].index;
  IndexNode* left = nullptr;
  IndexNode* right = nullptr;
  Status s = Status::ok();
  if (c > 0) s = node(parent.children[c - 1], left);
  if (s && c < parent.size()) s = node(parent.children[c + 1], right);
  if (!s) return s;
  // Pages of another depth, or a page met twice (a damaged file), are no neighbours to share with.
  if (left && (left->leaf != n.leaf || left == &n || left == &parent)) left = nullptr;
  if (right && (right->leaf != n.leaf || right == &n || right == &parent || right == left)) right = nullptr;

  // Entries move through the parent, whose entry must stay between the two pages: left [A B C],
  // parent D, page [E] becomes left [A B], parent C, page [D E].
  if (left && left->size() > half) {  // the parent's entry comes down, the left page's last goes up
    n.insert(0, parent.key(c - 1), parent.recnos[c - 1]);
    if (!n.leaf) {
      n.children.insert(n.children.begin(), left->children.back());
      left->children.pop_back();
    }
    parent.setKey(c - 1, left->key(left->size() - 1), left->recnos.back());
    left->erase(left->size() - 1);
    markDirty(n);
    markDirty(*left);
    markDirty(parent);
    return s;
  }
  if (right && right->size() > half) {  // the parent's entry comes down, the right page's first goes up
    n.insert(n.size(), parent.key(c), parent.recnos[c]);
    if (!n.leaf) {
      n.children.push_back(right->children.front());
      right->children.erase(right->children.begin());
    }
    parent.setKey(c, right->key(0), right->recnos[0]);
    right->erase(0);
    markDirty(n);
    markDirty(*right);
    markDirty(parent);
    return s;
  }
  // Merge with a neighbour: the two pages and the parent's entry between them become one page.
  IndexNode* into = nullptr;
  IndexNode* from = nullptr;
  std::size_t separator = 0;
  if (left && left->size() + 1 + n.size() <= m_header.maxItems) {
    into = left;
    from = &n;
    separator = c - 1;
  } else if (right && n.size() + 1 + right->size() <= m_header.maxItems) {
    into = &n;
    from = right;
    separator = c;
  } else {
    return s;  // left under-full; readers and writers cope
  }
  into->insert(into->size(), parent.key(separator), parent.recnos[separator]);
  into->keys += from->keys;
  into->recnos.insert(into->recnos.end(), from->recnos.begin(), from->recnos.end());
  if (!into->leaf) into->children.insert(into->children.end(), from->children.begin(), from->children.end());
  markDirty(*into);
  const uint32_t freed = from->offset;
  parent.erase(separator);
  // In both cases from is the page right of the separator, so its pointer is child separator + 1.
  parent.children.erase(parent.children.begin() + static_cast<std::ptrdiff_t>(separator + 1));
  markDirty(parent);
  if (!(s = freePage(freed))) return s;
  return rebalance(level - 1);
}

// Writes the next count entries as a subtree and gives back the offset of its top page. Children
// are written before their parent, which stores their offsets, and separators are taken between
// them to keep key order.
Status NtxIndex::buildSubtree(KeySequence& keys, std::size_t count, std::size_t height,
                              const std::vector<uint64_t>& capacity, PageWriter& writer, uint32_t& offset) {
  IndexNode n;
  n.keyLength = m_keyLength;
  std::string_view key;
  uint32_t recno = 0;
  const auto take = [&] {
    Status s = nextKey(keys, key, recno);
    if (s) n.insert(n.size(), key, recno);
    return s;
  };
  // As few children as hold the keys, the keys spread evenly over them: every page but the root is then at
  // least about half full and all leaves lie at the same depth.
  std::size_t children = 0;
  if (height > 1) {
    const uint64_t childCapacity = capacity[height - 1];
    // k children and k - 1 separators hold k * childCapacity + k - 1 keys, so (count + 1) /
    // (childCapacity + 1) is rounded up. For 25 keys over leaves of 10 this is 36 / 11 = 3.
    children = static_cast<std::size_t>((count + 1 + childCapacity) / (childCapacity + 1));
    if (children < 2) children = 2;
    if (count + 1 < 2 * children) children = count <= m_header.maxItems ? 0 : (count + 1) / 2;
  }
  if (children == 0) {
    n.leaf = true;
    for (std::size_t j = 0; j < count; ++j) {
      if (Status s = take(); !s) return s;
    }
  } else {
    const std::size_t inChildren = count - (children - 1);
    // 25 keys and 3 children leave 23 after 2 separators: base 7 and extra 2 give children of 8, 8
    // and 7.
    const std::size_t base = inChildren / children, extra = inChildren % children;
    n.leaf = false;
    for (std::size_t k = 0; k < children; ++k) {
      uint32_t child = 0;
      Status s = buildSubtree(keys, base + (k < extra ? 1 : 0), height - 1, capacity, writer, child);
      if (!s) return s;
      n.children.push_back(child);
      if (k + 1 < children && !(s = take())) return s;
    }
  }
  std::string page;
  if (!encodeNtxPage(n, m_header, page)) return corrupt("page overflows");
  offset = writer.nextOffset();
  return writer.add(page);
}

// Uses the smallest height whose capacity reaches count: at 10 keys a page, heights 1 and 2 hold
// 10 and 11 * 11 - 1 = 120, so 25 keys need height 2. No keys give an empty leaf as the root.
Status NtxIndex::writeAll(KeySequence& keys, uint32_t count, uint32_t version) {
  Status s = m_storage->truncate(0);
  if (!s) return s;
  m_fileEnd = 0;
  // capacity[h]: the keys a tree of height h holds.
  std::vector<uint64_t> capacity = {0, m_header.maxItems};
  while (capacity.back() < count) capacity.push_back((m_header.maxItems + 1) * (capacity.back() + 1) - 1);
  PageWriter writer(*m_storage, ntx::kPageSize);
  uint32_t root = 0;
  s = buildSubtree(keys, count, capacity.size() - 1, capacity, writer, root);
  if (s) s = writer.finish();
  if (!s) return s;

  m_header.counter = version;
  m_header.root = root;
  m_header.nextFree = 0;
  std::string head = encodeNtxHeader(m_header);
  // The header follows the pages, so the root it names is already written; m_version and m_root
  // change only once this write has succeeded.
  if (!(s = m_storage->write(0, head.data(), head.size()))) return s;
  m_version = version;
  m_root = root;
  m_freeList = 0;
  m_fileEnd = writer.nextOffset();
  m_loaded = true;
  return s;
}

}  // namespace dbf
