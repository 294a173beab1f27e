/*
 * Collects the import's global tables as plain pointers, with null for a table that is missing or
 * closed. The globals keep ownership, so a set must not be used after one of its tables is closed.
 */
#include "common/dataservice/import_tables.h"

namespace common::dataservice {

namespace {

dbf::Table* openTable(GlobalTables& globals, std::size_t row) {
  TableObject& object = globals.*kImportTables[row].global;
  return object && object->isOpen() ? object.get() : nullptr;
}

}  // namespace

ImportTableSet importTablesOf(GlobalTables& globals) {
  ImportTableSet set;
  // Matched to kImportTables by position, so both lists must change together.
  dbf::Table* ImportTableSet::*const roles[] = {
      &ImportTableSet::positions,       &ImportTableSet::billOfMaterial, &ImportTableSet::constructionTimes,
      &ImportTableSet::references,      &ImportTableSet::articles,       &ImportTableSet::rawMaterialData,
      &ImportTableSet::groups,          &ImportTableSet::preTexts,       &ImportTableSet::rawMaterials,
      &ImportTableSet::articleGroups};
  for (std::size_t row = 0; row < kImportTables.size(); ++row) set.*roles[row] = openTable(globals, row);
  return set;
}

}  // namespace common::dataservice
