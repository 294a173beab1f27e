/*
 * Puts the catalogue back after a data-service run that did not reach its end. recoverCutOffImport
 * asks import_run_marker for a marker that no live run holds and, by what it names, either copies
 * a full import's safety copy over the data folder or renames the article-master run's set-aside
 * tables back. The marker goes last, and only when the repair succeeded, so a failed one is tried
 * again at the next start.
 */
#include "common/dataservice/import/import_recovery.h"

#include <system_error>

#include "common/catalog/reindex.h"
#include "common/dataservice/import/import_run_marker.h"
#include "common/files/xcopy.h"
#include "platform/file_lookup.h"

namespace common::dataservice {

namespace fs = std::filesystem;

namespace {

constexpr const char* kCaption = "QOR-Autoload";

bool putBackCopy(Prompter& owner, Context& context, const fs::path& copy, const platform::CopyHooks& hooks) {
  const fs::path& data = context.folders.data;
  fs::path source = copy;
  // ImportSafetyCopy records its folder with the closing slash, so one is added just for a marker
  // whose path lacks it.
  if (!source.string().ends_with('/')) source += "/";
  if (!platform::pathExists(copy) || !PX_XCOPY(owner, source, data, false, nullptr, hooks)) {
    owner.error("Fehler", "Die Datenbanken konnten nicht wiederhergestellt werden !\r\nIhre Daten liegen in " +
                              copy.string() + ".");
    return false;
  }
  // The safety copy holds tables and memo files but no index files, so the indexes have to be
  // rebuilt from the tables just put back.
  catalog::REINDEX(owner, context, false);
  std::error_code ignored;
  fs::remove_all(copy, ignored);
  owner.information(kCaption, "Der letzte Daten-Import wurde nicht beendet.\r\nDie Datenbanken wurden aus " +
                                  copy.string() + " wiederhergestellt.");
  return true;
}

bool putBackAside(Prompter& owner, const Context& context, const std::vector<std::string>& names) {
  bool all = true;
  for (const std::string& name : names) {
    const fs::path file = context.folders.data / name;
    // A name without a set-aside file counts as done: the run may have stopped before renaming it,
    // or an earlier repair brought it back. A failure does not end the loop, so the remaining
    // tables still return.
    if (platform::pathExists(setAsideName(file)) && !putBackSetAside(owner, file)) all = false;
  }
  if (all) {
    owner.information(kCaption, "Der letzte Aufbau des VUZE-Artikelstamms wurde nicht beendet.\r\n"
                                "Die Artikel-Datenbanken wurden wiederhergestellt.");
  }
  return all;
}

}  // namespace

fs::path setAsideName(const fs::path& file) { return fs::path(file).concat("X"); }

bool putBackSetAside(Prompter& owner, const fs::path& file) {
  std::error_code error;
  if (platform::renameFileNoReplace(setAsideName(file), file, error)) return true;
  owner.error("Fehler", "Die Datei " + file.string() + " konnte nicht wiederhergestellt werden !\r\nIhre Daten liegen in " +
                            setAsideName(file).string() + ".");
  return false;
}

bool recoverCutOffImport(Prompter& owner, Context& context, const platform::CopyHooks& hooks) {
  bool unreadable = false;
  const std::optional<ImportRunRecord> record = leftImportRun(context.folders.data, unreadable);
  if (!record) return false;
  // An unreadable marker comes with an empty record, so it is tested first: nothing is put back,
  // no box appears and the marker is simply erased.
  const bool putBack = unreadable || (!record->copyFolder.empty() ? putBackCopy(owner, context, record->copyFolder, hooks)
                                                                   : putBackAside(owner, context, record->setAside));
  if (putBack) eraseLeftImportRun(context.folders.data);
  return true;
}

}  // namespace common::dataservice
