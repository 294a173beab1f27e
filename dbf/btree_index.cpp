#include "dbf/btree_index.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace dbf {
namespace {

// Pages kept decoded; beyond this the cache starts afresh at the next operation.
constexpr std::size_t kCacheLimit = 65536;
// Pages read at once by a step forward that leaves its leaf.
constexpr uint64_t kPagesAhead = 32;

}  // namespace

// The lock of one operation. Inside a read scope a read needs none, and a change turns the scope's shared
// lock exclusive for its duration. Between beginChanges and endChanges the exclusive lock is held already.
class BTreeIndex::Lock {
 public:
  explicit Lock(BTreeIndex& index) : m_index(index) {}
  ~Lock() {
    if (!m_held) return;
    if (m_index.m_readScopes > 0) {
      m_index.m_storage->share();
    } else {
      m_index.m_storage->unlock();
    }
  }
  Status acquire(bool exclusive, bool refresh = true) {
    if (m_index.m_changeLocked) return Status::ok();
    if (!exclusive && m_index.m_readScopes > 0) return Status::ok();
    Status s = m_index.m_storage->lock(exclusive);
    if (!s) return s;
    m_held = true;
    return refresh ? m_index.refreshCache() : s;
  }

 private:
  BTreeIndex& m_index;
  bool m_held = false;
};

BTreeIndex::BTreeIndex(std::filesystem::path path, std::unique_ptr<IndexStorage> storage, const RecordSource* table,
                       KeyExpression key, std::string tagName, std::size_t pageSize, uint32_t firstPage)
    : m_filePath(std::move(path)),
      m_storage(std::move(storage)),
      m_table(table),
      m_key(std::move(key)),
      m_expressionText(m_key.text()),
      m_keyLength(m_key.length()),
      m_pad(m_key.padByte()),
      m_tagName(std::move(tagName)),
      m_pageSize(pageSize),
      m_firstPage(firstPage),
      m_pageShift(static_cast<unsigned>(std::countr_zero(pageSize))) {}

Status BTreeIndex::refreshCache() {
  Status s = refresh();
  if (!s) {
    dropCache();
    return s;
  }
  if (m_cachedPages > kCacheLimit && m_dirty.empty()) dropCache();
  m_seenHeader = m_headerRead;
  return s;
}

bool BTreeIndex::headerUnchanged() {
  if (m_seenHeader.empty() || m_changing) return false;
  m_headerCheck.resize(m_seenHeader.size());
  return m_storage->read(0, m_headerCheck.data(), m_headerCheck.size()) && m_headerCheck == m_seenHeader;
}

template <typename Body>
Status BTreeIndex::runRead(Body body) {
  if (m_readScopes == 0 && m_changeDepth == 0 && headerUnchanged()) {
    m_cacheOnly = true;
    Status s = body();
    m_cacheOnly = false;
    if (!m_missed) return s;
    // The path may stand half-way: the locked run starts from the cursor's entry.
    m_missed = false;
    ++m_generation;
  }
  Lock lock(*this);
  Status s = lock.acquire(false);
  return s ? body() : s;
}

Status BTreeIndex::beginRead() {
  if (m_readScopes > 0 || m_changeLocked) {
    ++m_readScopes;
    return Status::ok();
  }
  Status s = m_storage->lock(false);
  if (!s) return s;
  s = refreshCache();
  if (!s) {
    m_storage->unlock();
    return s;
  }
  m_readScopes = 1;
  return s;
}

void BTreeIndex::endRead() {
  if (m_readScopes > 0 && --m_readScopes == 0 && !m_changeLocked) m_storage->unlock();
}

Status BTreeIndex::corrupt(const std::string& message) const {
  return Status::error(StatusKind::Corrupt, m_storage->name(), message);
}

Status BTreeIndex::checkPage(uint32_t offset) const {
  if (offset < m_firstPage || offset % m_pageSize != 0 || uint64_t{offset} + m_pageSize > m_fileEnd)
    return corrupt("bad page pointer " + std::to_string(offset));
  return Status::ok();
}

Status BTreeIndex::node(uint32_t offset, IndexNode*& out) {
  if (IndexNode* n = findCached(offset)) {
    n->readAhead = false;
    out = n;
    return Status::ok();
  }
  if (m_cacheOnly) {
    m_missed = true;
    return Status::error(StatusKind::Locked, m_storage->name(), "page not cached");
  }
  Status s = checkPage(offset);
  if (!s) return s;
  if (m_walkingForward) return readAhead(offset, out);
  std::string bytes(m_pageSize, '\0');
  s = m_storage->read(offset, bytes.data(), bytes.size());
  if (!s) return s;
  IndexNode decoded;
  s = decodePage(bytes, offset, decoded);
  if (!s) return s;
  std::unique_ptr<IndexNode>& slot = cacheSlot(offset);
  slot = std::make_unique<IndexNode>(std::move(decoded));
  out = slot.get();
  return Status::ok();
}

