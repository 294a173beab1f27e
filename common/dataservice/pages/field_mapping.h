// The mapping rows of the data-service conversion: which member of a page's objects goes into which field of
// which table. OPENSTRUC loads them from the structure folder's mapping table (STRUK_L.DBF for long position
// numbers, STRUK_K.DBF for short ones), PRUEFSTRUKTUR makes sure that table exists, OPENSTRUCALT is the older
// loader from one ".STU" text file per table. FieldMapping answers the writers' two look-ups (key row, field
// row) with one map look-up each. Messages go to owner; GUI thread only; no table stays open on return.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/context.h"
#include "common/prompter.h"

namespace common::dataservice {

// One mapping record, each text trimmed.
struct MappingRow {
  std::string json;    // the page name; only the reference writer compares it
  std::string ebene1;  // the member key, with the member name's double quotes ("\"status\"")
  std::string ebene2;  // carried along
  std::string dbf;     // the target table's name without ".DBF" ("QOR")
  std::string feld;    // the target field
  std::string pos;     // in a key row: the number of the object row that holds the record key
};

using MappingRows = std::vector<MappingRow>;

// Hashing for maps keyed by std::string that are searched with a std::string_view.
struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};
template <class Value>
using TextMap = std::unordered_map<std::string, Value, TextHash, std::equal_to<>>;

// The rows of one table (or of one table and page), each look-up keeping the first row in record order.
class TableMapping {
 public:
  // The key row: the first row whose FELD is keyField. Nothing when there is none.
  const MappingRow* keyRow(std::string_view keyField) const;
  // The FELD of the first row whose EBENE1 equals memberKey (exactly); nothing when no row has it. An empty
  // FELD is returned as it is: the writers skip it like a field the table lacks.
  const std::string* field(std::string_view memberKey) const;

  void add(const MappingRow& row);

 private:
  TextMap<const MappingRow*> m_byField;
  TextMap<const MappingRow*> m_byMember;
};

// The loaded rows and their look-ups per table and per table and page, built once when the rows are loaded.
class FieldMapping {
 public:
  FieldMapping() = default;
  explicit FieldMapping(MappingRows rows);
  FieldMapping(const FieldMapping&) = delete;
  FieldMapping& operator=(const FieldMapping&) = delete;
  FieldMapping(FieldMapping&& other) noexcept = default;
  FieldMapping& operator=(FieldMapping&& other) noexcept = default;

  const MappingRows& rows() const { return m_rows; }
  bool empty() const { return m_rows.empty(); }

  // The rows whose DBF is table (all pages); nothing when there is none.
  const TableMapping* table(std::string_view table) const;
  // The rows whose DBF is table and whose JSON is page, as the reference writer reads them.
  const TableMapping* table(std::string_view table, std::string_view page) const;

 private:
  void index();

  MappingRows m_rows;
  TextMap<TableMapping> m_tables;
  TextMap<TableMapping> m_pageTables;  // keyed by page + "\n" + table
};

// The tables of the full import whose records take their content from field rows (VORTEXT, QOR, GRUPPEN,
// MATERIAL, ELDANORM, BAUZEIT, ARTGRUP, in this order) for which mapping holds no field row: no row of the
// table whose FELD is neither empty nor one of the table's key fields. A run that empties them would refill
// them with keys only.
std::vector<std::string> tablesWithoutFieldRows(const FieldMapping& mapping);

// The numeric value of a key row's POS (xBase Val; 0 when it holds no number).
int keyPosition(const MappingRow& keyRow);

// The mapping table's path: structure folder + "STRUK_L.DBF" (longPositions) or "STRUK_K.DBF".
std::filesystem::path mappingTablePath(const Context& context, bool longPositions);

// OPENSTRUC: replaces mapping with the rows of the chosen mapping table (opened shared with the default
// driver), one per record whose DBF is not blank, in record order (records marked deleted are skipped). True when at least one row was loaded;
// false with an empty mapping when the table does not open (OPEN_SERVER has told why) or gives no row.
bool OPENSTRUC(Prompter& owner, const Context& context, bool longPositions, FieldMapping& mapping);

// OPENSTRUCALT: for every table file of tables (names like "QOR.DBF"), reads structure folder + its name
// without extension + ".STU" (Windows-1252 text): every non-empty line holding exactly four ";" gives one
// row of its five texts, untrimmed, in the order JSON, EBENE1, EBENE2, DBF, FELD (POS stays empty). A
// missing file ends it with the box "Fehler" / "Konnte Strukturdatei" CR LF path CR LF "nicht finden !" and
// false, mapping emptied; otherwise mapping holds every row and the result is true.
bool OPENSTRUCALT(Prompter& owner, const Context& context, const std::vector<std::string>& tables,
                  FieldMapping& mapping);

// PRUEFSTRUKTUR: creates the chosen mapping table when it is missing (CREATESTRUKTUR, which takes over the
// sorted copy STRUK_L1.DBF / STRUK_K1.DBF), then opens it. False after the box "Setup" / "Datei STRUK_K.DBF
// nicht gefunden!" when it does not open; true otherwise, after the box "Setup" / "Datei STRUK_K.DBF enthält
// keine Verknüpfungsdaten!" CR LF "bitte erst anlegen." when it holds no records.
bool PRUEFSTRUKTUR(Prompter& owner, const Context& context, bool longPositions);

}  // namespace common::dataservice
