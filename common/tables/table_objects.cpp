/*
 * Opens, closes and checks the table objects of GlobalTables and tells failures in boxes.
 * OPEN_SERVER hands a new object to its caller, who stores it. Closing has two levels:
 * CLOSE_SERVER closes the table but leaves the object in its variable, while the DATABASECLOSE
 * functions also empty variables. Two lists of member pointers, kCloseOrder and kCheckOrder, drive
 * the loops over the variables, so a new global table has to be entered in them as well as in
 * GlobalTables.
 */
#include "common/tables/table_objects.h"

#include <array>
#include <utility>

#include "common/strings/text.h"
#include "common/tables/written_tables.h"
#include "platform/file_lookup.h"

namespace common {
namespace {

constexpr const char* kErrorCaption = "Fehler";

// Pairs a variable's name, used in messages, with a pointer to the member, so that one loop can
// serve the variables of any GlobalTables instance.
struct GlobalTableSlot {
  std::string_view name;
  TableObject GlobalTables::*slot;
};

// The global variables in the order DATABASECLOSE treats them.
constexpr std::array<GlobalTableSlot, 14> kCloseOrder = {{
    {"H_Server", &GlobalTables::H_Server}, {"VT_Server", &GlobalTables::VT_Server},
    {"M_Server", &GlobalTables::M_Server}, {"E_Server", &GlobalTables::E_Server},
    {"C_Server", &GlobalTables::C_Server}, {"A_Server", &GlobalTables::A_Server},
    {"Z_Server", &GlobalTables::Z_Server}, {"N_Server", &GlobalTables::N_Server},
    {"V_Server", &GlobalTables::V_Server}, {"P_Server", &GlobalTables::P_Server},
    {"G_Server", &GlobalTables::G_Server}, {"I_Server", &GlobalTables::I_Server},
    {"S_Server", &GlobalTables::S_Server}, {"X_Server", &GlobalTables::X_Server},
}};

// The global variables in the order PRUEFDBOFFEN checks them. G_Server is checked too, so that no global
// table stays open unnoticed.
constexpr std::array<GlobalTableSlot, 15> kCheckOrder = {{
    {"A_Server", &GlobalTables::A_Server}, {"C_Server", &GlobalTables::C_Server},
    {"D_Server", &GlobalTables::D_Server}, {"E_Server", &GlobalTables::E_Server},
    {"G_Server", &GlobalTables::G_Server}, {"H_Server", &GlobalTables::H_Server},
    {"I_Server", &GlobalTables::I_Server}, {"M_Server", &GlobalTables::M_Server},
    {"N_Server", &GlobalTables::N_Server}, {"P_Server", &GlobalTables::P_Server},
    {"S_Server", &GlobalTables::S_Server}, {"V_Server", &GlobalTables::V_Server},
    {"VT_Server", &GlobalTables::VT_Server}, {"Z_Server", &GlobalTables::Z_Server},
    {"X_Server", &GlobalTables::X_Server},
}};

// A table that the layer could read but not open (held by another opener, or refused by the system), as
// opposed to one of which no table object could be made at all (damaged, memo file missing).
bool heldElsewhere(const dbf::Status& status) {
  return status.kind() == dbf::StatusKind::Locked || status.kind() == dbf::StatusKind::IoError;
}

}  // namespace

const std::string_view kMainTables[10] = {"QOR.DBF",     "MATERIAL.DBF", "REFERENZ.DBF", "ELDANORM.DBF",
                                          "Z_DATEN.DBF", "GRUPPEN.DBF",  "VORTEXT.DBF",  "ROHSTOFF.DBF",
                                          "ARTGRUP.DBF", "METNOT.DBF"};

// Each failure shows one box and returns nullptr, so callers need only test the result. The
// returned object belongs to the caller.
TableObject OPEN_SERVER(Prompter& owner, const Context& context, const std::filesystem::path& file, bool shared,
                        bool readOnly, std::optional<dbf::Driver> driver) {
  const std::string prefix = "Datenbankfehler !\r\nDatei " + file.string() + "\r\n";
  // Tested apart from the open, so that a missing file gets its own message and is not taken for
  // one held by another program.
  if (!platform::fileExists(file)) {
    owner.error(kErrorCaption, prefix + "konnte nicht gefunden werden");
    return nullptr;
  }
  dbf::TableOptions options;
  options.exclusive = !shared;
  options.readOnly = readOnly;
  options.driver = driver.value_or(context.tables.defaultDriver);
  TableObject table;
  const dbf::Status status = dbf::Table::open(platform::findPath(file), options, table);
  if (!status) {
    if (heldElsewhere(status)) {
      owner.error(kErrorCaption, prefix + "konnte nicht geöffnet werden\r\n\r\n"
                                          "Ist die Datei bereits durch eine andere Anwendung geöffnet ?");
    } else {
      owner.error(kErrorCaption, "Datenbankfehler !\r\nOBJECT Server konnte nicht erstellt werden");
    }
    return nullptr;
  }
  // A shared table does no automatic locking in this layer: the callers lock themselves.
  if (table->hasAnsiMark()) {
    // Closed before the box appears, so the file is not held while the user reads the message.
    table->close();
    owner.error(kErrorCaption, prefix + "hat ANSI Modus !");
    return nullptr;
  }
  return table;
}

// Covers both unusable states of a variable, empty and holding a closed table; code that tests
// only the pointer would miss the second.
bool SERVER_OK(const TableObject& table) { return table && table->isOpen(); }

std::string tableAlias(const dbf::Table& table) { return upper(table.path().stem().string()); }

// The const applies to the variable, not to the table: the table is closed, but the object stays
// and SERVER_OK answers false from then on. Nothing to close counts as success.
bool CLOSE_SERVER(Prompter& owner, const TableObject& table, std::optional<std::string_view> extraText) {
  if (!SERVER_OK(table)) return true;
  const std::string alias = tableAlias(*table);
  const std::string extra = extraText ? "\r\n" + std::string(*extraText) : std::string();
  // A failed commit is told but does not stop the close, and it does not change the result, which
  // depends on the close alone.
  if (!table->commit()) {
    owner.information("Commit_Server", alias + " Commit-Befehl konnte nicht ausgeführt werden." + extra);
  }
  if (!table->close()) {
    owner.information("Close_Server", alias + " konnte nicht geschlossen werden." + extra);
    return false;
  }
  return true;
}

// Empties every variable in kCloseOrder even when its close fails, so the result is the only trace
// of a failure. D_Server is not in that list and stays open.
bool closeWrittenTables(GlobalTables& tables) {
  bool closed = true;
  for (const GlobalTableSlot& slot : kCloseOrder) {
    TableObject& table = tables.*slot.slot;
    if (table && table->isOpen() && !table->close()) closed = false;
    table.reset();
  }
  return closed;
}

void DATABASECLOSE(GlobalTables& tables) { closeWrittenTables(tables); }

// Unlike the form above, this one also closes D_Server and two tables owned by the caller. Results
// of the closes are not reported.
void DATABASECLOSE(GlobalTables& tables, TableObject& vergleich, TableObject& matfind) {
  TableObject* const order[] = {&tables.H_Server, &tables.VT_Server, &tables.M_Server, &tables.E_Server,
                                &tables.C_Server, &tables.A_Server,  &tables.Z_Server, &tables.N_Server,
                                &tables.V_Server, &tables.P_Server,  &tables.I_Server, &vergleich,
                                &matfind,         &tables.S_Server,  &tables.D_Server, &tables.G_Server};
  for (TableObject* table : order) {
    // An object that is already closed is passed over and stays in its variable; the reset after
    // the loop empties VT_Server in that case too.
    if (SERVER_OK(*table)) {
      (*table)->close();
      table->reset();
    }
  }
  tables.VT_Server.reset();
}

const dbf::Table* openGlobalTable(const GlobalTables& tables, const std::filesystem::path& file) {
  // OPEN_SERVER opens through findPath as well, so both sides of the comparison come from the same
  // lookup. Normalising is purely textual: "data/./QOR.DBF" and "data/QOR.DBF" count as the same
  // file.
  const std::filesystem::path wanted = platform::findPath(file).lexically_normal();
  for (const GlobalTableSlot& global : kCheckOrder) {
    const TableObject& table = tables.*global.slot;
    // The pointer is only lent: the table still belongs to its variable, and emptying that
    // variable makes the pointer invalid.
    if (SERVER_OK(table) && table->path().lexically_normal() == wanted) return table.get();
  }
  return nullptr;
}

dbf::Table* openGlobalTable(GlobalTables& tables, const std::filesystem::path& file) {
  // as_const selects the const overload; without it this function would call itself without end.
  // The cast is allowed because the table objects themselves are not const.
  return const_cast<dbf::Table*>(openGlobalTable(std::as_const(tables), file));
}

void PRUEFDBOFFEN(Prompter& owner, GlobalTables& tables) {
  for (const GlobalTableSlot& slot : kCheckOrder) {
    const TableObject& table = tables.*slot.slot;
    if (!SERVER_OK(table)) continue;
    owner.information("Hinweis", std::string(slot.name) + " nicht geschlossen !");
    // Closes the table after naming it but leaves the object in place, so a second check finds it
    // closed and stays silent.
    CLOSE_SERVER(owner, table);
  }
}

// The order matters: DATABASECLOSE empties the other checked variables silently, which leaves
// D_Server as the one that PRUEFDBOFFEN can still name. The other way round, each open table would
// bring up a box.
void closeGlobalTables(Prompter& owner, GlobalTables& tables) {
  DATABASECLOSE(tables);
  PRUEFDBOFFEN(owner, tables);
}

// True means that access is blocked, not that the check passed. Each table is opened on trial in
// the wanted mode and closed again, so a false result leaves nothing open or reserved.
bool PRUEFGLOBALDB(Prompter& owner, const Context& context, std::string_view ownerCaption, bool shared,
                   std::span<const std::string_view> tables) {
  std::string problems;
  for (std::string_view name : tables) {
    const std::filesystem::path file = context.folders.data / name;
    if (!platform::fileExists(file)) {
      owner.information("PruefGlobalDB", std::string(name) +
                                             " Die Datei ist nicht vorhanden.\r\n"
                                             "Der Share-Modus kann nicht geprüft werden.");
      // A missing file is told at once but does not count as a problem; if no other table fails,
      // the result is still false.
      continue;
    }
    dbf::TableOptions options;
    options.exclusive = !shared;
    options.driver = context.tables.defaultDriver;
    TableObject table;
    const dbf::Status status = dbf::Table::open(platform::findPath(file), options, table);
    if (!status) {
      // Failures are collected over the whole list, so the user sees all the tables concerned in
      // one box instead of one after another.
      problems += std::string(name) + (heldElsewhere(status) ? " Die Datei konnte nicht geöffnet werden.\r\n"
                                                             : " Das OBJECT Server konnte nicht erstellt werden.\r\n");
    }
    if (table) table->close();
  }
  if (problems.empty()) return false;
  owner.information("Zugriff-Prüfung", "Die nachfolgenden Dateien sind im Datenpfad\r\n" +
                                           context.folders.data.string() +
                                           "\r\nbereits geöffnet.\r\n"
                                           "Der gewählte Programmteil * " +
                                           std::string(ownerCaption) +
                                           " * braucht exclusive Zugriffsrechte.\r\n"
                                           "Bitte schließen Sie alle anderen Programme der QOR-Familie ggf. auf "
                                           "anderen Rechnern im Netzwerk.\r\n\r\n" +
                                           problems);
  return true;
}

}  // namespace common
