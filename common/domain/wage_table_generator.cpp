/*
 * Rebuilds LOHNMONT.DBF from the catalogue and a list of period values. The catalogue is walked in
 * position order, each run of neighbouring positions with the same wage group becomes one row, and
 * the rows go into a fresh table that is renamed over the old one. Cancelling, an empty catalogue
 * or a result without rows ends the work before the old table is touched. The cancel flag in the
 * context is shared with the rest of the program, so it is cleared before the walk starts.
 */
#include "common/domain/wage_table_generator.h"

#include <cerrno>
#include <memory>
#include <optional>
#include <system_error>

#include "common/domain/wage_parameter_table.h"
#include "common/files/path_names.h"
#include "common/settings/registry.h"
#include "common/strings/text.h"
#include "common/tables/table_objects.h"
#include "common/tables/table_orders.h"
#include "platform/file_copy.h"
#include "platform/file_handle.h"
#include "platform/file_lookup.h"
#include "platform/fresh_file.h"

namespace common {
namespace {

namespace fs = std::filesystem;

const char* const kUnchanged = "Die Daten wurden nicht geändert.";

// The positions of the open catalogue in its controlling order; nothing once
// the walk was cancelled.
std::optional<std::vector<WagePosition>> readPositions(dbf::Table& catalogue, Context& context, Progress& progress) {
  std::vector<WagePosition> positions;
  progress.start(static_cast<long>(catalogue.recordCount()), "Lohn-Material-Tabelle wird generiert ...");
  long done = 0;
  for (dbf::Status s = catalogue.goTop(); s && !catalogue.eof(); s = catalogue.skip(1)) {
    progress.setPosition(done++);
    // The dialog's cancel is copied into the context, so the walk stops the same way whether the
    // user or other code set the flag.
    if (progress.cancelled()) context.cancel = true;
    if (context.cancel) break;
    positions.push_back(wagePosition(catalogue));
  }
  // Runs after a cancel too, so the progress display is closed on both paths.
  progress.finish();
  if (context.cancel) return std::nullopt;
  return positions;
}

void tellNotWritten(Prompter& owner, const std::string& reason) {
  owner.error("Fehler",
              "Die Datei LOHNMONT.DBF konnte nicht geschrieben werden.\r\n" + reason + "\r\n" + kUnchanged);
}

// The rows as a new table at fresh with the old table's structure and driver; true when every row is on the
// disk, otherwise after the box that says why.
bool writeFreshTable(Prompter& owner, const dbf::Table& old, const fs::path& fresh,
                     const std::vector<WageTableRecord>& rows) {
  dbf::Status status = dbf::Table::create(fresh, old.structure(), old.driver());
  std::unique_ptr<dbf::Table> table;
  if (status) {
    dbf::TableOptions options;
    options.exclusive = true;
    options.driver = old.driver();
    status = dbf::Table::open(fresh, options, table);
  }
  // After the first failure the remaining rows do nothing, so status still holds that first error
  // when it is reported below.
  for (const WageTableRecord& row : rows) {
    if (status) status = table->appendBlank();
    for (std::size_t i = 0; i < row.size() && status; ++i) status = table->putString(kWageTableFields[i], row[i]);
  }
  if (status) status = table->commit();
  // The close is checked as well, since it is the last step that can fail before the file counts
  // as written. It also has to come before the caller renames the file.
  if (table && status) status = table->close();
  if (!status) tellNotWritten(owner, status.toString());
  return status.isOk();
}

// The new rows are written into a folder of our own beside the open table and renamed over it only once they
// are all on the disk, so that a failed write or a killed run leaves the old table whole; the new file takes
// the old one's permissions.
bool replaceRows(Prompter& owner, const dbf::Table& old, const std::vector<WageTableRecord>& rows) {
  const fs::path target = old.path();
  const fs::path folder = platform::createFreshFolder(target);
  if (folder.empty()) {
    // errno is read straight away, before another call can change it.
    tellNotWritten(owner, platform::systemErrorText(errno));
    return false;
  }
  // The folder lies beside the target, so the rename stays on one volume and moves no data.
  const fs::path fresh = folder / target.filename();
  std::error_code error;
  bool replaced = writeFreshTable(owner, old, fresh, rows);
  if (replaced) {
    // The permissions are set before the rename, so the new table does not stand under the final
    // name with different ones.
    const fs::perms mode = fs::status(target, error).permissions();
    if (!error) fs::permissions(fresh, mode, error);
    replaced = platform::renameFile(fresh, target, error);
    if (!replaced) tellNotWritten(owner, platform::systemErrorText(error.value()));
  }
  // Runs on success and on failure, so no folder stays behind. It reuses error, which is why the
  // text for the box is taken earlier.
  fs::remove_all(folder, error);
  return replaced;
}

}  // namespace

std::vector<WageTableRecord> wageTableRows(std::span<const WagePosition> positions,
                                           const std::vector<std::string>& periodValues) {
  std::vector<WageTableRecord> rows;
  // Indexes up to 10 are read below, so a shorter list gives no rows, and the caller then leaves
  // the old table alone.
  if (periodValues.size() < 11) return rows;
  for (std::size_t i = 0; i < positions.size();) {
    const std::string& group = positions[i].lohngr;
    // Only neighbours are joined: the groups 11, 11, 12, 11 give three rows, the first from
    // position 0 to 1, then one each for positions 2 and 3.
    std::size_t end = i + 1;
    while (end < positions.size() && positions[end].lohngr == group) ++end;
    // Group "11" takes its four amounts from values 1 to 4, group "12" from 5 to 8, and both share
    // the surcharges in 9 and 10. For other groups 0 means no row, but their run still separates
    // the rows around it.
    const std::size_t first = group == "11" ? 1 : group == "12" ? 5 : 0;
    if (first != 0) {
      // The values must stand in the order of kWageTableFields, because writeFreshTable pairs them
      // by index.
      rows.push_back({periodValues[first], periodValues[first + 1], periodValues[first + 2], periodValues[first + 3],
                      periodValues[9], periodValues[10], alltrim(positions[i].lposnr),
                      alltrim(positions[end - 1].lposnr), group});
    }
    i = end;
  }
  return rows;
}

WageTableRebuild rebuildWageTable(Prompter& owner, Context& context, const std::vector<std::string>& periodValues,
                                  Progress& progress, bool withDeletedPositions) {
  // A reference to the shared table slot, so the catalogue opened here is the one other code sees
  // in the context until it is closed below.
  TableObject& catalogue = context.tables.H_Server;
  catalogue = OPEN_SERVER(owner, context, context.folders.data / "QOR.DBF");
  if (!SERVER_OK(catalogue)) return WageTableRebuild::CatalogueNotOpen;
  catalogue->setHideDeleted(!withDeletedPositions);
  if (catalogue->recordCount() == 0) {
    CLOSE_SERVER(owner, catalogue);
    owner.information("Problem", "Es wurden noch keine Daten eingelesen !");
    return WageTableRebuild::CatalogueEmpty;
  }
  // The order by position must control before the walk, because the first and last record of a run
  // become the bounds of its range.
  openIndex(owner, *catalogue, "INPOS", true);
  context.cancel = false;
  const std::optional<std::vector<WagePosition>> positions = readPositions(*catalogue, context, progress);
  // Closed before the result is looked at, so a cancelled walk leaves no open catalogue.
  CLOSE_SERVER(owner, catalogue);
  if (!positions) return WageTableRebuild::Cancelled;
  const std::vector<WageTableRecord> rows = wageTableRows(*positions, periodValues);
  // Without a row for group "11" or "12" the existing table stays as it is, where an empty one
  // would lose all rates.
  if (rows.empty()) return WageTableRebuild::NoRows;

  const fs::path file = context.folders.data / "LOHNMONT.DBF";
  if (!platform::fileExists(file)) {
    owner.information("Fehler", std::string("Die Datei LOHNMONT.DBF konnte nicht gefunden werden.\r\n") + kUnchanged);
    return WageTableRebuild::NotWritten;
  }
  // Held exclusively until the new file has taken its place: no other program writes the old one meanwhile.
  TableObject table = OPEN_SERVER(owner, context, file, false);
  if (!SERVER_OK(table)) return WageTableRebuild::NotWritten;
  const bool replaced = replaceRows(owner, *table, rows);
  CLOSE_SERVER(owner, table);
  return replaced ? WageTableRebuild::Rebuilt : WageTableRebuild::NotWritten;
}

void offerDeliveryCopy(Prompter& owner, Context& context) {
  const fs::path folder = fs::path(GETREG_EINZELWERT(context, "HKCU", "", "ProgPath")) / "INI";
  // Without start.dot in the INI folder the offer is skipped silently.
  if (!platform::fileExists(folder / "start.dot")) return;
  if (!owner.question("Abfrage", "Soll die geänderte Datei jetzt auch in den INI-Ordner\r\n" + folder.string() +
                                     "\r\nfür die Erstellung der Auslieferungsmedien übernommen "
                                     "werden ?"))
    return;
  // The period goes between name and extension, so copies for different periods lie side by side.
  const std::string name =
      DELEXPRESSION("LOHNMONT.DBF") + "_" + context.edition.DATEN_ZEITRAUM + "." + FILEEXT("LOHNMONT.DBF");
  std::error_code error;
  const bool copied =
      platform::copyFileReplacing(platform::findPath(context.folders.data / "LOHNMONT.DBF"), folder / name, error);
  owner.information("Abfrage",
                    "Die Datei " + name + (copied ? " wurde geschrieben." : " konnte nicht geschrieben werden."));
}

void GENLOHNTABELLE(Prompter& owner, Context& context, const std::vector<std::string>& periodValues, Progress& progress,
                    const std::function<void(const std::string&)>& log) {
  // Cleared even when there are no period values, so a cancel from an earlier run does not linger.
  context.cancel = false;
  if (periodValues.empty()) return;
  const WageTableRebuild result = rebuildWageTable(owner, context, periodValues, progress, false);
  // Only these two results are logged. The others return without an entry, and NoRows shows no box
  // either.
  if (result == WageTableRebuild::Cancelled) log("Abbruch durch Benutzer.");
  if (result == WageTableRebuild::Rebuilt) log("Eine neue Lohn-Material-Tabelle wurde generiert.");
}

}  // namespace common
