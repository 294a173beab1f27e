/*
 * Looks at the data folder's tables without changing them and reports the first problem. The
 * CheckOnly argument selects this DAT_PRUEF over the repairing one and is translated into the
 * StructureTest form for PRUEFDB_STRUC. A false result tells the caller that the user has already
 * seen a box.
 */
#include "common/catalog/table_check_only.h"

#include "common/catalog/structure_check.h"
#include "common/files/path_names.h"
#include "platform/file_lookup.h"

namespace common::catalog {

const std::vector<std::string>& checkedCatalogueTables() {
  // Shorter than standardTableNames: VORTEXT, ARTGRUP, LOHNMONT, VEINTRAG, DDS and METNOT are not
  // looked at.
  static const std::vector<std::string> names = {"VORLAUF",  "QOR",      "MATERIAL", "BAUZEIT", "REFERENZ", "Z_DATEN",
                                                 "ROHSTOFF", "ELDANORM", "GRUPPEN",  "GHKZ",    "HERSTEAN"};
  return names;
}

bool DAT_PRUEF(Prompter& owner, const Context& context, CheckOnly form, const std::vector<std::string>& tableNames) {
  const std::vector<std::string>& names = tableNames.empty() ? checkedCatalogueTables() : tableNames;
  const std::filesystem::path folder = context.folders.data;
  const std::string folderText = BACKSLASH2PFAD(folder.string());
  for (const std::string& name : names) {
    if (!platform::fileExists(folder / (name + ".DBF"))) {
      owner.information("Datenbank-Überprüfung", "Die Datenbank " + name + ".DBF konnte im Pfad\r\n" + folderText +
                                                     "\r\nnicht gefunden werden.");
      return false;
    }
    const StructureTest test = form.tellUnopened ? StructureTest::CheckOnlyTellingUnopened : StructureTest::CheckOnly;
    // With tellUnopened, a table that does not open gives two boxes: "Fehler" from PRUEFDB_STRUC,
    // then the one below.
    if (!PRUEFDB_STRUC(owner, context, folder, name, test)) {
      owner.information("Datenbank-Strukturprüfung",
                        "Zur Erweiterung der Funktionalität sind der Datenbank\r\n" + folderText + name +
                            ".DBF\r\nseit dem letzten Setup/Update neue Felder hinzugefügt worden !");
      return false;
    }
  }
  return true;
}

}  // namespace common::catalog
