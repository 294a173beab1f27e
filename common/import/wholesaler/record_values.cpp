/*
 * Turns record fields into texts and back, choosing the table call by the field's type letter.
 * getRecordValues yields one text per field in field order, so an index into its list is also the
 * field number putFieldValue expects. putFieldValues does the same storing for many fields,
 * grouping neighbours into shared writes.
 */
#include "common/import/wholesaler/record_values.h"

namespace common::import {

dbf::Status getFieldValue(const dbf::Table& table, std::size_t field, std::string& value) {
  switch (table.structure()[field].type) {
    case 'D':
      return table.getDate(field, value);
    case 'L': {
      if (dbf::Status status = table.getString(field, value); !status) return status;
      // Checked on the stored text, since a bool could not tell a blank logical from false.
      if (value.find_first_not_of(' ') == std::string::npos) {
        value.clear();
        return {};
      }
      bool on = false;
      dbf::Status status = table.getLogical(field, on);
      value = on ? "T" : "F";
      return status;
    }
    case 'M':
      return table.getMemo(field, value);
    default:
      return table.getString(field, value);
  }
}

dbf::Status getRecordValues(const dbf::Table& table, StringList& values) {
  values.assign(table.structure().size(), std::string());
  for (std::size_t n = 0; n < values.size(); ++n) {
    if (dbf::Status status = getFieldValue(table, n, values[n]); !status) return status;
  }
  return {};
}

dbf::Status putFieldValues(dbf::Table& table, std::span<const dbf::Table::FieldText> values) {
  dbf::Status first;
  // Keeps the first refusal only; later writes still run.
  auto keep = [&first](dbf::Status status) {
    if (first && !status) first = std::move(status);
  };
  // The runs between logicals and blank numbers go in one putFields each.
  std::size_t from = 0;
  for (std::size_t i = 0; i <= values.size(); ++i) {
    const char type = i < values.size() ? table.structure()[values[i].field].type : 'L';
    const bool blankNumber =
        (type == 'N' || type == 'F') && values[i].text.find_first_not_of(' ') == std::string_view::npos;
    if (type != 'L' && !blankNumber) continue;
    if (i > from) keep(table.putFields(values.subspan(from, i - from)));
    from = i + 1;
    if (type == 'L' && i < values.size()) keep(table.putLogical(values[i].field, values[i].text == "T"));
  }
  return first;
}

dbf::Status putFieldValue(dbf::Table& table, std::size_t field, std::string_view value) {
  switch (table.structure()[field].type) {
    case 'D':
      return table.putDate(field, value);
    case 'L':
      // Only "T" stores true; "" and "F" both store false.
      return table.putLogical(field, value == "T");
    case 'M':
      return table.putMemo(field, value);
    case 'N':
    case 'F':
      if (value.find_first_not_of(' ') == std::string_view::npos) return {};  // stays blank
      return table.putDecimal(field, value);
    default:
      return table.putString(field, value);
  }
}

}  // namespace common::import
