/*
 * Creates and fills the tables around the data service. DAT_CREATECONNECT picks a structure by
 * file name and indexes pre-text tables, while ZUPARAM and CREATESTRUKTUR work in the folder that
 * structureFolder finds below the data folder. ZUPARAM needs its table to exist already and writes
 * the fixed package rows into it; CREATESTRUKTUR makes a field-map table and fills it from a
 * second file if there is one.
 */
#include "common/catalog/data_service_tables.h"

#include "common/catalog/index_build.h"
#include "common/catalog/structures.h"
#include "common/catalog/table_files.h"
#include "common/files/record_locks.h"
#include "common/tables/table_objects.h"
#include "common/strings/text.h"
#include "platform/file_lookup.h"

namespace common::catalog {
namespace {

namespace fs = std::filesystem;

struct ConnectTable {
  const char* name;
  dbf::Structure (*structure)();
};

// In the order DAT_CREATECONNECT tries them.
constexpr ConnectTable kConnectTables[] = {
    {"VORTEXT", DBSTRUC_VORTEXT},
    {"ZUGRIFF", DBSTRUC_ZUGRIFF},
    {"GHNAME", DBSTRUC_GHNAME},
    {"ZUPARAM", DBSTRUC_ZUPARAM},
};

// Builds the pre-text table's index file (indexFile without extension); a failure is told and leaves the
// table without it.
void indexPreTexts(Prompter& owner, const Context& context, const fs::path& table, const fs::path& indexFile) {
  TableObject opened = OPEN_SERVER(owner, context, table, false);
  if (!SERVER_OK(opened)) return;
  INDEX(owner, context, *opened, indexFile, "VT_ID", false);
  CLOSE_SERVER(owner, opened);
}

}  // namespace

// The columns go to DATEI_DE, DATEI, METAPAKET, TP_DATEI and STEUER_KZ in this order. TP_DATEI can
// name several tables separated by semicolons, and the same table may appear in several rows, as
// ELDANORM does.
const PackageRow kZuparamRows[9] = {
    {"leistungsvortexte", "service_item_predescription", "3", "VORTEXT", "TV"},
    {"leistungstexte", "service_item_description", "3", "QOR", "TP"},
    {"leistungstexte_plus", "service_item_plus", "3", "QOR", "TP"},
    {"gruppentexte", "service_item_group", "3", "GRUPPEN", "TG"},
    {"materialstueckliste", "service_item_material_list", "4", "MATERIAL", "MS"},
    {"artikelstammdaten_qor", "article", "4", "ELDANORM;BAUZEIT;REFERENZ", "AK"},
    {"artikelstammdaten_plus", "article_plus", "4", "ELDANORM;Z_DATEN", "AK"},
    {"artikelgruppen", "article_group", "4", "ARTGRUP", "AG"},
    {"grosshaendlerverknuepfung", "supplier_shortcut", "5", "REFERENZ", "GV"},
};

fs::path structureFolder(const Context& context) { return platform::findPath(context.folders.data / "Struktur"); }

std::optional<dbf::Structure> connectStructure(const std::string& upperFileName) {
  for (const ConnectTable& table : kConnectTables) {
    // A name only has to contain the table name, in any folder, and the first hit wins:
    // "VORTEXT_ZUPARAM.DBF" gets the VORTEXT structure.
    if (upperFileName.find(table.name) != std::string::npos) return table.structure();
  }
  return std::nullopt;
}

bool DAT_CREATECONNECT(Prompter& owner, const Context& context, const fs::path& file) {
  const std::string name = upper(file.filename().string());
  // Only the file name is put in upper case; the folder keeps its spelling. Unlike in DAT_CREATE,
  // the caller supplies the extension.
  const fs::path target = file.parent_path() / name;
  const std::optional<dbf::Structure> structure = connectStructure(name);
  if (!structure) {
    owner.error(kErrorCaption, "Datei " + target.string() + "\r\nist nicht definiert");
    return false;
  }
  if (!createTable(target, *structure, context.tables.defaultDriver)) {
    owner.error(kErrorCaption, target.string() + "\r\nkonnte nicht erzeugt werden");
    return false;
  }
  const std::size_t point = name.rfind('.');
  if (name.find("VORTEXT") != std::string::npos && point != std::string::npos && point > 0) {
    // For "VORTEXT_12.DBF" the index file is named VORTEXT_12 in the same folder. A failed index
    // does not change the result, since the table itself exists.
    indexPreTexts(owner, context, target, platform::findPath(target.parent_path()) / name.substr(0, point));
  }
  return true;
}

bool ZUPARAM(Prompter& owner, Context& context) {
  TableObject table = OPEN_SERVER(owner, context, structureFolder(context) / "ZUPARAM.DBF");
  if (!SERVER_OK(table)) return false;
  context.cancel = false;

  // One file lock covers the whole run of appends, so no lock per record is needed. The rows are
  // added behind existing ones: a second run on the same table adds them again.
  bool result = LOCK(owner, context.waiter(), table.get(), "F");
  if (result) {
    for (const PackageRow& row : kZuparamRows) {
      // A failed append stops the loop but leaves the rows already written; unlocking and closing
      // still follow.
      if (!table->appendBlank()) {
        result = false;
        break;
      }
      table->putString("DATEI_DE", row.dateiDe);
      table->putString("DATEI", row.datei);
      table->putString("METAPAKET", row.metapaket);
      table->putString("TP_DATEI", row.tpDatei);
      table->putString("STEUER_KZ", row.steuerKz);
    }
    if (!table->unlock()) result = false;
  }
  if (!CLOSE_SERVER(owner, table)) result = false;
  return result;
}

bool CREATESTRUKTUR(Prompter& owner, const Context& context, bool longPositions) {
  const fs::path folder = structureFolder(context);
  const fs::path target = folder / (longPositions ? "STRUK_L.DBF" : "STRUK_K.DBF");
  if (!createTable(target, fieldMapStructure(), context.tables.defaultDriver)) {
    owner.error(kErrorCaption, "Datei " + target.string() + " konnte nicht erzeugt werden");
    return false;
  }

  const fs::path sorted = folder / (longPositions ? "STRUK_L1.DBF" : "STRUK_K1.DBF");
  // Without the second file the empty table is a complete result.
  if (!platform::fileExists(sorted)) return true;

  // Stays false until the source was opened and its records appended, so a target that cannot be
  // opened also counts as a failure.
  bool takenOver = false;
  TableObject table = OPEN_SERVER(owner, context, target);
  if (SERVER_OK(table)) {
    TableObject source;
    dbf::TableOptions readOnly;
    readOnly.readOnly = true;  // the driver follows the copy's own header
    takenOver = dbf::Table::open(platform::findPath(sorted), readOnly, source) && table->appendFrom(*source);
    if (source) source->close();
    // A failed close also counts, because records may then not have reached the file.
    if (!CLOSE_SERVER(owner, table)) takenOver = false;
  }
  if (!takenOver) {
    // Releases the table object before the file is erased, as Windows normally refuses to delete a
    // file that is still open. Erasing it keeps an empty or half-filled table from passing for a
    // finished one.
    table.reset();
    std::error_code ec;
    platform::eraseFile(target, ec);
    owner.error(kErrorCaption, "Die Datei " + sorted.string() + " konnte nicht übernommen werden.\r\nDatei " +
                                   target.string() + " konnte nicht erzeugt werden");
    return false;
  }
  return true;
}

}  // namespace common::catalog
