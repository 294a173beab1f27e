// The pre-text functions on the tables: the catalogue's current record (QOR.DBF) and the pre-text table
// (VORTEXT.DBF) with its order INVOR (by VT_ID) controlling. GUI thread; the tables belong to the caller.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/domain/pre_text.h"
#include "dbf/table.h"

namespace common {

// PreTextIndex over an open VORTEXT.DBF whose controlling order is by VT_ID. withPrefix seeks the key as
// a leading part and skips while VT_ID begins with it; the record pointer stays where the search ended.
// A read failure ends the search with the records found so far.
class TablePreTextIndex final : public PreTextIndex {
 public:
  explicit TablePreTextIndex(dbf::Table& preTexts) : m_table(&preTexts) {}
  std::vector<PreTextRecord> withPrefix(std::string_view key) override;

 private:
  dbf::Table* m_table;
};

// METAVTNR and NOTIZ of the catalogue's current record ("" for a field that cannot be read).
PreTextPosition preTextPosition(const dbf::Table& catalogue);

// VORTEXTSUCHE / VORTEXTHINWEISSUCHE for the catalogue's current record. preTexts is the pre-text table
// (VT_Server); null or closed counts as a table that finds nothing. preTextOn is the QORVText setting.
std::string VORTEXTSUCHE(const dbf::Table& catalogue, dbf::Table* preTexts, bool preTextOn, bool hint = false,
                         bool raw = false, HintPrefix prefix = HintPrefix::Once);
std::string VORTEXTHINWEISSUCHE(const dbf::Table& catalogue, dbf::Table* preTexts, bool preTextOn,
                                bool hint = false, bool raw = false);

}  // namespace common
