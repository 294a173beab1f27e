// Opening, testing and closing table objects, closing the global tables at once, and the test whether the
// main tables of the data folder can be opened in a given mode. Every failure is shown to the user on owner;
// the functions return a plain result that callers only test.
// GUI thread only. Other processes may hold the same tables; their share modes decide what opens.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

#include "common/context.h"
#include "common/tables/global_tables.h"
#include "common/prompter.h"
#include "dbf/driver.h"

namespace common {

// Opens the table file (found without regard to case) shared or exclusive, read-only or read-write, with
// driver (the context's default driver when none is given). A shared table does no locking of its own: the
// caller locks with LOCK (common/files/record_locks.h). Nothing after an error box when the file is missing, does
// not open (another program holds it, or it is damaged) or is marked ANSI in its header.
TableObject OPEN_SERVER(Prompter& owner, const Context& context, const std::filesystem::path& file,
                        bool shared = true, bool readOnly = false, std::optional<dbf::Driver> driver = std::nullopt);

// True when there is a table object and its table is open.
bool SERVER_OK(const TableObject& table);

// Commits and closes the table. True for nothing and for a table already closed; false after an
// information box when closing failed (a failed commit is told and closing goes on). The object stays.
// The converter's form gives an extra text: its boxes end in CR LF + that text (also when it is empty).
bool CLOSE_SERVER(Prompter& owner, const TableObject& table, std::optional<std::string_view> extraText = std::nullopt);

// The table's alias: its file name without extension, in upper case ("QOR" for ".../qor.dbf").
std::string tableAlias(const dbf::Table& table);

// Closes every global table object but D_Server (no commit, no message) and empties its variable.
void DATABASECLOSE(GlobalTables& tables);

// The converter's form, with its two work tables (VERGLEICH, MATFIND): closes every open one of H_Server,
// VT_Server, M_Server, E_Server, C_Server, A_Server, Z_Server, N_Server, V_Server, P_Server, I_Server, the
// work tables, S_Server, D_Server (the project table) and G_Server in this order (no commit, no message) and
// empties its variable; an object whose table was closed already stays, but for VT_Server, which is always
// emptied.
void DATABASECLOSE(GlobalTables& tables, TableObject& vergleich, TableObject& matfind);

// The global table object that holds file (compared as findPath resolves it) open; nothing when none does.
const dbf::Table* openGlobalTable(const GlobalTables& tables, const std::filesystem::path& file);
dbf::Table* openGlobalTable(GlobalTables& tables, const std::filesystem::path& file);

// Tells ("<name> nicht geschlossen !") and closes every global table that is still open; the objects stay.
// After DATABASECLOSE only D_Server can be open.
void PRUEFDBOFFEN(Prompter& owner, GlobalTables& tables);

// DATABASECLOSE, then PRUEFDBOFFEN: how a window that holds the global tables leaves them when it ends.
void closeGlobalTables(Prompter& owner, GlobalTables& tables);

// The main tables of the access test, in the order they are tested.
extern const std::string_view kMainTables[10];

// Tries to open every main table of the data folder in the asked mode (exclusive unless shared) and closes
// it again. A missing table is told in a box and is no problem. Returns true after the box "Zugriff-Prüfung"
// listing the tables that did not open (another program holds them); false when all could.
// ownerCaption is the caption of the window that needs the tables.
// tables: the file names to test, the main tables unless given.
bool PRUEFGLOBALDB(Prompter& owner, const Context& context, std::string_view ownerCaption, bool shared = false,
                   std::span<const std::string_view> tables = kMainTables);

}  // namespace common
