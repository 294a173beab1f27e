// A .NTX index file: the Clipper format (dbf/ntx_format.md) as a B tree whose interior pages hold keys too.
// The file holds one tag. Sharing and failures: see dbf/btree_index.h.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "dbf/btree_index.h"
#include "dbf/ntx_reader.h"

namespace dbf {

class NtxIndex final : public BTreeIndex {
 public:
  // Opens the file. With a table its expression must fit the table's structure and its key length (else
  // Corrupt); without one the keys can only be read.
  static Status open(const std::filesystem::path& path, std::unique_ptr<IndexStorage> storage,
                     const RecordSource* table, std::unique_ptr<NtxIndex>& out);
  // Writes a new file with the keys of every record of table.
  static Status create(const std::filesystem::path& path, std::unique_ptr<IndexStorage> storage,
                       const RecordSource& table, KeyExpression key, const std::string& tagName,
                       const BuildProgress& progress, std::unique_ptr<NtxIndex>& out);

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

 private:
  NtxIndex(std::filesystem::path path, std::unique_ptr<IndexStorage> storage, const RecordSource* table,
           KeyExpression key, std::string tagName, NtxHeader header);

  Status descendEdge(uint32_t offset, bool forward);
  Status normalize(bool forward);
  Status fixOverflow(std::size_t level);
  Status removeAtPath();
  Status rebalance(std::size_t level);
  // A subtree of the next count entries of keys, taken in order.
  Status buildSubtree(KeySequence& keys, std::size_t count, std::size_t height, const std::vector<uint64_t>& capacity,
                      PageWriter& writer, uint32_t& offset);

  NtxHeader m_header;
  bool m_loaded = false;
  uint32_t m_version = 0;  // the 32-bit change counter
  uint32_t m_root = 0;
};

}  // namespace dbf
