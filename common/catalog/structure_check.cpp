/*
 * Reads the field list out of a DBF file and holds it against the catalogue's list for the same
 * name. PRUEFDB_STRUC opens the table, copies its structure, closes it and passes both lists to
 * sameStructure, which compares the fields by the text fieldKey makes of them. StructureTest
 * decides what a table that cannot be opened counts as, and the DAT_PRUEF functions act on the
 * answer.
 */
#include "common/catalog/structure_check.h"

#include <memory>
#include <optional>

#include "common/catalog/structures.h"
#include "common/catalog/table_driver.h"
#include "common/files/path_names.h"
#include "common/strings/text.h"
#include "dbf/table.h"
#include "platform/file_lookup.h"

namespace common::catalog {
namespace {

// One field as the comparison writes it: each element followed by ",", texts in upper case.
std::string fieldKey(const dbf::FieldDescriptor& field) {
  // For example, a field gh_kz of type c with length 4 and no decimals becomes "GH_KZ,C,4,0,".
  return upper(field.name) + "," + upper(std::string(1, field.type)) + "," + std::to_string(field.length) + "," +
         std::to_string(field.decimals) + ",";
}

}  // namespace

bool sameStructure(const dbf::Structure& actual, const dbf::Structure& expected) {
  if (actual.size() != expected.size()) return false;
  for (std::size_t i = 0; i < actual.size(); ++i) {
    // Position counts: the same fields with two of them swapped are a different structure.
    if (fieldKey(actual[i]) != fieldKey(expected[i])) return false;
  }
  return true;
}

bool PRUEFDB_STRUC(Prompter& owner, const Context& context, const std::filesystem::path& folder,
                   const std::string& name, StructureTest form) {
  const bool checkOnly = form != StructureTest::Repairing;
  const std::filesystem::path file = platform::findPath(folder / (name + ".DBF"));
  dbf::TableOptions options;
  options.driver = GETDRIVER(owner, context, file, !checkOnly);
  std::unique_ptr<dbf::Table> table;
  if (!dbf::Table::open(file, options, table)) {
    if (form == StructureTest::CheckOnlyTellingUnopened)
      owner.information("Fehler", BACKSLASH2PFAD(folder.string()) + name + "\r\nkonnte nicht geöffnet werden!");
    if (checkOnly) return false;
    owner.information("Datei-Öffnungsfehler PruefDB_Struc", "Die Datei " + name + " kann nicht geöffnet werden.");
    // True makes the repairing DAT_PRUEF pass over the table; false would send it on to REORG.
    return true;
  }
  const dbf::Structure actual = table->structure();
  // The field list is a copy, so the table can be closed before a caller goes on to reorganise it.
  table->close();

  const std::optional<dbf::Structure> expected = comparedStructure(name);
  if (!expected) {
    owner.information("Fehler", "Struktur " + name + " nicht bekannt!");
    return false;
  }
  return sameStructure(actual, *expected);
}

}  // namespace common::catalog
