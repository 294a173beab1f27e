// What the CDX and NTX index files share: the key expression, the page cache, the cursor, the seeks, the
// lock protocol and the build from a table. The page layout and the tree algorithms are the subclasses'
// (dbf/cdx_index.h, dbf/ntx_index.h).
//
// Sharing: every public operation locks the index file (shared to read, exclusive to change it) for its own
// duration and first reads the change counter of the header; when another process has changed the file
// since, every cached page is dropped. A change advances the counter before the lock is released. A read
// outside a read scope first tries without the lock: when the header is byte for byte the one last read
// under the lock (no change since, no change under way) and every page it needs is cached, the cache is the
// file as it is and the read is done; else it is done again under the lock. Inside a
// read scope (beginRead) reads take no lock of their own: the scope's shared lock and its one look at the
// counter serve them all. The exclusive lock is held from beginChanges to endChanges, with the changed
// pages written at the end, so a run of changes locks and writes once, and a change waits for the lock
// only before it has changed anything.
// The cursor survives changes: it remembers its entry (key and record number) and finds it again. A lock held
// by another program longer than a few seconds ends the operation with Locked.
//
// Changes cut off: between beginChanges and endChanges (which recordAppended and recordChanged also call
// around themselves) this object holds a writer's slot of the storage and is counted in the header's "being
// changed" mark, which counts the writers whose change is under way. A mark that counts more writers than
// hold a slot (a process killed during a change of the table or its index) makes every operation, and
// openIndexFile, fail with Corrupt until the file is rebuilt; a surviving writer never clears it. The mark
// stays after endChanges(false) only when the change had changed pages (in the file or in memory): one
// that failed before (a record write refused, say) leaves the index as it was and unmarked.
//
// Changes keep the tree in order with page splits and joins; a rebuild (tableRebuilt, createIndexFile)
// writes the whole file afresh, a .CDX file then with this one tag. An index opened without a table can
// only be read: changes fail with Invalid.
//
// Damaged files: a page pointer outside the file, a loop of pages, a tree deeper than kMaxDepth or a page
// that breaks its layout ends the operation with Corrupt; nothing is repaired, the file is rebuilt.
// Not thread-safe; one object belongs to one thread.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dbf/index_file.h"
#include "dbf/index_keys.h"
#include "dbf/index_node.h"
#include "dbf/index_storage.h"
#include "dbf/key_expression.h"

namespace dbf {

class BTreeIndex : public IndexFile {
 public:
  static constexpr std::size_t kMaxDepth = 32;

  const std::filesystem::path& path() const override { return m_filePath; }
  const std::string& tagName() const override { return m_tagName; }
  const std::string& expression() const override { return m_expressionText; }
  std::size_t keyLength() const override { return m_keyLength; }
  std::string keyOf(std::string_view recordImage) const override { return m_key.keyOf(recordImage); }
  bool sameKey(std::string_view oldImage, std::string_view newImage) const override {
    return m_key.sameKey(oldImage, newImage);
  }

  Status first(uint32_t& recno) override;
  Status last(uint32_t& recno) override;
  Status next(uint32_t& recno) override;
  Status prev(uint32_t& recno) override;
  Status positionAt(uint32_t recno, std::string_view recordImage) override;
  Status seek(std::string_view key, SeekMode mode, uint32_t& recno, bool& found) override;
  Status beginRead() override;
  void endRead() override;

  Status recordAppended(uint32_t recno, std::string_view image) override;
  Status recordChanged(uint32_t recno, std::string_view oldImage, std::string_view newImage) override;
  Status keyAdded(uint32_t recno, std::string_view newImage) override;
  Status keyRemoved(uint32_t recno, std::string_view oldImage) override;
  Status tableRebuilt() override;
  Status beginChanges() override;
  Status endChanges(bool complete) override;
  // Corrupt when a change of the file was cut off (see above); the other failures of a read.
  Status checkIntact();
  // Whether the last operation found the mark of a change that was cut off.
  bool changeCutOff() const { return m_cutOff; }

  // Rebuilds the whole file from the table under the exclusive lock; see createIndexFile.
  Status rebuild(const BuildProgress& progress);

  const std::string& currentKey() const override { return m_curKey; }
  // Every entry in key order, checked against the order of the tree; for tests and diagnosis.
  Status checkOrder(std::vector<std::pair<std::string, uint32_t>>& entries);

