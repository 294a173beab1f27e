/*
 * Opens the tables the entry windows work with and manages project tables by name. openEntryTables
 * puts the catalogue and the pre-texts into the shared context.tables, where they stay open for
 * later calls. The project functions instead open a table for the caller, or for one count, and
 * keep nothing. Project names pass the name rule before a file is opened, created or erased.
 */
#include "common/project/entry_tables.h"

#include "common/calc/project_transfer.h"
#include "common/catalog/work_tables.h"
#include "common/project/project_commands.h"
#include "common/settings/registry.h"
#include "common/strings/text.h"
#include "common/tables/table_fields.h"
#include "common/tables/table_objects.h"
#include "common/tables/table_orders.h"
#include "platform/file_lookup.h"

namespace common::project {

EntryTables openEntryTables(Prompter& owner, Context& context) {
  GlobalTables& tables = context.tables;
  if (!SERVER_OK(tables.H_Server)) {
    tables.H_Server = OPEN_SERVER(owner, context, context.folders.data / "QOR.DBF");
    if (!SERVER_OK(tables.H_Server)) return EntryTables::NotOpened;
    dbf::Table& catalogue = *tables.H_Server;
    // An empty catalogue is closed again, not kept in the shared tables, and gets its own result
    // because the user has been told a different reason.
    if (catalogue.recordCount() == 0) {
      CLOSE_SERVER(owner, tables.H_Server);
      owner.information("Daten", "Es wurden noch keine Daten der Preisbuchwerkzeug eingelesen !");
      return EntryTables::Empty;
    }
    // Record 1 is the first in the file, not the first in INPOS order; goTop() below moves to that
    // one once the order is open.
    if (catalogue.goTo(1)) context.settings.Katalog = fieldText(catalogue, "KATALOG");
    if (!openOrders(owner, catalogue, {"INPOS"})) {
      CLOSE_SERVER(owner, tables.H_Server);
      return EntryTables::NotOpened;
    }
    catalogue.goTop();
  } else if (!tables.H_Server->setOrder("INPOS") && !openIndex(owner, *tables.H_Server, "INPOS", true)) {
    // Unlike the branch above, nothing is closed here: the catalogue was open before this call and
    // others may be using it.
    return EntryTables::NotOpened;
  }
  // The pre-texts are optional: without VORTEXT.DBF the positions keep their own.
  const std::filesystem::path preTexts = context.folders.data / "VORTEXT.DBF";
  // A failure from here on does not change the result; the entry windows can work with the
  // catalogue alone.
  if (!SERVER_OK(tables.VT_Server) && platform::fileExists(preTexts)) {
    tables.VT_Server = OPEN_SERVER(owner, context, preTexts);
    if (SERVER_OK(tables.VT_Server)) {
      openIndex(owner, *tables.VT_Server, "INVOR", true);
      // Set only when this call opened the table; with VT_Server already open the switch keeps its
      // value. One record and any setting but "TRUE" turn the pre-texts on.
      context.switches.preText = tables.VT_Server->recordCount() > 0 &&
                                 GETREG_EINZELWERT(context, "HKCU", "", "QORVText") != "TRUE";
    }
  }
  return EntryTables::Open;
}

TableObject openEntryProject(Prompter& owner, const Context& context, const std::string& name, bool shared) {
  // Tested before the name becomes part of a path.
  if (!catalog::isValidProjectName(name)) {
    owner.information("Projektdatei", catalog::projectNameRefusal(name));
    return nullptr;
  }
  TableObject table = OPEN_SERVER(owner, context, calc::projectTablePath(context, name), shared);
  // A table that is not usable comes back as null, so callers such as projectRowCount need to test
  // for null only.
  if (!SERVER_OK(table)) return nullptr;
  return table;
}

std::optional<std::uint32_t> projectRowCount(Prompter& owner, const Context& context, const std::string& name,
                                             bool shared) {
  TableObject table = openEntryProject(owner, context, name, shared);
  if (!table) return std::nullopt;
  // Rows marked deleted are counted too, since they stay in the file until it is packed.
  const std::uint32_t rows = table->recordCount();
  CLOSE_SERVER(owner, table);
  return rows;
}

NewProject createEntryProject(Prompter& owner, const Context& context, const std::string& typed) {
  const std::string name = alltrim(typed);
  // An empty name skips checkedProjectName, so it gives no box. The name is returned trimmed in
  // each case: " Bad " comes back as "Bad".
  NewProject result{!name.empty() && checkedProjectName(owner, name), false, name};
  if (!result.plain) return result;
  // An existing table is left untouched; the caller recognises it by plain being true and created
  // false.
  if (platform::fileExists(calc::projectTablePath(context, name))) return result;
  result.created = catalog::CREATEDRUCK(owner, context, name);
  return result;
}

Deletion deleteEntryProject(Prompter& owner, const Context& context, const std::string& name) {
  if (!owner.question("Anfrage LÖSCHEN " + name, "Möchten Sie die gewählte Datei wirklich löschen ?")) {
    return Deletion::Kept;
  }
  // The path is only put together here; the chain below runs from left to right, so no file is
  // looked at or erased before the name has passed the rule.
  const std::filesystem::path file = calc::projectTablePath(context, alltrim(name));
  std::error_code error;
  // Linux would erase a file the user may not write; the project stays, as it would on Windows.
  const bool erased = catalog::isValidProjectName(alltrim(name)) && platform::fileExists(file) &&
                      platform::fileWritable(file) && platform::eraseFile(file, error);
  // A refused name, a missing file and a write-protected one all give the same failure text; the
  // content of error is not shown.
  owner.information("Hinweis", erased ? "Die Datei wurde gelöscht ! " : "Die Datei konnte nicht gelöscht werden !");
  return erased ? Deletion::Erased : Deletion::Failed;
}

}  // namespace common::project