// The page at offset with the pages after it in one read; those of them that decode as leaves are kept too,
// as a tree's leaves mostly follow each other in the file. They are read under the same lock as the page, so
// they are as current as it is; one that belongs to no tree of this order is never reached.
Status BTreeIndex::readAhead(uint32_t offset, IndexNode*& out) {
  const uint64_t pages = std::min<uint64_t>(kPagesAhead, (m_fileEnd - offset) / m_pageSize);
  std::string bytes(pages * m_pageSize, '\0');
  Status s = m_storage->read(offset, bytes.data(), bytes.size());
  if (!s) return s;
  for (uint64_t i = 0; i < pages; ++i) {
    const auto at = static_cast<uint32_t>(offset + i * m_pageSize);
    if (i > 0 && findCached(at)) continue;
    IndexNode decoded;
    const Status d = decodePage(std::string_view(bytes).substr(i * m_pageSize, m_pageSize), at, decoded);
    if (i == 0 && !d) return d;
    if (i > 0 && (!d || !decoded.leaf)) continue;
    decoded.readAhead = i > 0;
    std::unique_ptr<IndexNode>& slot = cacheSlot(at);
    slot = std::make_unique<IndexNode>(std::move(decoded));
    if (i == 0) out = slot.get();
  }
  return Status::ok();
}

void BTreeIndex::markDirty(IndexNode& n) {
  if (!n.dirty) {
    n.dirty = true;
    m_dirty.push_back(n.offset);
  }
}

IndexNode& BTreeIndex::newNode(uint32_t offset, bool leaf) {
  std::unique_ptr<IndexNode>& slot = cacheSlot(offset);
  if (!slot) slot = std::make_unique<IndexNode>();
  IndexNode& n = *slot;
  n = IndexNode();
  n.offset = offset;
  n.leaf = leaf;
  n.keyLength = m_keyLength;
  markDirty(n);
  return n;
}

std::unique_ptr<IndexNode>& BTreeIndex::cacheSlot(uint32_t offset) {
  const std::size_t page = offset >> m_pageShift;
  if (page >= m_cache.size()) m_cache.resize(page + 1);
  if (!m_cache[page]) ++m_cachedPages;
  return m_cache[page];
}

void BTreeIndex::forget(uint32_t offset) {
  const std::size_t page = offset >> m_pageShift;
  if (page < m_cache.size() && m_cache[page]) {
    m_cache[page].reset();
    --m_cachedPages;
  }
}

void BTreeIndex::dropCache() {
  m_cache.clear();
  m_cachedPages = 0;
  m_dirty.clear();
  m_seenHeader.clear();
  ++m_generation;
}

bool BTreeIndex::entryIs(std::string_view key, uint32_t recno) {
  if (m_atEnd) return false;
  const IndexNode& n = currentNode();
  std::size_t i = m_path.back().index;
  return n.recnos[i] == recno && n.key(i) == key;
}

Status BTreeIndex::allocatePage(uint32_t& offset) {
  if (m_freeList == 0 || m_freeList == kNoPage) {
    offset = static_cast<uint32_t>(m_fileEnd);
    m_fileEnd += m_pageSize;
    return Status::ok();
  }
  offset = m_freeList;
  Status s = checkPage(offset);
  if (s) s = checkFree(offset);
  unsigned char next[4] = {};
  if (s) s = m_storage->read(offset, next, sizeof next);
  if (!s) return s;
  m_freeList = static_cast<uint32_t>(next[0] | next[1] << 8 | next[2] << 16 | static_cast<uint32_t>(next[3]) << 24);
  if (m_freeList == offset) return corrupt("loop in the free page list");
  // Taken from now on: a free list that names it again is caught by checkFree. The caller makes the page.
  forget(offset);
  newNode(offset, true);
  return s;
}

Status BTreeIndex::checkFree(uint32_t offset) const {
  // A damaged free list may name a page of the tree; the change under way may hold it.
  bool inUse = headerPage(offset);
  for (const Step& step : m_path) inUse = inUse || step.offset == offset;
  if (const IndexNode* n = findCached(offset)) inUse = inUse || !n->readAhead;
  if (inUse) return corrupt("the free page list names page " + std::to_string(offset) + ", which is in use");
  return Status::ok();
}

