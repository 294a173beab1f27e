// The linking state of the CSV project import: the file's columns with their links (the column map), the
// fields of the chosen table, the link count and the changed flag, and the double-click that links or
// unlinks a column. Pure; GUI thread in practice.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "common/import/csv/column_map.h"
#include "common/strings/string_list.h"
#include "dbf/field.h"

namespace common::import {

// One listed field of the target table: number as shown ("01"), name in upper case, type, length.
struct CsvField {
  std::string number;
  std::string name;
  char type = 'C';
  int length = 0;
};

// The fields of a table in table order, RECNO left out, numbered from "01".
std::vector<CsvField> csvFieldList(const dbf::Structure& structure);

// The column map of a file's first line: one unlinked column per name.
ColumnMap csvColumns(const StringList& names);

struct CsvLinks {
  ColumnMap columns;
  std::vector<CsvField> fields;
  int linkCount = 0;     // as the linking steps count it
  bool changed = false;  // links changed and not saved since

  StringList fieldNames() const;
};

enum class LinkOutcome {
  NoColumn,         // no column selected: nothing happens
  Unlinked,         // the column's link was removed
  NoFieldSelected,  // the column is free but no field is selected; the changed flag is cleared
  FieldTaken,       // the field is linked to another column already; nothing changes
  Linked,
};

// VERBINDEN: a linked column loses its link; a free column takes the selected field unless some column
// holds that field's number already.
LinkOutcome VERBINDEN(CsvLinks& links, std::optional<std::size_t> column, std::optional<std::size_t> field);

// The "Hinweis" text of an outcome that tells the user something, else empty.
std::string linkHint(const CsvLinks& links, LinkOutcome outcome, std::optional<std::size_t> field);

}  // namespace common::import
