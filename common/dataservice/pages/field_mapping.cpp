/*
 * Loads the rows that link page members to table fields and answers look-ups on them through hash
 * maps. A loader gathers its rows in a local vector and hands them over whole; the constructor
 * then indexes each row twice, by table and by page plus table. Callers pick a TableMapping with
 * table() and ask it for a key row or a field. The maps hold pointers into the row vector, so
 * results are valid only while those rows live. PRUEFSTRUKTUR prepares the table file that
 * OPENSTRUC reads.
 */
#include "common/dataservice/pages/field_mapping.h"

#include <algorithm>
#include <utility>

#include "common/catalog/data_service_tables.h"
#include "common/files/record_io.h"
#include "common/strings/number_text.h"
#include "common/strings/text.h"
#include "common/tables/table_fields.h"
#include "common/tables/table_objects.h"
#include "platform/codepage.h"
#include "platform/file_lookup.h"

namespace common::dataservice {
namespace {

namespace fs = std::filesystem;

// The line break keeps the two names apart: without it "AB" with "C" and "A" with "BC" would share
// one key.
std::string pageTableKey(std::string_view page, std::string_view table) {
  std::string key(page);
  key += '\n';
  key += table;
  return key;
}

const MappingRow* find(const auto& index, std::string_view key) {
  const auto it = index.find(key);
  return it == index.end() ? nullptr : it->second;
}

// The parts of text between the separators, one more than there are separators.
std::vector<std::string_view> splitAt(std::string_view text, char separator) {
  // The parts are views into text, which must outlive them. "a;b;" gives "a", "b" and an empty
  // part; an empty text gives one empty part.
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

std::string trimmedField(const dbf::Table& table, const char* field) { return alltrim(fieldText(table, field)); }

}  // namespace

const MappingRow* TableMapping::keyRow(std::string_view keyField) const { return find(m_byField, keyField); }

const std::string* TableMapping::field(std::string_view memberKey) const {
  const MappingRow* row = find(m_byMember, memberKey);
  return row ? &row->feld : nullptr;
}

// try_emplace leaves an existing entry alone, which is what makes the first row win. Only the
// address of row is stored, so it must not be a temporary.
void TableMapping::add(const MappingRow& row) {
  m_byField.try_emplace(row.feld, &row);
  m_byMember.try_emplace(row.ebene1, &row);
}

// Indexing waits until the rows are in m_rows, because the maps point at its elements. Moving a
// FieldMapping keeps those addresses, while a copy would point into the source's rows, hence the
// deleted copy operations.
FieldMapping::FieldMapping(MappingRows rows) : m_rows(std::move(rows)) { index(); }

void FieldMapping::index() {
  for (const MappingRow& row : m_rows) {
    m_tables[row.dbf].add(row);
    m_pageTables[pageTableKey(row.json, row.dbf)].add(row);
  }
}

const TableMapping* FieldMapping::table(std::string_view table) const {
  const auto it = m_tables.find(table);
  return it == m_tables.end() ? nullptr : &it->second;
}

const TableMapping* FieldMapping::table(std::string_view table, std::string_view page) const {
  const auto it = m_pageTables.find(pageTableKey(page, table));
  return it == m_pageTables.end() ? nullptr : &it->second;
}

std::vector<std::string> tablesWithoutFieldRows(const FieldMapping& mapping) {
  struct FilledTable {
    std::string_view table;
    std::string_view keys[2];
  };
  // A table with a single key leaves its second entry empty, which matches nothing here since rows
  // with an empty FELD are ruled out first.
  static constexpr FilledTable kFilled[] = {
      {"VORTEXT", {"VT_ID"}},          {"QOR", {"LPOSNR"}}, {"GRUPPEN", {"GR"}}, {"MATERIAL", {"LPOSNR", "NUMMER"}},
      {"ELDANORM", {"GHN"}},           {"BAUZEIT", {"NUMMER"}}, {"ARTGRUP", {"GR"}},
  };
  std::vector<std::string> missing;
  for (const FilledTable& filled : kFilled) {
    const bool hasFieldRow = std::any_of(mapping.rows().begin(), mapping.rows().end(), [&](const MappingRow& row) {
      return row.dbf == filled.table && !row.feld.empty() &&
             std::find(std::begin(filled.keys), std::end(filled.keys), row.feld) == std::end(filled.keys);
    });
    if (!hasFieldRow) missing.emplace_back(filled.table);
  }
  return missing;
}

int keyPosition(const MappingRow& keyRow) {
  const double value = val(keyRow.pos);
  // The range is tested before the cast, so a huge or negative value cannot overflow the int: "12"
  // gives 12, "-3" and "2000000" give 0.
  return value >= 1 && value <= 1e6 ? static_cast<int>(value) : 0;
}

fs::path mappingTablePath(const Context& context, bool longPositions) {
  return catalog::structureFolder(context) / (longPositions ? "STRUK_L.DBF" : "STRUK_K.DBF");
}

bool OPENSTRUC(Prompter& owner, const Context& context, bool longPositions, FieldMapping& mapping) {
  // Emptied before the open, so a failed load cannot leave the rows of an earlier one in use.
  mapping = FieldMapping();
  TableObject table = OPEN_SERVER(owner, context, mappingTablePath(context, longPositions));
  if (!SERVER_OK(table)) return false;

  MappingRows rows;
  for (dbf::Status status = table->goTop(); status && !table->eof(); status = table->skip(1)) {
    MappingRow row{trimmedField(*table, "JSON"), trimmedField(*table, "EBENE1"), trimmedField(*table, "EBENE2"),
                   trimmedField(*table, "DBF"),  trimmedField(*table, "FELD"),   trimmedField(*table, "POS")};
    if (!row.dbf.empty()) rows.push_back(std::move(row));
  }
  CLOSE_SERVER(owner, table);
  mapping = FieldMapping(std::move(rows));
  return !mapping.empty();
}

bool OPENSTRUCALT(Prompter& owner, const Context& context, const std::vector<std::string>& tables,
                  FieldMapping& mapping) {
  mapping = FieldMapping();
  MappingRows rows;
  for (const std::string& table : tables) {
    // "QOR.DBF" becomes "QOR.STU".
    const fs::path file = catalog::structureFolder(context) / (fs::path(table).stem().string() + ".STU");
    if (!platform::fileExists(file)) {
      owner.information("Fehler", "Konnte Strukturdatei\r\n" + file.string() + "\r\nnicht finden !");
      // Rows read from earlier files are dropped too, as they are still only in the local vector.
      return false;
    }
    // text has to stay alive through the loop below, since the lines and their parts are views
    // into it; the rows take copies.
    const std::string text = platform::toUtf8(READ_STREAM(owner, file), platform::CodePage::Windows1252);
    for (std::string_view line : splitAt(text, '\n')) {
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      // Four separators guarantee five parts, so texts[0] to texts[4] exist below.
      if (line.empty() || std::count(line.begin(), line.end(), ';') != 4) continue;
      const std::vector<std::string_view> texts = splitAt(line, ';');
      rows.push_back({std::string(texts[0]), std::string(texts[1]), std::string(texts[2]), std::string(texts[3]),
                      std::string(texts[4]), {}});
    }
  }
  mapping = FieldMapping(std::move(rows));
  return true;
}

bool PRUEFSTRUKTUR(Prompter& owner, const Context& context, bool longPositions) {
  const fs::path file = mappingTablePath(context, longPositions);
  const std::string name = file.filename().string();
  // The outcome of the creation is not looked at here; the open that follows decides.
  if (!platform::fileExists(file)) catalog::CREATESTRUKTUR(owner, context, longPositions);

  TableObject table = OPEN_SERVER(owner, context, file);
  if (!SERVER_OK(table)) {
    owner.information("Setup", "Datei " + name + " nicht gefunden!");
    return false;
  }
  // An empty table is reported but still counts as present; OPENSTRUC returns false for it later.
  if (table->recordCount() == 0) {
    owner.information("Setup", "Datei " + name + " enthält keine Verknüpfungsdaten!\r\nbitte erst anlegen.");
  }
  CLOSE_SERVER(owner, table);
  return true;
}

}  // namespace common::dataservice
