/*
 * Removes single entries from the register table once the user agrees, and counts the records of
 * four main tables. The two functions share no state; each reports trouble through the owner it is
 * given.
 */
#include "common/import/run/imported_files_register.h"

#include <string>

#include "common/tables/table_objects.h"

namespace common {

bool deleteRegisterEntry(Prompter& owner, dbf::Table& table, uint32_t recno) {
  const bool yes = owner.question("Wichtige Anfrage für Satz " + std::to_string(recno),
                                  "Durch Löschen des Dateinamens wird das erneute Einlesen dieser Datei freigegeben.\r\n"
                                  "Dadurch wird das Risiko einer Mehrfacheinlesung größer, da nicht mehr gewarnt "
                                  "wird.\r\n\r\nSoll der selektierte Satz wirklich gelöscht werden ?");
  if (!yes) return false;
  dbf::Status status = table.goTo(recno);
  // Each step runs only if the one before succeeded, so a failed goTo never deletes whichever
  // record is current.
  if (status) status = table.deleteRecord();
  if (status) status = table.pack();
  if (status) return true;
  // New text: the register could not be changed.
  owner.information("Fehler", "Der Satz " + std::to_string(recno) + " konnte nicht gelöscht werden.");
  return false;
}

std::vector<std::optional<uint32_t>> registerTableCounts(Prompter& owner, const Context& context) {
  std::vector<std::optional<uint32_t>> counts;
  for (const char* name : {"QOR.DBF", "BAUZEIT.DBF", "REFERENZ.DBF", "ELDANORM.DBF"}) {
    TableObject table = OPEN_SERVER(owner, context, context.folders.data / name, false);
    if (!table) {
      // The empty place keeps the order: if BAUZEIT.DBF does not open, REFERENZ.DBF is still at
      // index 2.
      counts.push_back(std::nullopt);
      continue;
    }
    counts.push_back(table->recordCount());
    CLOSE_SERVER(owner, table);
  }
  return counts;
}

}  // namespace common
