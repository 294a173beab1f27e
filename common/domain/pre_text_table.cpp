/*
 * Runs the pre-text searches against open tables. Each search reads the position number and note
 * from the catalogue's current record, wraps the pre-text table in an index that lives for that
 * one call, and hands both to the overload that takes a PreTextPosition. The catalogue is only
 * read, while the pre-text table's record pointer is moved by the search.
 */
#include "common/domain/pre_text_table.h"

#include "common/strings/text.h"

namespace common {
namespace {

std::string field(const dbf::Table& table, std::string_view name) {
  std::string value;
  if (!table.getString(name, value)) value.clear();
  return value;
}

// Calls search with an index over preTexts, or with null when there is no open table to search.
template <typename Search>
std::string withIndex(dbf::Table* preTexts, Search search) {
  if (preTexts == nullptr || !preTexts->isOpen()) return search(nullptr);
  TablePreTextIndex index(*preTexts);
  return search(&index);
}

}  // namespace

std::vector<PreTextRecord> TablePreTextIndex::withPrefix(std::string_view key) {
  std::vector<PreTextRecord> found;
  bool hit = false;
  // Both a failed seek and a seek without a match give an empty list.
  if (!m_table->seek(key, dbf::SeekMode::Partial, hit) || !hit) return found;
  while (!m_table->eof()) {
    PreTextRecord record;
    // Matching records stand together in the VT_ID order, so the first other one ends the walk:
    // for key "0102", "01021" is taken and "0103" stops it.
    if (!m_table->getString("VT_ID", record.id) || !startsWith(record.id, key)) break;
    if (!m_table->getMemo("VT_BEZ", record.text)) break;
    found.push_back(std::move(record));
    if (!m_table->skip(1)) break;
  }
  return found;
}

PreTextPosition preTextPosition(const dbf::Table& catalogue) {
  return {field(catalogue, "METAVTNR"), field(catalogue, "NOTIZ")};
}

std::string VORTEXTSUCHE(const dbf::Table& catalogue, dbf::Table* preTexts, bool preTextOn, bool hint, bool raw,
                         HintPrefix prefix) {
  return withIndex(preTexts, [&](PreTextIndex* index) {
    return VORTEXTSUCHE(preTextPosition(catalogue), preTextOn, index, hint, raw, prefix);
  });
}

std::string VORTEXTHINWEISSUCHE(const dbf::Table& catalogue, dbf::Table* preTexts, bool preTextOn, bool hint,
                                bool raw) {
  return withIndex(preTexts, [&](PreTextIndex* index) {
    return VORTEXTHINWEISSUCHE(preTextPosition(catalogue), preTextOn, index, hint, raw);
  });
}

}  // namespace common