Status BTreeIndex::freePage(uint32_t offset) {
  std::string page(m_pageSize, '\0');
  for (int i = 0; i < 4; ++i) page[static_cast<std::size_t>(i)] = static_cast<char>(m_freeList >> (8 * i));
  forget(offset);
  m_freeList = offset;
  m_pagesWritten = true;
  return m_storage->write(offset, page.data(), page.size());
}

Status BTreeIndex::enter(uint32_t offset, IndexNode*& out) {
  if (m_path.size() >= kMaxDepth) return corrupt("index tree too deep");
  for (const Step& step : m_path)
    if (step.offset == offset) return corrupt("loop of pages at " + std::to_string(offset));
  return node(offset, out);
}

Status BTreeIndex::scanEqualKeys(std::string_view key, uint32_t recno, bool& found) {
  found = false;
  Status s = seekPath(key, 0);
  for (uint64_t visited = 0; s && !m_atEnd; ++visited) {
    if (visited > m_fileEnd) return corrupt("pages visited more than once");
    const IndexNode& n = currentNode();
    std::size_t i = m_path.back().index;
    if (n.key(i) != key) break;
    if (n.recnos[i] == recno) {
      found = true;
      break;
    }
    s = pathNext();
  }
  return s;
}

Status BTreeIndex::nextKey(KeySequence& keys, std::string_view& key, uint32_t& recno) const {
  if (keys.next(key, recno)) return Status::ok();
  return keys.status() ? corrupt("fewer keys than records") : keys.status();
}

Status BTreeIndex::PageWriter::add(const std::string& page) {
  m_buffer += page;
  if (m_buffer.size() < (1u << 20)) return Status::ok();
  return finish();
}

Status BTreeIndex::PageWriter::finish() {
  if (m_buffer.empty()) return Status::ok();
  Status s = m_storage.write(m_offset, m_buffer.data(), m_buffer.size());
  m_offset += static_cast<uint32_t>(m_buffer.size());
  m_buffer.clear();
  return s;
}

Status BTreeIndex::flush() {
  // In file order, pages next to each other in one write.
  std::sort(m_dirty.begin(), m_dirty.end());
  m_dirty.erase(std::unique(m_dirty.begin(), m_dirty.end()), m_dirty.end());
  constexpr std::size_t kRunBytes = 1 << 16;
  std::string run, bytes;
  uint32_t runStart = 0;
  auto writeRun = [&]() {
    Status s = run.empty() ? Status::ok() : m_storage->write(runStart, run.data(), run.size());
    run.clear();
    return s;
  };
  for (uint32_t offset : m_dirty) {
    IndexNode* n = findCached(offset);
    if (!n || !n->dirty) continue;
    if (!encodePage(*n, bytes)) return corrupt("page " + std::to_string(offset) + " overflows");
    if (!run.empty() && (runStart + run.size() != offset || run.size() >= kRunBytes)) {
      if (Status s = writeRun(); !s) return s;
    }
    if (run.empty()) runStart = offset;
    run += bytes;
    n->dirty = false;
  }
  if (Status s = writeRun(); !s) return s;
  m_dirty.clear();
  return writeHeader();
}

Status BTreeIndex::finishWrite(Status status) {
  // The pages are written once, at the end of the change (endChanges).
  if (status) {
    m_unwritten = true;
  } else {
    dropCache();
  }
  ++m_generation;
  return status;
}

Status BTreeIndex::takeCurrent(uint32_t& recno) {
  if (m_atEnd) {
    recno = 0;
    m_hasCursor = false;
    m_curKey.clear();
    return Status::ok();
  }
  const IndexNode& n = currentNode();
  std::size_t i = m_path.back().index;
  m_curKey.assign(n.key(i));
  m_curRecno = n.recnos[i];
  m_hasCursor = true;
  m_pathGeneration = m_generation;
  recno = m_curRecno;
  return Status::ok();
}

Status BTreeIndex::restorePath(bool& onEntry) {
  Status s = seekPath(m_curKey, m_curRecno);
  if (!s) return s;
  onEntry = entryIs(m_curKey, m_curRecno);
  return s;
}

Status BTreeIndex::first(uint32_t& recno) { return edge(true, recno); }
Status BTreeIndex::last(uint32_t& recno) { return edge(false, recno); }
Status BTreeIndex::next(uint32_t& recno) { return step(true, recno); }
Status BTreeIndex::prev(uint32_t& recno) { return step(false, recno); }