 protected:
  struct Step {
    uint32_t offset;
    std::size_t index;  // entry of the page; in NTX interior pages on the way down, the child taken
  };
  static constexpr std::size_t kBefore = static_cast<std::size_t>(-1);  // index before the first entry

  BTreeIndex(std::filesystem::path path, std::unique_ptr<IndexStorage> storage, const RecordSource* table,
             KeyExpression key, std::string tagName, std::size_t pageSize, uint32_t firstPage);

  // --- the format's part; called with the lock held and after refresh() --------------------------------
  // Reads the header's change counter; on a change (or the first time) calls dropCache() and reads the rest.
  // Passes the header's "being changed" mark to checkChangingMark first, whose failure it returns.
  virtual Status refresh() = 0;
  virtual Status decodePage(std::string_view bytes, uint32_t offset, IndexNode& out) = 0;
  virtual bool encodePage(const IndexNode& node, std::string& bytes) = 0;
  // m_path on the first entry not below (key, recno), or m_atEnd.
  virtual Status seekPath(std::string_view key, uint32_t recno) = 0;
  // m_path on the first (forward) or last entry, or m_atEnd.
  virtual Status pathEdge(bool forward) = 0;
  virtual Status pathNext() = 0;
  virtual Status pathPrev() = 0;
  // Adds the entry (nothing when it is there already) / removes it (nothing when it is missing).
  virtual Status insertEntry(std::string_view key, uint32_t recno) = 0;
  virtual Status removeEntry(std::string_view key, uint32_t recno) = 0;
  // Writes the header fields that changed, with the change counter advanced.
  virtual Status writeHeader() = 0;
  // Replaces the whole file by a tree of the count entries of keys; version is the change counter to write.
  // Fails with the failure of keys when it ends before.
  virtual Status writeAll(KeySequence& keys, uint32_t count, uint32_t version) = 0;
  // The change counter of the file as it is, 0 when it cannot be read.
  virtual uint32_t readVersion() = 0;
  // Where the header keeps the "being changed" mark (one byte: the writers whose change is under way).
  virtual uint64_t changingMarkOffset() const = 0;
  // Whether the page at offset holds a header of the file beyond the first page (a CDX tag header).
  virtual bool headerPage(uint32_t) const { return false; }

  // --- for the subclasses -----------------------------------------------------------------------------
  Status node(uint32_t offset, IndexNode*& out);
  Status readAhead(uint32_t offset, IndexNode*& out);
  void markDirty(IndexNode& node);
  // A new empty page at offset, in the cache and dirty.
  IndexNode& newNode(uint32_t offset, bool leaf);
  // Removes a freed page from the cache.
  void forget(uint32_t offset);
  void dropCache();
  // Checks that offset can be a page of this file.
  Status checkPage(uint32_t offset) const;
  // Takes the header's "being changed" mark as refresh() read it: Corrupt when it counts more writers than
  // hold a slot, this object included (a change was cut off).
  Status checkChangingMark(uint8_t writers);
  // refresh() hands over the header bytes it compares, for the reads without the lock.
  void noteHeader(std::string_view bytes) { m_headerRead.assign(bytes); }
  Status corrupt(const std::string& message) const;
  // Takes a page from the free list (m_freeList; a free page's first 4 bytes point to the next) or the end
  // of the file; gives one back. A page of the free list that the path or the cache holds (reached through
  // the tree, or taken already) is not free: Corrupt.
  Status allocatePage(uint32_t& offset);
  Status freePage(uint32_t offset);
  // Loads the page at offset to go one level down the path: Corrupt when the path would get deeper than
  // kMaxDepth or come back to a page it holds.
  Status enter(uint32_t offset, IndexNode*& out);
  // Looks for (key, recno) among all entries of key, for files of other programs that keep equal keys out of
  // record order; found leaves the path on it.
  Status scanEqualKeys(std::string_view key, uint32_t recno, bool& found);
  // The next entry of a build's keys; a sequence that ends before its count fails the build.
  Status nextKey(KeySequence& keys, std::string_view& key, uint32_t& recno) const;
  // Writes pages in file order through a buffer, for builds.
  class PageWriter {
   public:
    PageWriter(IndexStorage& storage, uint32_t firstOffset) : m_storage(storage), m_offset(firstOffset) {}
    uint32_t nextOffset() const { return m_offset + static_cast<uint32_t>(m_buffer.size()); }
    Status add(const std::string& page);
    Status finish();

