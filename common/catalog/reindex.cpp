/*
 * Rebuilds index files from their tables, driven by the constant lists of the index catalogue.
 * REINDEX takes the selected tables one at a time through open, build and close, counting failures
 * instead of stopping, and the menu command and the start-up marker check both go through it. The
 * on-demand rebuild works on a table object of its own and touches only index files that already
 * exist.
 */
#include "common/catalog/reindex.h"

#include <string>
#include <system_error>

#include "common/catalog/index_build.h"
#include "common/catalog/index_catalogue.h"
#include "common/strings/text.h"
#include "common/tables/table_objects.h"
#include "platform/file_lookup.h"

namespace common::catalog {

namespace fs = std::filesystem;

namespace {

bool selected(const ReindexTable& table, std::string_view tableSet) {
  return tableSet.empty() || tableSet == table.name || tableSet == table.tableSet;
}

}  // namespace

bool REINDEX(Prompter& owner, Context& context, bool ask, std::string_view tableSet, std::string_view tag,
             const fs::path& folder, bool showProgress) {
  const fs::path base = folder.empty() ? context.folders.data : folder;
  int failures = 0;

  if (ask && !owner.question("Datenbank-Indizierung",
                             std::string("Wünschen Sie eine erneute Indizierung der ") +
                                 (tableSet == "RIRE" ? "ZVEHNORM" : "ELDANORM") + " Datenbanken ?")) {
    return false;
  }

  // The run puts its own tables into the global table objects, so whatever they hold is closed
  // first.
  DATABASECLOSE(context.tables);
  for (const ReindexTable& table : kReindexTables) {
    if (!selected(table, tableSet)) continue;
    TableObject& server = context.tables.*table.server;
    server = OPEN_SERVER(owner, context, base / table.file);
    // Counts one failure however many tags the table has: REFERENZ with its two tags adds 1, not
    // 2.
    if (!SERVER_OK(server)) {
      ++failures;
      continue;
    }
    for (std::size_t i = table.firstTag; i < table.firstTag + table.tagCount; ++i) {
      const IndexTag& standard = kStandardTags[i];
      // A tag filter only skips builds; each selected table is still opened and closed, and its
      // on-demand file still erased.
      if (!tag.empty() && tag != standard.tag) continue;
      if (!INDEX(owner, context, *server, base / standard.tag, standard.key, showProgress)) ++failures;
    }
    if (!CLOSE_SERVER(owner, server)) ++failures;
    if (!table.erased.empty()) {
      // An on-demand file is built afresh by the next window that needs it.
      std::error_code ignored;
      platform::eraseFile(indexFilePath(base / table.erased, context.tables.defaultDriver), ignored);
    }
  }
  // HERSTEAN, filled from ELDANORM, has no standard tag: its on-demand INHEREAN would keep stale records.
  const bool eldanormSet = tableSet.empty() || tableSet == "ELDA";
  // Runs only without a tag filter, and not for the single table name ELDANORM, which is no set.
  if (tag.empty() && eldanormSet && !rebuildOnDemandIndexes(owner, context, "HERSTEAN.DBF", base)) ++failures;
  DATABASECLOSE(context.tables);

  if (failures > 0) {
    owner.information("Problem !", "beim Indizieren sind " + std::to_string(failures) + " Fehler aufgetreten !");
    return false;
  }
  if ((tableSet == "ELDA" || tableSet == "RIRE" || tableSet.empty()) && showProgress) {
    owner.information("Hinweis", "bin fix und fertig mit dem Indizieren");
  }
  return true;
}

bool rebuildOnDemandIndexes(Prompter& owner, Context& context, std::string_view table, const fs::path& inFolder) {
  const fs::path folder = inFolder.empty() ? context.folders.data : inFolder;
  TableObject opened;
  bool built = true;
  for (const IndexTag& onDemand : kOnDemandTags) {
    // For HERSTEAN.DBF this leaves INHEREAN alone; on-demand tags with a standard key are
    // REINDEX's work.
    if (upper(onDemand.table) != upper(table) || !standardKey(onDemand.tag).empty()) continue;
    const fs::path file = folder / onDemand.tag;
    if (!platform::fileExists(indexFilePath(file, context.tables.defaultDriver))) continue;
    // Opened at the first index file found, so a table without such files is not opened at all.
    if (!opened) opened = OPEN_SERVER(owner, context, folder / onDemand.table);
    // INDEX stands before built in the chain, so an earlier failure does not keep the later files
    // from being built, yet still makes the result false.
    built = SERVER_OK(opened) && INDEX(owner, context, *opened, file, onDemand.key, false) && built;
  }
  // The close comes first in the expression so that it also runs after a failed build.
  return CLOSE_SERVER(owner, opened) && built;
}

bool DBF_INDEX(Prompter& owner, Context& context, std::string_view ownerCaption) {
  // TRUE from the test means a table is in use. The results of both runs below are dropped, so
  // TRUE from here does not mean that anything was indexed.
  if (PRUEFGLOBALDB(owner, context, ownerCaption)) return false;
  REINDEX(owner, context, true, "RIRE");
  REINDEX(owner, context, true, "ELDA");
  return true;
}

bool reindexOnMarker(Prompter& owner, Context& context) {
  const fs::path marker = context.folders.data / "reindex.dat";
  if (!platform::fileExists(marker)) return false;
  // The marker is erased only after this run, so a program that ends in the middle finds it again
  // at the next start.
  REINDEX(owner, context, false);
  std::error_code error;
  if (!platform::eraseFile(marker, error)) {
    owner.information("Hinweis", "Reindex.Dat konnte nicht gelöscht werden.");
  }
  return true;
}

}  // namespace common::catalog
