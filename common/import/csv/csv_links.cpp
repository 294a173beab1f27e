/*
 * Builds the two lists that linking works on, the table's fields and the file's columns, and keeps
 * the links between them. A column counts as linked while its fieldName is not empty, and
 * VERBINDEN moves linkCount along with that state. linkHint turns the outcome of VERBINDEN into
 * the user's text and needs the same field argument.
 */
#include "common/import/csv/csv_links.h"

#include <algorithm>

#include "common/strings/text.h"

namespace common::import {

std::vector<CsvField> csvFieldList(const dbf::Structure& structure) {
  std::vector<CsvField> fields;
  for (const dbf::FieldDescriptor& field : structure) {
    const std::string name = upper(alltrim(field.name));
    // Every field whose name is not part of "RECNO".
    if (std::string_view("RECNO").find(name) != std::string_view::npos) continue;
    // The number counts the fields kept, not the position in the table: with RECNO first, the next
    // field is "01". A field's number is thus its index in this list plus one, as applyColumnMap
    // expects.
    fields.push_back({csvColumnNumber(fields.size()), name, field.type, field.length});
  }
  return fields;
}

ColumnMap csvColumns(const StringList& names) {
  ColumnMap columns;
  columns.reserve(names.size());
  for (const std::string& name : names) columns.push_back({name, "", ""});
  return columns;
}

StringList CsvLinks::fieldNames() const {
  StringList names;
  for (const CsvField& field : fields) names.push_back(field.name);
  return names;
}

LinkOutcome VERBINDEN(CsvLinks& links, std::optional<std::size_t> column, std::optional<std::size_t> field) {
  if (!column || *column >= links.columns.size()) return LinkOutcome::NoColumn;
  CsvColumn& row = links.columns[*column];
  // Tested before the field, so a linked column loses its link even when another field is
  // selected; linking it anew takes a second call.
  if (!row.fieldName.empty()) {
    row.fieldNumber.clear();
    row.fieldName.clear();
    --links.linkCount;
    links.changed = true;
    return LinkOutcome::Unlinked;
  }
  if (!field || *field >= links.fields.size()) {
    links.changed = false;
    return LinkOutcome::NoFieldSelected;
  }
  const CsvField& chosen = links.fields[*field];
  const bool taken = std::any_of(links.columns.begin(), links.columns.end(),
                                 [&](const CsvColumn& c) { return c.fieldNumber == chosen.number; });
  if (taken) return LinkOutcome::FieldTaken;
  row.fieldNumber = chosen.number;
  row.fieldName = alltrim(chosen.name);
  ++links.linkCount;
  links.changed = true;
  return LinkOutcome::Linked;
}

std::string linkHint(const CsvLinks& links, LinkOutcome outcome, std::optional<std::size_t> field) {
  switch (outcome) {
    case LinkOutcome::NoFieldSelected:
      return "Wählen Sie zuerst in der rechten Liste ein Feld der Datenbank aus.";
    case LinkOutcome::FieldTaken: {
      // FieldTaken is returned after VERBINDEN has checked the field against the list, so with the
      // same field the dereference and at() hold.
      const CsvField& f = links.fields.at(*field);
      return "Das Feld " + f.number + " " + f.name + " der Datenbank ist bereits verknüpft.";
    }
    default:
      return {};
  }
}

}  // namespace common::import