   private:
    IndexStorage& m_storage;
    uint32_t m_offset;
    std::string m_buffer;
  };
  bool entryIs(std::string_view key, uint32_t recno);
  // A page known to be in the cache (on the path, or just loaded).
  IndexNode& cached(uint32_t offset) { return *m_cache.at(offset >> m_pageShift); }
  // The page of the entry the path stands on.
  IndexNode& currentNode() { return cached(m_path.back().offset); }
  // Advanced whenever pages may have moved: a path of the same generation still leads where it led.
  uint64_t generation() const { return m_generation; }

  std::filesystem::path m_filePath;
  std::unique_ptr<IndexStorage> m_storage;
  const RecordSource* m_table;
  KeyExpression m_key;
  std::string m_expressionText;
  std::size_t m_keyLength;
  char m_pad;
  std::string m_tagName;
  const std::size_t m_pageSize;
  const uint32_t m_firstPage;
  uint64_t m_fileEnd = 0;  // size of the file, in whole pages
  uint32_t m_freeList = 0;  // first free page, 0 (or -1 in CDX files) for none
  uint8_t m_changing = 0;  // the header's "being changed" mark as refresh() last read it

  std::vector<Step> m_path;
  bool m_atEnd = true;

 private:
  class Lock;
  Status edge(bool forward, uint32_t& recno);
  Status step(bool forward, uint32_t& recno);
  Status flush();
  Status finishWrite(Status status);
  // Removes the entry (removed, recno) and adds (added, recno), either one skipped when null, as one change.
  Status changeEntries(uint32_t recno, const std::string* removed, const std::string* added);
  Status takeCurrent(uint32_t& recno);
  Status checkFree(uint32_t offset) const;
  // Puts the path back on the cursor's entry after the tree changed; stepped tells whether the path already
  // stands on the entry after it (the cursor's entry is gone).
  Status restorePath(bool& onEntry);
  Status writeChangingMark(uint8_t writers);
  // Gives up the lock beginChanges took (back to the read scope's shared lock when one is open).
  void releaseChangeLock();

  // Status of the refreshed cache under a freshly taken lock: drops the cache when refresh fails or it grew
  // too large.
  Status refreshCache();
  // The cache's place for the page at offset, counted as cached once the caller fills it.
  std::unique_ptr<IndexNode>& cacheSlot(uint32_t offset);
  // Runs the read body without the lock when the header shows no change and every page it needs is cached,
  // else under the shared lock.
  template <typename Body>
  Status runRead(Body body);
  // Whether the header on disk is the one the cache was last confirmed with.
  bool headerUnchanged();

  // Decoded pages by page number (offset / page size); pointers stay valid while the page stays.
  std::vector<std::unique_ptr<IndexNode>> m_cache;
  std::size_t m_cachedPages = 0;
  unsigned m_pageShift = 0;  // page size = 1 << m_pageShift
  IndexNode* findCached(uint32_t offset) const {
    const std::size_t page = offset >> m_pageShift;
    return page < m_cache.size() ? m_cache[page].get() : nullptr;
  }
  std::vector<uint32_t> m_dirty;
  uint64_t m_generation = 0;  // advanced whenever pages may have moved
  int m_readScopes = 0;        // open read scopes; the shared lock is held while there is one
  std::string m_headerRead;    // the header bytes of the last refresh
  std::string m_seenHeader;    // the header the cache was confirmed with under the lock, empty for none
  std::string m_headerCheck;   // the header as a read without the lock finds it
  bool m_cacheOnly = false;    // a read without the lock is under way: a page not in the cache is a miss
  bool m_walkingForward = false;  // a step forward is under way: pages are read ahead (readAhead)
  bool m_missed = false;       // it missed one

  // The cursor: its entry, and the generation its path belongs to.
  bool m_hasCursor = false;
  std::string m_curKey;
  uint32_t m_curRecno = 0;
  uint64_t m_pathGeneration = ~uint64_t{0};

  int m_changeDepth = 0;   // nested beginChanges
  bool m_writing = false;  // this object holds a writer's slot and is counted in the mark
  bool m_changeLocked = false;  // the exclusive lock is held (from beginChanges to endChanges)
  bool m_unwritten = false;     // pages changed since beginChanges, written at endChanges
  bool m_pagesWritten = false;  // a page freed since beginChanges reached the file before the change's end
  bool m_cutOff = false;   // the last check found a mark without a writer
};

}  // namespace dbf
