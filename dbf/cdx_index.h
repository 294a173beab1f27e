// A .CDX index file: the FoxPro compact compound format (dbf/cdx_format.md) as a B+ tree whose leaves hold
// every key and whose interior pages hold the last key of each child. Files this layer writes hold one tag
// named like the file; files of other programs may hold several, of which one is chosen by name.
// Sharing and failures: see dbf/btree_index.h.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "dbf/btree_index.h"
#include "dbf/cdx_format.h"
#include "dbf/cdx_reader.h"

namespace dbf {

class CdxIndex final : public BTreeIndex {
 public:
  // Opens tag tagName (without regard to case; a file with a single tag also serves another name). With a
  // table the tag's expression must fit the table's structure and its key length (else Corrupt); without one
  // the keys can only be read, their trailing bytes restored as padByte.
  static Status open(const std::filesystem::path& path, std::unique_ptr<IndexStorage> storage,
                     const RecordSource* table, const std::string& tagName, char padByte,
                     std::unique_ptr<CdxIndex>& out);
  // Writes a new file holding one tag with the keys of every record of table.
  static Status create(const std::filesystem::path& path, std::unique_ptr<IndexStorage> storage,
                       const RecordSource& table, KeyExpression key, const std::string& tagName,
                       const BuildProgress& progress, std::unique_ptr<CdxIndex>& out);
  // The tags of a compound file with the offsets of their headers, in directory order.
  static Status listTags(IndexStorage& storage, std::vector<std::pair<std::string, uint32_t>>& tags);

 protected:
  Status refresh() override;
  Status decodePage(std::string_view bytes, uint32_t offset, IndexNode& out) override;
  bool encodePage(const IndexNode& node, std::string& bytes) override;
  Status seekPath(std::string_view key, uint32_t recno) override;
  Status pathEdge(bool forward) override;
  Status pathNext() override;
  Status pathPrev() override;
  Status insertEntry(std::string_view key, uint32_t recno) override;
  Status removeEntry(std::string_view key, uint32_t recno) override;
  Status writeHeader() override;
  Status writeAll(KeySequence& keys, uint32_t count, uint32_t version) override;
  uint32_t readVersion() override;
  uint64_t changingMarkOffset() const override;
  bool headerPage(uint32_t offset) const override {
    return offset >= m_tagHeaderOffset && offset < m_tagHeaderOffset + cdx::kHeaderSize;
  }

 private:
  CdxIndex(std::filesystem::path path, std::unique_ptr<IndexStorage> storage, const RecordSource* table,
           KeyExpression key, std::string tagName, uint32_t tagHeaderOffset);

  Status descend(std::string_view key, uint32_t recno);
  // Puts m_path on the place of a new entry of key when the last seek's descent leads there: the same full
  // key, no change of the tree since, and no entry of that key beside its steps (so that every record
  // number gives the same place). A new record is mostly looked up before it is appended.
  bool takeSeekDescent(std::string_view key);
  Status descendEdge(uint32_t offset, bool forward);
  Status advance(bool forward);
  void updateParentKeys(std::size_t level);
  Status fixOverflow(std::size_t level);
  // A page's entries [from, to) halved until each piece fits.
  struct Piece {
    std::size_t from, to;
    std::size_t packedKeys;  // leaves: as IndexNode keeps them
    uint32_t maxRecno;
  };
  void splitInto(const IndexNode& node, std::size_t from, std::size_t to, std::vector<Piece>& pieces);
  Status removeAt(std::size_t level);

  uint32_t m_tagHeaderOffset;
  bool m_loaded = false;
  uint32_t m_root = 0;
  uint32_t m_version = 0;
  bool m_rootChanged = false;
  // The descent of the last seek, before it stepped on to the next entry.
  std::vector<Step> m_seekDescent;
  std::string m_seekKey;
  uint64_t m_seekGeneration = ~uint64_t{0};
};

}  // namespace dbf
