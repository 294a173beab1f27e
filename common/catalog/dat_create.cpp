/*
 * Turns a file name into a new, empty table. DAT_CREATE asks datCreateChoice for the structure,
 * creates the table and closes with the extra work some names need: an offered take-over for
 * LOHNMONT and VEINTRAG, a first record for GHKZ. Those helpers open the new table themselves and
 * close it again, so no open table is passed between the steps.
 */
#include "common/catalog/dat_create.h"

#include <system_error>

#include "common/catalog/structures.h"
#include "common/catalog/table_files.h"
#include "common/catalog/work_tables.h"
#include "common/files/record_locks.h"
#include "common/tables/table_objects.h"
#include "common/strings/text.h"

namespace common::catalog {
namespace {

namespace fs = std::filesystem;

struct NamedStructure {
  const char* name;
  // An empty pointer makes datCreateChoice return a choice without a structure, the sign for
  // DAT_CREATE to call CREATETEMP.
  dbf::Structure (*structure)();  // nullptr: P_TEMP
};

// In the order DAT_CREATE tries them; VORTEXT is matched by its own rule.
constexpr NamedStructure kDataFolderTables[] = {
    {"VORLAUF", DBSTRUC_VORLAUF},   {"QOR", DBSTRUC_QOR},           {"VORTEXT", DBSTRUC_VORTEXT},
    {"MATERIAL", DBSTRUC_MATERIAL}, {"BAUZEIT", DBSTRUC_BAUZEIT},   {"REFERENZ", DBSTRUC_REFERENZ},
    {"ROHSTOFF", DBSTRUC_ROHSTOFF}, {"GRUPPEN", DBSTRUC_GRUPPEN},   {"ARTGRUP", DBSTRUC_GRUPPEN},
    {"ELDANORM", DBSTRUC_ELDANORM}, {"Z_DATEN", DBSTRUC_Z_DATEN},   {"HERSTEAN", DBSTRUC_HERSTEAN},
    {"P_TEMP", nullptr},            {"GHKZ", DBSTRUC_GHKZ},         {"VEINTRAG", DBSTRUC_VEINTRAG},
    {"DDS", DBSTRUC_DDS},           {"LOHNMONT", DBSTRUC_LOHNMONT}, {"LOHNSTD", DBSTRUC_LOHNSTD},
    {"HISTORY", DBSTRUC_HISTORY},   {"METNOT", DBSTRUC_METNOT},
};

// The folder without a closing separator, so "D/" and "D" compare equal.
fs::path folderKey(const fs::path& folder) {
  // Works on the text of the path alone: "D/x/.." also becomes "D", but a relative and an absolute
  // path to the same folder stay different.
  fs::path normal = folder.lexically_normal();
  if (!normal.empty() && normal.filename().empty()) normal = normal.parent_path();
  return normal;
}

void writeFirstSupplier(Prompter& owner, Context& context, const fs::path& file) {
  TableObject table = OPEN_SERVER(owner, context, file);
  if (!SERVER_OK(table)) return;
  // The record is appended first and then locked, since the lock applies to the current record. If
  // either step fails the fields are not written, but the table is still closed below.
  if (ADD_REC(owner, context.waiter(), table.get()) && LOCK(owner, context.waiter(), table.get(), "R")) {
    putBuiltInSupplier(*table);
    table->unlock();
  }
  CLOSE_SERVER(owner, table);
}

// A new LOHNMONT or VEINTRAG offers to take over another table's records when it is empty.
void offerTakeOver(Prompter& owner, Context& context, const fs::path& file, const std::string& tableName) {
  TableObject table = OPEN_SERVER(owner, context, file, false);
  if (!SERVER_OK(table)) return;
  const bool empty = table->recordCount() == 0;
  // Closed before DAT_APPEND starts, because that gets only the table's name and not this open
  // object.
  CLOSE_SERVER(owner, table);
  if (empty) DAT_APPEND(owner, context, tableName);
}

}  // namespace

void putBuiltInSupplier(dbf::Table& table) {
  table.putString("KZ", "DXL");
  table.putString("GH", "Original-Daten der DXL");
  table.putString("POS", " 1");
}

std::optional<DatCreateChoice> datCreateChoice(const fs::path& dataFolder, const fs::path& file) {
  const std::string name = upper(file.filename().string());
  // The name is compared with its extension, if it has one: "qor" in the data folder matches QOR,
  // "qor.dbf" does not.
  const bool inDataFolder = folderKey(file.parent_path()) == folderKey(dataFolder);
  for (const NamedStructure& table : kDataFolderTables) {
    const std::string tableName = table.name;
    // A pre-text table is known in any folder and under any name that contains VORTEXT.
    const bool matches = tableName == "VORTEXT" ? name.find("VORTEXT") != std::string::npos
                                                : inDataFolder && name == tableName;
    if (!matches) continue;
    DatCreateChoice choice{tableName, std::nullopt};
    if (table.structure) choice.structure = table.structure();
    return choice;
  }
  return std::nullopt;
}

bool DAT_CREATE(Prompter& owner, Context& context, const CreationSettings& settings, const fs::path& file,
                bool takeOverContent) {
  std::error_code ec;
  // The overload with an error code does not throw, so the flow continues to the messages below.
  fs::create_directories(context.folders.data, ec);  // a failure shows up as the creation error

  const std::optional<DatCreateChoice> choice = datCreateChoice(context.folders.data, file);
  if (!choice) {
    owner.error(kErrorCaption, "Datei " + file.string() + "\r\nist nicht definiert");
    return false;
  }
  // P_TEMP ends here: neither the take-over nor the first record applies to it.
  if (!choice->structure) return CREATETEMP(owner, context, settings);

  // Appends the extension instead of replacing one, so "VORTEXT.1" becomes "VORTEXT.1.DBF" and
  // keeps its own dot.
  const fs::path table = file.string() + ".DBF";
  if (!createTable(table, *choice->structure, context.tables.defaultDriver)) {
    owner.error(kErrorCaption, file.string() + "\r\nkonnte nicht erzeugt werden");
    return false;
  }

  if (takeOverContent && (choice->name == "LOHNMONT" || choice->name == "VEINTRAG")) {
    offerTakeOver(owner, context, table, file.filename().string());
  }
  if (choice->name == "GHKZ") {
    writeFirstSupplier(owner, context, table);
    // Runs whether or not the first record could be written, as writeFirstSupplier reports no
    // result.
    if (settings.saveSetting) settings.saveSetting("StartGH", "1");
  }
  return true;
}

}  // namespace common::catalog
