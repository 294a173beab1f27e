// Removing data: emptying the catalogue tables of the data folder (DBF_DELETE) and erasing the temporary
// tables of the temp folder (DELETETEMPDBF). GUI thread only.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/context.h"
#include "dbf/driver.h"
#include "common/prompter.h"

namespace common::catalog {

// What the main window shows while tables are emptied: its status-bar text and the wait pointer. Either
// may be empty.
struct DeleteDisplay {
  std::function<void(const std::string& text)> status;
  std::function<void(bool waiting)> waitPointer;
};

// DBF_DELETE, the menu command "Datenbanken kpl. löschen". FALSE when the busy-table test finds a table of
// the data folder in use (it tells the user; ownerCaption names the asking window). Otherwise three
// questions ("Anfrage", each after the backup warning), always all three, in this order; each Yes empties
// its group, and every table is emptied through its global table object, opened exclusively (a table
// that does not open is told by OPEN_SERVER and keeps its records; the group goes on):
//   ZVEHNORM: the import bookkeeping rows of VORLAUF.DBF whose DATNAME begins with "ZVEHNORM", "DATANORM"
//     or "DATASETS", whose I_TEXT contains "Leistungspositionen", or whose DATNAME is blank; then ROHSTOFF,
//     QOR, MATERIAL, BAUZEIT and REFERENZ are emptied and REINDEX(FALSE, "RIRE") runs.
//   ELDANORM: the VORLAUF rows whose DATNAME contains "ELDANORM", whose I_TEXT contains "Artikel" or
//     "Verknüpfungen", or whose DATNAME is blank; ELDANORM and Z_DATEN are emptied, HERSTEAN when it
//     exists, and GHKZ when it exists gets back its one built-in row (then StartGH becomes "1"); then
//     REINDEX(FALSE, "ELDA").
//   GRUPPENTEXT: GRUPPEN.DBF when it exists, together with its index file INGRUPPE; no re-index.
// When both the ZVEHNORM and the ELDANORM group were emptied, all of VORLAUF.DBF is emptied at the end.
// Another program cannot use a table while it is emptied (exclusive opening).
// Nothing happens (FALSE) while the context has no data folder.
bool DBF_DELETE(Prompter& owner, Context& context, std::string_view ownerCaption, const DeleteDisplay& display);

// The files DELETETEMPDBF erases from the temp folder, in order: the temporary tables, three index files
// (with the extension of the default driver) and, outside the maintainer mode, the update server's version
// file (setting DateiVersion, read afresh; none when empty) and the downloaded correction tables.
std::vector<std::string> tempFileNames(Context& context);

// The converter's temporary files, in order: S_TEMP, P_TEMP, I_TEMP, OTEMP, VERGLEICH and MATFIND tables and
// the index files INTEMP, OTEMP and INVER with the driver's extension.
std::vector<std::string> converterTempFileNames(dbf::Driver driver);

// DELETETEMPDBF: erases each file of names (tempFileNames() when none are given) that exists in the temp
// folder (found without regard to case). A file that cannot be erased gives the box "Fehler" naming it; the
// others are still erased. With everyIndexFile every index file of the default driver's kind (".CDX" or
// ".NTX", any case) in the temp folder is erased afterwards, silently. Nothing happens while the context has
// no temp folder.
void DELETETEMPDBF(Prompter& owner, Context& context);
void DELETETEMPDBF(Prompter& owner, Context& context, const std::vector<std::string>& names, bool everyIndexFile);

}  // namespace common::catalog