Status BTreeIndex::edge(bool forward, uint32_t& recno) {
  recno = 0;
  return runRead([&] {
    Status s = pathEdge(forward);
    return s ? takeCurrent(recno) : s;
  });
}

Status BTreeIndex::step(bool forward, uint32_t& recno) {
  recno = 0;
  if (!m_hasCursor) return Status::ok();
  m_walkingForward = forward;
  const struct Walked {
    bool& walking;
    ~Walked() { walking = false; }
  } walked{m_walkingForward};
  return runRead([&] {
    Status s;
    bool onEntry = true;
    if (m_pathGeneration != m_generation) s = restorePath(onEntry);
    // When the cursor's entry is gone, the path already stands on the entry after it.
    if (s && forward && onEntry) s = pathNext();
    if (s && !forward) s = (!onEntry && m_atEnd) ? pathEdge(false) : pathPrev();
    if (s) s = takeCurrent(recno);
    return s;
  });
}

Status BTreeIndex::positionAt(uint32_t recno, std::string_view recordImage) {
  m_curKey = m_key.keyOf(recordImage);
  m_curRecno = recno;
  m_hasCursor = true;
  m_pathGeneration = ~uint64_t{0};
  return Status::ok();
}

Status BTreeIndex::seek(std::string_view key, SeekMode mode, uint32_t& recno, bool& found) {
  recno = 0;
  found = false;
  std::string padded;
  std::string_view searched = key;
  if (mode == SeekMode::Exact && key.size() < m_keyLength) {
    padded.assign(key).resize(m_keyLength, m_pad);
    searched = padded;
  }
  return runRead([&] {
    if (searched.size() > m_keyLength) {
      // No key is that long, so nothing matches; a key equal to its beginning lies below it.
      Status s = seekPath(searched.substr(0, m_keyLength), ~uint32_t{0});
      if (s && mode != SeekMode::Soft) m_atEnd = true;
      return s ? takeCurrent(recno) : s;
    }
    Status s = seekPath(searched, 0);
    if (!s) return s;
    if (!m_atEnd) {
      std::string_view k = currentNode().key(m_path.back().index);
      found = k.substr(0, searched.size()) == searched;
      if (!found && mode != SeekMode::Soft) m_atEnd = true;
    }
    return takeCurrent(recno);
  });
}

Status BTreeIndex::recordAppended(uint32_t recno, std::string_view image) { return keyAdded(recno, image); }

Status BTreeIndex::recordChanged(uint32_t recno, std::string_view oldImage, std::string_view newImage) {
  const std::string oldKey = m_key.keyOf(oldImage);
  const std::string newKey = m_key.keyOf(newImage);
  if (oldKey == newKey) return Status::ok();
  return changeEntries(recno, &oldKey, &newKey);
}

Status BTreeIndex::keyAdded(uint32_t recno, std::string_view newImage) {
  const std::string key = m_key.keyOf(newImage);
  return changeEntries(recno, nullptr, &key);
}

Status BTreeIndex::keyRemoved(uint32_t recno, std::string_view oldImage) {
  const std::string key = m_key.keyOf(oldImage);
  return changeEntries(recno, &key, nullptr);
}

Status BTreeIndex::changeEntries(uint32_t recno, const std::string* removed, const std::string* added) {
  Status s = beginChanges();
  if (!s) return s;
  {
    Lock lock(*this);
    s = lock.acquire(true);
    if (s) {
      if (removed) s = removeEntry(*removed, recno);
      if (s && added) s = insertEntry(*added, recno);
      s = finishWrite(s);
    }
  }
  Status ended = endChanges(s.isOk());
  return s ? ended : s;
}

Status BTreeIndex::beginChanges() {
  if (!m_table) return Status::error(StatusKind::Invalid, m_storage->name(), "index opened for reading only");
  if (m_changeDepth++ > 0) return Status::ok();
  Status s = m_storage->lock(true);
  if (!s) {
    m_changeDepth = 0;
    return s;
  }
  m_changeLocked = true;
  // A slot is no more than a writer counted in the mark: both change under the exclusive lock only.
  s = refreshCache();
  if (s) s = m_storage->holdWriting(true);
  if (s) {
    m_writing = true;
    s = writeChangingMark(static_cast<uint8_t>(m_changing + 1));
  }
  if (!s) {
    if (m_writing) m_storage->holdWriting(false);
    m_writing = false;
    m_changeDepth = 0;
    releaseChangeLock();
  }
  // The exclusive lock is kept until endChanges, which writes the changed pages: a change of the table (its
  // keys and its record) waits for the lock once, before anything is written, so a reader that holds the
  // lock long makes it fail whole instead of cut off.
  m_pagesWritten = false;
  return s;
}

