/*
 * Empties catalogue tables on the user's word and clears the temp folder. DBF_DELETE asks once per
 * group and runs each confirmed group inside emptyGroup, which handles the wait pointer and status
 * texts. The helpers open a table exclusively into its slot in context.tables, work on it and
 * close it before the next one, since some slots serve several tables. DELETETEMPDBF works on
 * files only, from a list of names that tempFileNames or converterTempFileNames supplies.
 */
#include "common/catalog/table_delete.h"

#include <system_error>

#include "common/catalog/dat_create.h"
#include "common/catalog/index_build.h"
#include "common/catalog/reindex.h"
#include "common/catalog/table_files.h"
#include "common/settings/registry.h"
#include "common/tables/table_objects.h"
#include "common/strings/text.h"
#include "platform/file_lookup.h"
#include "dbf/index_files.h"

namespace common::catalog {

namespace fs = std::filesystem;

namespace {

const std::string kQuestionPrefix = "Hinweis: Löschen Sie keine Datenbanken ohne vorherige Datensicherung!\r\n\r\n";

struct GroupTable {
  const char* file;
  // Names the slot in context.tables that holds the open table, so one helper can serve every
  // table.
  TableObject GlobalTables::*server;
};

constexpr GroupTable kZvehnormTables[] = {
    {"ROHSTOFF.DBF", &GlobalTables::N_Server}, {"QOR.DBF", &GlobalTables::H_Server},
    {"MATERIAL.DBF", &GlobalTables::M_Server}, {"BAUZEIT.DBF", &GlobalTables::E_Server},
    {"REFERENZ.DBF", &GlobalTables::C_Server},
};
constexpr GroupTable kEldanormTables[] = {
    {"ELDANORM.DBF", &GlobalTables::A_Server},
    {"Z_DATEN.DBF", &GlobalTables::Z_Server},
};

using RowTest = bool (*)(const std::string& datName, const std::string& text);

// The first eight characters decide, so "DATANORM.001" belongs here. Upper and lower case are
// distinguished in both columns.
bool zvehnormRow(const std::string& datName, const std::string& text) {
  const std::string head = left(datName, 8);
  return head == "ZVEHNORM" || head == "DATANORM" || head == "DATASETS" ||
         text.find("Leistungspositionen") != std::string::npos || alltrim(datName).empty();
}

// Here the name may stand anywhere in DATNAME. A row with a blank DATNAME passes both tests, so
// whichever group is emptied first takes it.
bool eldanormRow(const std::string& datName, const std::string& text) {
  return datName.find("ELDANORM") != std::string::npos || text.find("Artikel") != std::string::npos ||
         text.find("Verknüpfungen") != std::string::npos || alltrim(datName).empty();
}

// Another failure than a refused opening (that one OPEN_SERVER tells): the table keeps its records, and
// the user must not believe otherwise.
void tellNotEmptied(Prompter& owner, const dbf::Table& table) {
  owner.error(kErrorCaption, "Datenbankfehler !\r\nDatei " + table.path().string() + "\r\nkonnte nicht geleert werden");
}

// Opens the table exclusively into its global table object; nothing when it does not open (told).
TableObject& openExclusive(Prompter& owner, Context& context, const GroupTable& table) {
  // The reference is to the shared slot, not to a copy. Callers must test it with SERVER_OK before
  // use and hand it to CLOSE_SERVER when done.
  TableObject& server = context.tables.*table.server;
  server = OPEN_SERVER(owner, context, context.folders.data / table.file, false);
  return server;
}

void zapTable(Prompter& owner, Context& context, const GroupTable& table) {
  TableObject& server = openExclusive(owner, context, table);
  if (!SERVER_OK(server)) return;
  // A failed zap is told, and the table is still closed below, so the slot is free for the next
  // table.
  if (!server->zap()) tellNotEmptied(owner, *server);
  CLOSE_SERVER(owner, server);
}

// Marks the bookkeeping rows of one group deleted and packs VORLAUF.DBF.
void deleteBookkeeping(Prompter& owner, Context& context, RowTest belongsToGroup) {
  TableObject& server = openExclusive(owner, context, {"VORLAUF.DBF", &GlobalTables::V_Server});
  if (!SERVER_OK(server)) return;
  // ok carries the first failure through the whole pass: once it is false, no further row is read,
  // marked or skipped.
  bool ok = static_cast<bool>(server->goTop());
  std::string datName, text;
  while (ok && !server->eof()) {
    ok = server->getString("DATNAME", datName) && server->getString("I_TEXT", text);
    // A row is only marked here; the records stay in place, so skip still leads to the next one.
    if (ok && belongsToGroup(datName, text)) ok = static_cast<bool>(server->deleteRecord());
    if (ok) ok = static_cast<bool>(server->skip());
  }
  // pack runs only after a complete pass. If a step failed, the file is not packed and the user is
  // told.
  if (!ok || !server->pack()) tellNotEmptied(owner, *server);
  CLOSE_SERVER(owner, server);
}

void restoreSuppliers(Prompter& owner, Context& context) {
  // HERSTEAN uses the same slot, I_Server, so it has to be closed before GHKZ is opened here.
  TableObject& server = openExclusive(owner, context, {"GHKZ.DBF", &GlobalTables::I_Server});
  if (SERVER_OK(server)) {
    // putBuiltInSupplier writes into the current record, which is the blank one just appended;
    // without it there would be no row to fill.
    if (server->zap() && server->appendBlank()) {
      putBuiltInSupplier(*server);
    } else {
      tellNotEmptied(owner, *server);
    }
    CLOSE_SERVER(owner, server);
  }
  // The value is set in the running settings and stored as well, so that both agree without a
  // restart.
  context.settings.StartGH = "1";
  SAVEREG_EINZELWERT(context, "HKCU", "", "StartGH", "1");
}

// GRUPPEN.DBF and its index file INGRUPPE, emptied together.
void emptyGroups(Prompter& owner, Context& context) {
  TableObject& server = openExclusive(owner, context, {"GRUPPEN.DBF", &GlobalTables::G_Server});
  if (!SERVER_OK(server)) return;
  // The index is touched only after a successful zap; an empty index over a table that kept its
  // records would no longer match it.
  if (!server->zap()) {
    tellNotEmptied(owner, *server);
  } else {
    const fs::path index = indexFilePath(context.folders.data / "INGRUPPE", context.tables.defaultDriver);
    // The empty list of keys gives an index without entries, matching the emptied table. The table
    // must still be open, as the index is created against it. An index file that does not exist is
    // not created.
    if (platform::fileExists(index)) (void)dbf::createIndexFile(index, "GR", *server, {});
  }
  CLOSE_SERVER(owner, server);
}

bool fileThere(const Context& context, const char* file) { return platform::fileExists(context.folders.data / file); }

bool ask(Prompter& owner, const std::string& question) { return owner.question("Anfrage", kQuestionPrefix + question); }

// One group's work between the wait pointer and the status-bar texts of its start and its end.
template <class Work>
void emptyGroup(const DeleteDisplay& display, const char* whileText, const char* doneText, Work&& work) {
  // Both callbacks are tested before each call, because calling an empty std::function throws.
  if (display.waitPointer) display.waitPointer(true);
  if (display.status) display.status(whileText);
  work();
  if (display.waitPointer) display.waitPointer(false);
  if (display.status) display.status(doneText);
}

}  // namespace

// PRUEFGLOBALDB answers true when a table is busy, and it is asked only when a data folder is set.
// A true result from DBF_DELETE means that the questions were put, not that anything was emptied:
// three times No also gives true.
bool DBF_DELETE(Prompter& owner, Context& context, std::string_view ownerCaption, const DeleteDisplay& display) {
  // Without a data folder the table names would fall on the working folder.
  if (context.folders.data.empty() || PRUEFGLOBALDB(owner, context, ownerCaption)) return false;
  // Counts the Yes answers to the first two questions, whether or not every table could be
  // emptied. The GRUPPENTEXT question does not count.
  int emptied = 0;

  if (ask(owner, "Alle ZVEHNORM-Datenbanken wirklich löschen ?")) {
    ++emptied;
    emptyGroup(display, "Lösche alle ZVEHNORM-Datenbanken, bitte warten", "Ende der Löschaktion ZVEHNORM", [&] {
      // Only the rows of this group leave VORLAUF, so the bookkeeping of the ELDANORM group
      // survives if the next question is answered No.
      deleteBookkeeping(owner, context, zvehnormRow);
      for (const GroupTable& table : kZvehnormTables) zapTable(owner, context, table);
    });
    // The helpers have closed their tables by now, and the wait pointer is already off when the
    // rebuild starts.
    REINDEX(owner, context, false, "RIRE");
  }

  if (ask(owner, "Alle ELDANORM-Datenbanken wirklich löschen ?")) {
    ++emptied;
    emptyGroup(display, "Lösche alle ELDANORM-Datenbanken, bitte warten", "Ende der Löschaktion ELDANORM", [&] {
      deleteBookkeeping(owner, context, eldanormRow);
      for (const GroupTable& table : kEldanormTables) zapTable(owner, context, table);
      // HERSTEAN and GHKZ may be absent; testing first keeps OPEN_SERVER from being called for a
      // file that does not exist.
      if (fileThere(context, "HERSTEAN.DBF")) zapTable(owner, context, {"HERSTEAN.DBF", &GlobalTables::I_Server});
      if (fileThere(context, "GHKZ.DBF")) restoreSuppliers(owner, context);
    });
    REINDEX(owner, context, false, "ELDA");
  }

  if (ask(owner, "GRUPPENTEXT-Datenbank wirklich löschen ?")) {
    emptyGroup(display, "Lösche GRUPPENTEXT-Datenbank, bitte warten", "Ende der Löschaktion GRUPPEN", [&] {
      if (fileThere(context, "GRUPPEN.DBF")) emptyGroups(owner, context);
    });
  }

  // Two Yes answers leave no group to keep rows for, so the rows that neither test recognised go
  // too. Yes to ZVEHNORM and GRUPPENTEXT alone gives 1, and those rows stay.
  if (emptied == 2) zapTable(owner, context, {"VORLAUF.DBF", &GlobalTables::V_Server});
  return true;
}

std::vector<std::string> tempFileNames(Context& context) {
  // The index names follow the driver: with the extension ".CDX" the list holds "INTEMP.CDX".
  const std::string extension(dbf::indexExtension(context.tables.defaultDriver));
  std::vector<std::string> names = {"S_TEMP.DBF",   "S_TEMP2.DBF", "P_TEMP.DBF",         "I_TEMP.DBF",       "OTEMP.DBF",
                                    "VERGLEICH.DBF", "MATFIND.DBF",       "alarm.txt",        "INTEMP" + extension,
                                    "OTEMP" + extension, "INVER" + extension};
  // In maintainer mode the version file and the downloaded tables are left off the list and so
  // stay in the temp folder.
  if (context.settings.maintainerMode) return names;
  // The version file's name comes from the settings; only a plain file name of the temp folder is taken,
  // so that no stored value can point the erase anywhere else.
  const std::string version = GETREG_EINZELWERT(context, "HKCU", "", "DateiVersion");
  // An empty name, "." and ".." would name a folder instead of a file, and a slash or backslash
  // would lead into another one.
  if (!version.empty() && version != "." && version != ".." && version.find_first_of("/\\") == std::string::npos) {
    names.push_back(version);
  }
  for (const char* name : {"UPLeistung.DBF", "UPLeistung.FPT", "UPArtikel.DBF", "UPArtikel.FPT"}) {
    names.push_back(name);
  }
  return names;
}

std::vector<std::string> converterTempFileNames(dbf::Driver driver) {
  const std::string extension(dbf::indexExtension(driver));
  return {"S_TEMP.DBF",          "P_TEMP.DBF",          "I_TEMP.DBF",         "OTEMP.DBF", "VERGLEICH.DBF",
          "MATFIND.DBF",         "INTEMP" + extension, "OTEMP" + extension, "INVER" + extension};
}

// Erases just the listed files; other index files in the temp folder stay.
void DELETETEMPDBF(Prompter& owner, Context& context) { DELETETEMPDBF(owner, context, tempFileNames(context), false); }

void DELETETEMPDBF(Prompter& owner, Context& context, const std::vector<std::string>& names, bool everyIndexFile) {
  // Without a temp folder the names would fall on the working folder.
  if (context.folders.temp.empty()) return;
  for (const std::string& name : names) {
    const fs::path path = context.folders.temp / name;
    // A file that is not there is no failure and gives no box.
    if (!platform::fileExists(path)) continue;
    std::error_code error;
    if (!platform::eraseFile(path, error)) {
      owner.information("Fehler", "konnte die temporäre Datei\r\n" + path.string() + "\r\n nicht löschen !");
    }
  }
  if (!everyIndexFile) return;
  // Both sides are compared in upper case, so "intemp.cdx" matches the extension ".CDX".
  const std::string extension = upper(dbf::indexExtension(context.tables.defaultDriver));
  std::error_code error;
  // With the error code, a folder that cannot be read ends the loop quietly instead of throwing.
  for (fs::directory_iterator it(context.folders.temp, error), end; !error && it != end; it.increment(error)) {
    std::error_code ignored;
    // A separate error code keeps a failure on one entry from ending the loop, which stops on
    // error. Folders are passed over even if their name carries the extension.
    if (!it->is_regular_file(ignored) || upper(it->path().extension().string()) != extension) continue;
    platform::eraseFile(it->path(), ignored);
  }
}

}  // namespace common::catalog
