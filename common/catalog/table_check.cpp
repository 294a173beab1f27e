/*
 * Brings the data folder's tables and their index files into a usable state at start-up. DAT_PRUEF
 * walks the table names: a missing table is created, one that PRUEFDB_STRUC calls changed goes
 * through REORG and then FUELLENEUEFELDER, and a single REINDEX at the end covers all reorganised
 * tables. INDEX_PRUEF works tag by tag instead: indexNeedsRebuild judges each standard index file,
 * and only those that fail the test are rebuilt.
 */
#include "common/catalog/table_check.h"

#include <memory>

#include "common/catalog/dat_create.h"
#include "common/catalog/ghkz_adjust.h"
#include "common/catalog/index_build.h"
#include "common/catalog/index_catalogue.h"
#include "common/catalog/index_run_marker.h"
#include "common/catalog/reindex.h"
#include "common/catalog/structure_check.h"
#include "common/files/path_names.h"
#include "dbf/index_files.h"
#include "dbf/table.h"
#include "platform/file_lookup.h"

namespace common::catalog {

namespace fs = std::filesystem;

namespace {

// Whether the standard index file of the table must be rebuilt: it is missing, its last change was cut off,
// it does not open, or it holds another number of keys than the table has records (a standard tag indexes
// every record). A table that does not open is left to the windows that open it.
bool indexNeedsRebuild(const fs::path& tableFile, const fs::path& indexFile) {
  // A missing index file is decided first, without opening the table.
  if (!platform::fileExists(indexFile)) return true;
  std::unique_ptr<dbf::Table> table;
  dbf::TableOptions options;
  options.readOnly = true;
  if (!dbf::Table::open(tableFile, options, table)) return false;
  // Declared after the table, so it is destroyed first; the index is opened against that table.
  std::unique_ptr<dbf::IndexFile> index;
  dbf::Status s = dbf::openIndexFile(indexFile, *table, index);
  // A locked index is in use elsewhere, which says nothing about its state, so it is left alone;
  // any other failure asks for a rebuild.
  if (!s) return s.kind() != dbf::StatusKind::Locked;
  if (!(s = index->beginRead())) return s.kind() != dbf::StatusKind::Locked;
  uint64_t keys = 0;
  uint32_t recno = 0;
  // Record number 0 marks the end of the index. A failed step also ends the loop and leaves its
  // status in s, which the return below reads.
  for (s = index->first(recno); s && recno != 0; s = index->next(recno)) ++keys;
  const uint32_t records = table->recordCount();
  index->endRead();
  // For example, 118 keys for 120 records mean that two records were written without the index, so
  // it is rebuilt.
  return !s || keys != records;
}

}  // namespace

const std::vector<std::string>& standardTableNames() {
  // Each name here needs an entry in comparedStructure; for an unknown name PRUEFDB_STRUC returns
  // false and DAT_PRUEF would go on to REORG.
  static const std::vector<std::string> names = {"VORLAUF",  "QOR",      "VORTEXT",  "MATERIAL", "BAUZEIT", "REFERENZ",
                                                 "Z_DATEN",  "ROHSTOFF", "ELDANORM", "GRUPPEN",  "ARTGRUP", "GHKZ",
                                                 "HERSTEAN", "LOHNMONT", "VEINTRAG", "DDS",      "METNOT"};
  return names;
}

std::vector<FillEntry> startupFillList() {
  return {
      {"ELDANORM", "GH_KZ", std::string("RIRE"), false},
      {"REFERENZ", "GH_KZ", std::string("RIRE"), false},
      {"REFERENZ", "GH_KZ1", std::string("RIRE"), false},
      {"Z_DATEN", "GH_KZ", std::string("RIRE"), false},
  };
}

bool DAT_PRUEF(Prompter& owner, Context& context, const CreationSettings& settings,
               const std::vector<std::string>& tableNames, bool reindex, const std::vector<FillEntry>& fillList) {
  const std::vector<std::string>& names = tableNames.empty() ? standardTableNames() : tableNames;
  const fs::path folder = context.folders.data;
  const std::string folderText = BACKSLASH2PFAD(folder.string());
  bool reorganised = false;
  bool result = true;

  for (const std::string& name : names) {
    if (!platform::fileExists(folder / (name + ".DBF"))) {
      owner.information("Datenbank-Überprüfung",
                        "Die Datenbank " + name + ".DBF konnte im Pfad\r\n" + folderText +
                            "\r\nnicht gefunden werden.\r\n\r\nDie Datei wird jetzt neu angelegt !");
      // A table created here does not set reorganised, so creation alone does not start the
      // closing REINDEX.
      DAT_CREATE(owner, context, settings, folder / name, true);
      continue;
    }
    // This must come before the comparison, so that PRUEFDB_STRUC sees GHKZ as the adjustment left
    // it.
    if (name == "GHKZ") GHKZ_ANPASSEN(owner, context, settings, folder / name);
    if (PRUEFDB_STRUC(owner, context, folder, name)) continue;

    owner.information("Datenbank-Strukturprüfung",
                      "Zur Erweiterung der Funktionalität sind der Datenbank\r\n" + folderText + name +
                          ".DBF\r\nseit dem letzten Setup/Update neue Felder hinzugefügt worden !\r\n"
                          "Es wird jetzt eine Reorganisation der genannten Datenbank durchgeführt.");
    if (!REORG(owner, context, settings, name)) {
      owner.information("Datenbank-Reorganisation in Dat_Pruef",
                        "Die Datei " + folderText + name + ".DBF konnte nicht reorganisiert werden !");
      // The fill entries are skipped, because the fields they name may not exist in a table that
      // was not reorganised.
      continue;
    }
    for (const FillEntry& entry : fillList) {
      // A table may have several entries, as REFERENZ has for GH_KZ and GH_KZ1; a failed one does
      // not stop the next.
      if (entry.table != name) continue;
      if (!FUELLENEUEFELDER(owner, context, folder, name, entry.field, entry.value, entry.allRecords)) {
        owner.information("Datenbank-Felder füllen in DB-Pruef",
                          "Das zugefügte Feld " + entry.field + " in " + name + " wurde nicht gefüllt !");
      }
    }
    reorganised = true;
  }

  // The order of the tests matters: REINDEX runs only when it was asked for and at least one table
  // was reorganised.
  if (reindex && reorganised && !REINDEX(owner, context, false)) {
    owner.information("Reindex", "Datenbank-Reindex konnte nicht fehlerfrei ausgeführt werden !");
    result = false;
  }
  return result;
}

bool INDEX_PRUEF(Prompter& owner, Context& context) {
  // This runs first, so that the tests below judge the index files as the repair left them.
  repairAfterCutOffRun(owner, context);
  for (const ReindexTable& table : kReindexTables) {
    // The tags of a table stand next to each other in kStandardTags: firstTag 3 with tagCount 2
    // covers entries 3 and 4.
    for (std::size_t i = table.firstTag; i < table.firstTag + table.tagCount; ++i) {
      const std::string_view tag = kStandardTags[i].tag;
      const fs::path file = indexFilePath(context.folders.data / std::string(tag), context.tables.defaultDriver);
      if (indexNeedsRebuild(platform::findPath(context.folders.data / table.file), file)) {
        // Only this one tag is rebuilt; the other index files of the table are judged on their
        // own.
        REINDEX(owner, context, false, table.name, tag);
      }
    }
  }
  return true;
}

}  // namespace common::catalog