void BTreeIndex::releaseChangeLock() {
  m_changeLocked = false;
  if (m_readScopes > 0) {
    m_storage->share();
  } else {
    m_storage->unlock();
  }
}

Status BTreeIndex::endChanges(bool complete) {
  if (m_changeDepth == 0 || --m_changeDepth > 0) return Status::ok();
  Status s;
  {
    Lock lock(*this);
    s = lock.acquire(true);
    if (s && complete && m_unwritten) {
      s = flush();
      if (!s) dropCache();
    }
    // A change that failed before it changed any page, in the file or in memory, left the index as it was
    // and ends like a complete one.
    const bool intact = complete || (!m_pagesWritten && !m_unwritten);
    // Otherwise (or when the lock was not had) the mark keeps counting this writer: once its slot is gone,
    // the next operation finds the mark without a writer and has the file rebuilt.
    if (s && intact && m_changing > 0) s = writeChangingMark(static_cast<uint8_t>(m_changing - 1));
    // The slot goes while the lock is held, so that no one sees a slot whose writer the mark has stopped
    // counting.
    m_storage->holdWriting(false);
  }
  m_unwritten = false;
  m_writing = false;
  if (m_changeLocked) releaseChangeLock();
  return s;
}

Status BTreeIndex::checkIntact() {
  Lock lock(*this);
  return lock.acquire(false);
}

Status BTreeIndex::writeChangingMark(uint8_t writers) {
  const auto mark = static_cast<char>(writers);
  Status s = m_storage->write(changingMarkOffset(), &mark, 1);
  if (s) m_changing = writers;
  return s;
}

Status BTreeIndex::checkChangingMark(uint8_t writers) {
  m_changing = writers;
  m_cutOff = false;
  if (m_changing == 0 || (m_writing && m_changing == 1)) return Status::ok();
  const unsigned mine = m_writing ? 1 : 0;
  unsigned others = 0;
  Status s = m_storage->othersWriting(m_changing - mine, others);
  m_cutOff = s && m_changing > others + mine;
  if (m_cutOff) return corrupt("a change of the index was cut off: it must be rebuilt");
  return s;
}

Status BTreeIndex::tableRebuilt() { return rebuild(BuildProgress()); }

Status BTreeIndex::rebuild(const BuildProgress& progress) {
  if (!m_table) return Status::error(StatusKind::Invalid, m_storage->name(), "index opened for reading only");
  Lock lock(*this);
  Status s = lock.acquire(true, false);
  if (!s) return s;
  const uint32_t version = readVersion() + 1;
  dropCache();
  // Keys that come in record order go straight into the file; else they are read again and sorted.
  RecordOrderKeys inRecordOrder(*m_table, m_key, progress, m_storage->name());
  s = writeAll(inRecordOrder, inRecordOrder.total(), version);
  if (inRecordOrder.outOfOrder()) {
    SortedKeys sorted;
    s = collectSortedKeys(*m_table, m_key, progress, m_storage->name(), inRecordOrder.reported(), sorted);
    if (s) s = writeAll(sorted, static_cast<uint32_t>(sorted.size()), version);
  }
  m_changing = 0;
  // A fresh file has no mark; it counts again the writers whose change of the table is still under way.
  unsigned others = 0;
  if (s) s = m_storage->othersWriting(IndexStorage::kWriterSlots, others);
  const unsigned writers = others + (m_writing ? 1 : 0);
  if (s && writers > 0) s = writeChangingMark(static_cast<uint8_t>(writers));
  if (!s) dropCache();
  return s;
}

Status BTreeIndex::checkOrder(std::vector<std::pair<std::string, uint32_t>>& entries) {
  entries.clear();
  Lock lock(*this);
  Status s = lock.acquire(false);
  if (s) s = pathEdge(true);
  const uint64_t limit = m_fileEnd;  // more entries than bytes in the file means pages visited twice
  while (s && !m_atEnd) {
    const IndexNode& n = currentNode();
    std::size_t i = m_path.back().index;
    if (!entries.empty() && compareEntry(n.key(i), n.recnos[i], entries.back().first, entries.back().second) <= 0)
      return corrupt("keys out of order at page " + std::to_string(n.offset));
    entries.emplace_back(std::string(n.key(i)), n.recnos[i]);
    if (entries.size() > limit) return corrupt("pages visited more than once");
    s = pathNext();
  }
  ++m_generation;
  return s;
}

}  // namespace dbf
