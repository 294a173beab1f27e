/*
 * Turns the links between CSV columns and table fields into lines of numbers and back. Writing
 * takes the rows that have a field name; reading looks the name up by number in the field list
 * passed in, so the names come from the chosen table and not from the file. The map must hold the
 * CSV file's columns before a map file is applied to it, since lines never add rows.
 */
#include "common/import/csv/column_map.h"

#include <cstdio>

#include "common/files/record_io.h"
#include "common/strings/number_text.h"
#include "common/strings/text.h"

namespace common::import {
namespace {

constexpr std::size_t kLineLimit = 100;

}  // namespace

// Two digits are a minimum: row 0 gives "01", row 99 gives "100".
std::string csvColumnNumber(std::size_t k) {
  char text[24];
  std::snprintf(text, sizeof text, "%02zu", k + 1);
  return text;
}

std::string columnMapText(const ColumnMap& map) {
  std::string text;
  for (std::size_t k = 0; k < map.size(); ++k) {
    if (!map[k].fieldName.empty()) text += csvColumnNumber(k) + ";" + map[k].fieldNumber + "\r\n";
  }
  return text;
}

std::size_t applyColumnMap(ColumnMap& map, std::string_view bytes, const StringList& fields) {
  std::size_t applied = 0;
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    std::size_t end = bytes.find('\n', pos);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = bytes.substr(pos, end - pos);
    pos = end + 1;
    // Lines are split at LF, so the CR must go before the test for an empty line, or a blank CR LF
    // line would not end the reading.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) break;
    const StringList cells = STRING2ARRAY(line.substr(0, kLineLimit));
    if (cells.size() < 2) continue;
    const double field = val(cells[1]);
    const double column = val(cells[0]);
    // The range is checked in double because converting an out-of-range double to std::size_t is
    // undefined.
    if (field < 1 || field > static_cast<double>(fields.size()) || column < 1 ||
        column > static_cast<double>(map.size()))
      continue;
    // "03;06" sets map[2] to number "06" and the name in fields[5]. A second line for the same
    // column overwrites the first, and both are counted.
    CsvColumn& linked = map[static_cast<std::size_t>(column) - 1];
    linked.fieldNumber = cells[1];
    linked.fieldName = alltrim(fields[static_cast<std::size_t>(field) - 1]);
    ++applied;
  }
  return applied;
}

bool writeColumnMap(Prompter& owner, Context& context, const std::filesystem::path& file, const ColumnMap& map) {
  FileHandle handle = BIN_CREATE(owner, file);
  if (!handle) {
    owner.information("Strukturdatei", "Strukturdatei konnte nicht erzeugt werden !");
    return false;
  }
  const std::string text = columnMapText(map);
  // A map without links leaves an empty file, which counts as written.
  const bool written = text.empty() || BIN_W(owner, context, *handle, text);
  handle.reset();
  owner.information("Struktur schreiben", written ? "die Strukturdatei wurde geschrieben !"
                                                  : "Struktursatz konnte nicht geschrieben werden !");
  return written;
}

std::optional<std::size_t> readColumnMap(Prompter& owner, const std::filesystem::path& file, ColumnMap& map,
                                         const StringList& fields) {
  // Upper-casing lets a name ending in ".stu" pass as well.
  const std::string name = upper(file.string());
  if (right(name, 4) != ".STU") {
    owner.error("", "Falsche Datei " + name);
    return std::nullopt;
  }
  FileHandle handle = BIN_OPEN(owner, file);
  if (!handle) return std::nullopt;
  const std::optional<std::string> bytes = readRest(owner, *handle);
  if (!bytes) return std::nullopt;
  return applyColumnMap(map, *bytes, fields);
}

}  // namespace common::import
