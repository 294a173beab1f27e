// The ten catalogue tables a data-service import holds open: each with its table file, the global table
// object that holds it, and the temporary tag the writers look records up on, with its key expression.
// The roles by which the writers reach them.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/context.h"
#include "common/prompter.h"
#include "common/tables/global_tables.h"
#include "dbf/table.h"

namespace common::dataservice {

struct ImportTable {
  std::string_view file;                 // "QOR.DBF"
  TableObject GlobalTables::*global;     // the global table object that holds it
  std::string_view tag;                  // "" for a table without a temporary tag
  std::string_view key;                  // the tag's key expression
};

// In the order the import prepares them.
inline constexpr std::array<ImportTable, 10> kImportTables{{
    {"QOR.DBF", &GlobalTables::H_Server, "INT_POS", "LPOSNR"},
    {"MATERIAL.DBF", &GlobalTables::M_Server, "INT_MAT", "LPOSNR+NUMMER"},
    {"BAUZEIT.DBF", &GlobalTables::E_Server, "INT_BAU", "NUMMER"},
    {"REFERENZ.DBF", &GlobalTables::C_Server, "INT_REF", "GH_KZ+NUMMER"},
    {"ELDANORM.DBF", &GlobalTables::A_Server, "INT_GHNR", "GH_KZ+GHN"},
    {"Z_DATEN.DBF", &GlobalTables::Z_Server, "INT_Z", "GH_KZ+KP_Z+KP_NR"},
    {"GRUPPEN.DBF", &GlobalTables::G_Server, "INT_GRUP", "GR"},
    {"VORTEXT.DBF", &GlobalTables::P_Server, "INT_VOR", "VT_ID"},
    {"ROHSTOFF.DBF", &GlobalTables::N_Server, "", ""},
    {"ARTGRUP.DBF", &GlobalTables::X_Server, "", ""},
}};

// The import tables by the role the writers give them; nullptr for a table that is not open.
struct ImportTableSet {
  dbf::Table* positions = nullptr;          // QOR.DBF on INT_POS
  dbf::Table* billOfMaterial = nullptr;     // MATERIAL.DBF on INT_MAT, after its page on NUMMER
  dbf::Table* constructionTimes = nullptr;  // BAUZEIT.DBF on INT_BAU
  dbf::Table* references = nullptr;         // REFERENZ.DBF on INT_REF
  dbf::Table* articles = nullptr;           // ELDANORM.DBF on INT_GHNR
  dbf::Table* rawMaterialData = nullptr;    // Z_DATEN.DBF on INT_Z
  dbf::Table* groups = nullptr;             // GRUPPEN.DBF on INT_GRUP
  dbf::Table* preTexts = nullptr;           // VORTEXT.DBF on INT_VOR
  dbf::Table* rawMaterials = nullptr;       // ROHSTOFF.DBF
  dbf::Table* articleGroups = nullptr;      // ARTGRUP.DBF
};

// The tables the globals hold.
ImportTableSet importTablesOf(GlobalTables& globals);

// One row of the import table list (_ADB): the table and its record count when it was opened.
struct ImportTableRow {
  const ImportTable* table = nullptr;
  uint32_t count = 0;
};
using ImportTableList = std::vector<ImportTableRow>;

struct TablePreparation {
  bool fullImport = false;  // _LTABELLENEU: erase the data folder's index files and empty the tables
  // Full import only: called once all ten tables are open, before anything is erased (the safety copy).
  // False fails the preparation with nothing erased; failureText then goes to the log.
  std::function<bool()> beforeErasing;
  std::string failureText;
  std::function<void()> pumpEvents;  // lets pending window events run; may be empty
};

// Appends text to the run's log (Windows-1252, created when missing); false after WRITE_STREAM's box.
bool appendToLog(Prompter& owner, const std::filesystem::path& logFile, const std::string& text);

// OPENGLOBALDB: opens the ten tables of the data folder exclusively into their globals; in a full import
// erases every index file of the default driver's extension in the data folder and empties each table
// (each emptied table logged at once); builds each temporary tag (folder + tag + the driver's extension) and
// makes it the controlling order. The block "Tabellen und Indexbearbeitung" goes to logFile, with the stop
// question when the preparation failed (Yes sets the cancel flag). A table that does not open fails the
// preparation before anything is erased. The list of ten rows, or an empty list on any failure; tables that
// opened stay open either way, for the caller's DATABASECLOSE.
ImportTableList OPENGLOBALDB(Prompter& owner, Context& context, const std::filesystem::path& logFile,
                             const TablePreparation& preparation);

}  // namespace common::dataservice
