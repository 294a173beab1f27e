/*
 * Wraps the table's getters so that a failed read gives a blank value, whatever the getter left in
 * its output.
 */
#include "common/tables/table_fields.h"

namespace common {

std::string fieldText(const dbf::Table& table, std::string_view name) {
  std::string value;
  if (!table.getString(name, value)) value.clear();
  return value;
}

double fieldNumber(const dbf::Table& table, std::string_view name) {
  double value = 0;
  if (!table.getNumber(name, value)) value = 0;
  return value;
}

bool fieldLogical(const dbf::Table& table, std::string_view name) {
  bool value = false;
  if (!table.getLogical(name, value)) value = false;
  return value;
}

bool seekKey(dbf::Table* table, std::string_view key) {
  // Tested first, so lookups may pass a table variable that is empty or closed without checking it
  // themselves.
  if (table == nullptr || !table->isOpen()) return false;
  bool found = false;
  return table->seek(key, dbf::SeekMode::Partial, found).isOk() && found;
}

}  // namespace common
