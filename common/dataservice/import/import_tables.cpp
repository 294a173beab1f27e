/*
 * Opens the catalogue tables an import writes to and makes them ready. OPENGLOBALDB works in
 * stages: open all, check all, let the caller save a copy, erase the index files, then empty and
 * index table by table. Nothing is erased until the stages before have succeeded. Messages gather
 * in one text that goes to the log at the end, and an empty list tells the caller of a failure.
 * importTablesOf then hands the open tables to the writers by role.
 */
#include "common/dataservice/import/import_tables.h"

#include "common/catalog/index_build.h"
#include "common/files/record_io.h"
#include "common/files/run_log.h"
#include "common/tables/table_objects.h"
#include "common/tables/table_orders.h"
#include "platform/codepage.h"
#include "platform/file_lookup.h"

namespace common::dataservice {

namespace {

namespace fs = std::filesystem;

// Gives nullptr both for a global that holds no object and for one whose table is not open, so
// callers need a single test.
dbf::Table* openTable(GlobalTables& globals, std::size_t row) {
  TableObject& object = globals.*kImportTables[row].global;
  return object && object->isOpen() ? object.get() : nullptr;
}

void pump(const TablePreparation& preparation) {
  if (preparation.pumpEvents) preparation.pumpEvents();
}

std::string indexPattern(dbf::Driver driver) { return driver == dbf::Driver::Cdx ? "*.CDX" : "*.NTX"; }

// Step 5: every index file of the data folder, each erasure told in the message text.
void eraseIndexFiles(const fs::path& folder, dbf::Driver driver, std::string& message) {
  for (const fs::path& file : platform::listMatching(folder, indexPattern(driver))) {
    std::error_code error;
    const std::string name = file.filename().string();
    // A file that cannot be erased is noted in the text but does not fail the preparation.
    const bool erased = platform::eraseFile(file, error);
    message += name + (erased ? " wurde gelöscht.\r\n" : " konnte nicht gelöscht werden.\r\n");
  }
}

// Step 6 for one row: empty (full import), build and set the tag. False with the failure line added.
bool prepareTable(Prompter& owner, Context& context, const fs::path& logFile, const TablePreparation& preparation,
                  const ImportTable& row, dbf::Table* table, std::string& message) {
  const std::string file(row.file);
  if (!table) {
    message += "Die Datenbank " + file + " konnte für den Pack- und Indexvorgang nicht geöffnet werden.\r\n";
    return false;
  }
  if (preparation.fullImport) {
    if (!table->zap()) {
      message += "Der Inhalt der Datenbank " + file + " konnte nicht gelöscht werden.\r\n";
      return false;
    }
    // Goes straight to the log instead of into message, so the log already shows which tables were
    // emptied should the run die before the block is written.
    appendToLog(owner, logFile, "Der Inhalt der Datenbank " + file + " wurde gelöscht.\r\n");
  }
  // ROHSTOFF.DBF and ARTGRUP.DBF have no tag: in a full import they are emptied above, and
  // otherwise they pass through unchanged.
  if (!row.tag.empty()) {
    const std::string tag(row.tag);
    const std::string which = "Der temporäre Index " + tag + " der Datenbank " + file;
    // In a full import the table was emptied just before, so the index starts without entries; in
    // a supplier import it is built over the existing records.
    if (!catalog::INDEX(owner, context, *table, context.folders.data / tag, row.key, false)) {
      message += which + " konnte nicht generiert werden.\r\n";
      return false;
    }
    message += which + " wurde neu generiert.\r\n";
    pump(preparation);
    table->commit();
    if (!openIndex(owner, *table, tag, true)) {
      message += which + " konnte nicht gesetzt werden.\r\n";
      return false;
    }
  }
  pump(preparation);
  return true;
}

}  // namespace

ImportTableSet importTablesOf(GlobalTables& globals) {
  ImportTableSet set;
  // Must keep the row order of kImportTables, because the loop pairs the two by position: row 0
  // (QOR.DBF) becomes positions, row 4 (ELDANORM.DBF) articles, row 9 (ARTGRUP.DBF) articleGroups.
  // A row added or moved in one place has to follow in the other.
  dbf::Table* ImportTableSet::*const roles[] = {
      &ImportTableSet::positions,       &ImportTableSet::billOfMaterial, &ImportTableSet::constructionTimes,
      &ImportTableSet::references,      &ImportTableSet::articles,       &ImportTableSet::rawMaterialData,
      &ImportTableSet::groups,          &ImportTableSet::preTexts,       &ImportTableSet::rawMaterials,
      &ImportTableSet::articleGroups};
  for (std::size_t row = 0; row < kImportTables.size(); ++row) set.*roles[row] = openTable(globals, row);
  return set;
}

bool appendToLog(Prompter& owner, const fs::path& logFile, const std::string& text) {
  return WRITE_STREAM(owner, platform::fromUtf8(text, platform::CodePage::Windows1252), logFile, false, false);
}

ImportTableList OPENGLOBALDB(Prompter& owner, Context& context, const fs::path& logFile,
                             const TablePreparation& preparation) {
  ImportTableList list;
  std::string message;
  bool failed = false;
  for (const ImportTable& row : kImportTables) {
    context.tables.*row.global = OPEN_SERVER(owner, context, context.folders.data / std::string(row.file), false);
  }
  // A pass of its own after the opening, so the message can list all the tables that did not open
  // rather than just the first.
  for (std::size_t row = 0; row < kImportTables.size(); ++row) {
    dbf::Table* table = openTable(context.tables, row);
    // Counted before the emptying below, so in a full import this is the size of the old table.
    list.push_back({&kImportTables[row], table ? table->recordCount() : 0});
    if (!table) {
      failed = true;
      message += std::string(kImportTables[row].file) + "\r\n";
    }
  }
  if (failed) {
    message += "\r\nDie oben aufgeführten Datenbanken sind im Pfad(Verzeichnis) " + context.folders.data.string() +
               "nicht vorhanden.\r\nWählen Sie den richtigen Datenpfad des QOR-Viewers/-Konverters !\r\n";
  } else if (preparation.fullImport && preparation.beforeErasing && !preparation.beforeErasing()) {
    failed = true;
    message += preparation.failureText;
  } else {
    // Has to precede the loop: the temporary indexes built there have the same extension and would
    // be erased along with the old ones.
    if (preparation.fullImport) eraseIndexFiles(context.folders.data, context.tables.defaultDriver, message);
    // Stops at the first row that fails; the tables after it are neither emptied nor indexed.
    for (std::size_t row = 0; row < kImportTables.size() && !failed; ++row) {
      failed = !prepareTable(owner, context, logFile, preparation, kImportTables[row], openTable(context.tables, row),
                             message);
    }
  }
  // Written after success as well as failure; failed decides whether the stop question comes with
  // it.
  SCHREIBPROTOKOLL(context, logFile, "Tabellen und Indexbearbeitung\r\n", message, failed,
                   [&owner](const fs::path& file, const std::string& text) { return appendToLog(owner, file, text); });
  if (failed) list.clear();
  return list;
}

}  // namespace common::dataservice
