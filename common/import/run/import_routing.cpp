/*
 * Routes the files chosen in the import dialog to their readers and carries the dialog through the
 * whole run. PSHOK locks the controls, lets a Run object take the list in order, then reports the
 * outcome, starts the re-index and sets the dialog up for the next choice. Run picks the reader
 * from the base name that routingName yields, the version the file test finds and the pressed
 * mode, and gathers the results in flags. The readers come in as an ImportEntries table, which
 * readerEntries fills with the real ones. The dialog state and the context's cancel flag are
 * shared with the host, so window events handled between files can end the run.
 */
#include "common/import/run/import_routing.h"

#include <ctime>

#include "common/catalog/index_run_marker.h"
#include "common/import/catalogue/eldanorm0196_import.h"
#include "common/import/catalogue/eldanorm2000_import.h"
#include "common/import/run/format_detection.h"
#include "common/import/prices/price_update.h"
#include "common/import/wholesaler/supplier_master.h"
#include "common/import/wholesaler/wholesaler_import.h"
#include "common/import/catalogue/zvehnorm0196_import.h"
#include "common/import/catalogue/zvehnorm2000_import.h"
#include "common/strings/text.h"
#include "common/tables/table_objects.h"
#include "platform/file_handle.h"
#include "platform/file_lookup.h"

namespace common::import {
namespace {

// The letter stands for the file family; 'D' has no case of its own and takes the default text.
std::string versionText(char error) {
  switch (error) {
    case 'Z':
      return "Die Version dieser ZVEHNORM-Datei ist nicht V2000 oder V01/96\r\n"
             "oder der Einlesevorgang wurde wegen einem Dateifehler abgebrochen.";
    case 'E':
      return "Die Version dieser ELDANORM-Datei ist nicht V2000 oder V01/96\r\n"
             "oder der Einlesevorgang wurde wegen einem Dateifehler abgebrochen.";
    default:
      return "Die Version dieser DATANORM-Datei ist nicht V4 / V5\r\n"
             "oder der Einlesevorgang wurde wegen einem Dateifehler abgebrochen.";
  }
}

std::string timeStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // The format gives 19 characters (dd.mm.yyyy hh:mm:ss) plus the terminator, so 32 bytes are
  // enough.
  char text[32];
  std::strftime(text, sizeof text, "%d.%m.%Y %H:%M:%S", &local);
  return text;
}

// The index files of a name in the data folder, with the extension of the table driver.
std::string indexPattern(const Context& context, const char* name) {
  // Every driver but Ntx gets .CDX; under Ntx, IREFIN becomes IREFIN.NTX.
  return std::string(name) + (context.tables.defaultDriver == dbf::Driver::Ntx ? ".NTX" : ".CDX");
}

// State of one press of the start button. It keeps references to the host, the dialog state and
// the entries, so all of them must outlive it; the flags are never reset, so a new run needs a new
// object.
class Run {
 public:
  Run(DialogImportHost& host, const ImportEntries& entries)
      : m_host(host), m_context(host.context()), m_state(host.state()), m_entries(entries) {}

  // One reader or import call: once one fails, the run has failed. Its result.
  bool call(const std::function<bool()>& entry) {
    // Set before the marker is tried: a file whose marker fails still counts as handed over, and
    // the run fails through m_success instead.
    m_fileRead = true;
    if (!markIndexesBehind()) {
      m_success = false;
      m_called = true;
      return false;
    }
    const bool read = entry();
    // The first result replaces the initial false, later ones can only lower it: true, false, true
    // ends as false.
    m_success = (m_called ? m_success : true) && read;
    m_called = true;
    return read;
  }
  bool call(const std::function<bool(const std::filesystem::path&)>& entry, const std::filesystem::path& path) {
    return call([&] { return entry(path); });
  }
  // A catalogue reader, which appends without the regular index files.
  bool callCatalogue(const std::function<bool(const std::filesystem::path&)>& entry, const std::filesystem::path& path) {
    // Must be set before call(), because markIndexesBehind() asks reindexFollows(): in mode 107
    // only this flag makes a catalogue read get its marker and its re-index.
    m_catalogueRead = true;
    return call(entry, path);
  }

  // A file the test refused has had its box; one of a version the mode does not read gets this one.
  void versionError(char error, int result) {
    if (result != kRefused) m_context.prompter().error("Fehler", "Warnung ! Datei-Fehler !\r\n" + versionText(error));
    m_host.SCHREIBPROT(versionText(error));
  }

  // Whether the file was handed to a reader or import (and the reader's result is in the success flag).
  bool routed(const std::string& name, const std::filesystem::path& path) {
    // Cleared for each file; only call() sets it again, so a cancelled test, a version error or a
    // name no branch knows leaves it false and the whole run counts as incomplete.
    m_fileRead = false;
    route(name, path);
    return m_fileRead;
  }

  void route(const std::string& name, const std::filesystem::path& path) {
    Prompter& prompter = m_context.prompter();
    const int mode = m_state.mode();
    if (name == "ZVEHNORM") {
      const int result = TESTZNORM(m_context, m_host, path);
      // A cancelled test ends here without a version message or a log line.
      if (result == kCancelled) return;
      if (result == kFirstVersion) {
        callCatalogue(m_entries.K_RIRE2000, path);
      } else if (result == kSecondVersion) {
        // The second entry runs only after a successful read with box 109 ticked. Its result joins
        // the run's success as well, so its failure fails the run.
        if (callCatalogue(m_entries.K_RIRE0196, path) && m_state.ticked(109)) call(m_entries._DBSCHREIBELDANORMGH);
      } else {
        versionError('Z', result);
      }
      return;
    }
    if (name == "ELDANORM") {
      const int result = TESTENORM(m_context, m_host, path);
      if (result == kCancelled) return;
      const bool known = result == kFirstVersion || result == kSecondVersion;
      // Here the mode chooses the entry: 105 and 106 append to the catalogue, 108 and 107 use the
      // same entries as DATANORM. With no mode pressed, even a known version ends in the version
      // error.
      if (known && (mode == 105 || mode == 106)) {
        callCatalogue(result == kFirstVersion ? m_entries.K_ELDA2000 : m_entries.K_ELDA0196, path);
      } else if (known && mode == 108) {
        call(m_entries.GH_IMPORT, path);
      } else if (known && mode == 107) {
        call(m_entries.PREIS, path);
      } else {
        versionError('E', result);
      }
      return;
    }
    if (name == "DATANORM" || name == "DATASETS" || name == "DATPREIS") {
      const int result = TESTDNORM(m_context, m_host, path);
      if (result == kCancelled) return;
      const bool known = result == kFirstVersion || result == kSecondVersion;
      // Modes 105 and 106 only get a hint for this version; no reader is called, so the file
      // counts as not read.
      if (result == kFirstVersion && mode == 105) {
        prompter.information("Hinweis", "Das Importieren von Stamm-Leistungen ist über DATANORM nicht möglich.");
      } else if (result == kFirstVersion && mode == 106) {
        prompter.information("Hinweis",
                             "Das Importieren von VUZE-GH-Verknüpfungen ist über DATANORM nicht möglich, da hier "
                             "keine Referenzprüfung erfolgen kann.");
      } else if (known && mode == 107) {
        call(m_entries.PREIS, path);
      } else if (known && mode == 108) {
        call(m_entries.GH_IMPORT, path);
      } else {
        versionError('D', result);
      }
    }
  }

  // Steps 1 to 7; false when the log failed and the run ended at once.
  bool files() {
    const std::size_t count = m_state.files.size();
    // Without files no log is created and no entry called, so succeeded() is false and PSHOK
    // reports the failure text.
    if (count == 0) return true;
    if (!m_host.createLog(m_context.folders.temp / "NORM_EIN.TXT")) {
      DATABASECLOSE(m_context.tables);
      return false;
    }
    if (!m_host.writeLog("Protokoll Daten einlesen " + timeStamp()) || !m_host.writeLog("")) return abandon();
    for (std::size_t i = 0; i < count; ++i) {
      m_state.fileLine = static_cast<int>(i);
      const ChosenFile line = m_state.files[i];
      const std::string name = routingName(line.shown);
      m_state.info = name;
      // Blanks the previous file's record total before the next file is shown.
      m_state.figures[149].clear();
      m_host.refresh();
      if (!m_host.writeLog(line.shown) || !m_host.writeLog("")) return abandon();
      m_host.processEvents();
      std::error_code error;
      // The error_code overload does not throw; a path that cannot be examined is treated like a
      // missing one.
      if (!std::filesystem::exists(line.path, error)) {
        const std::string message = "Die Datei " + right(line.shown, 12) + " konnte nicht gefunden werden";
        m_context.prompter().warning("Warnung ! Datei-Fehler !", message);
        m_host.SCHREIBPROT(message);
        m_everyFileRead = false;
        // A missing file does not stop the run: the next one is still read, but the outcome stays
        // incomplete.
        continue;
      }
      // Tested after processEvents(), during which Cancel may have set the flag; the break still
      // passes the table close below.
      if (m_context.cancel) break;
      if (!routed(name, line.path)) m_everyFileRead = false;
    }
    DATABASECLOSE(m_context.tables);
    return true;
  }

  // Every listed file read to its end, none skipped, refused or cancelled.
  bool succeeded() const { return m_called && m_success && m_everyFileRead && !m_context.cancel; }
  bool catalogueRead() const { return m_catalogueRead; }
  // Whether a re-index follows the run: after every entry but a price update.
  bool reindexFollows() const { return m_state.mode() != 107 || m_catalogueRead; }
  void reindexed() { m_marker.reindexed(); }

 private:
  // Entries followed by the re-index write without the standard index files: until it has finished, the
  // marker tells a later start-up that the indexes are behind. False (after the box) when it cannot be made.
  bool markIndexesBehind() {
    // One marker serves the whole run, so it is made before the first entry that needs it and not
    // again.
    if (!reindexFollows() || m_marker.begun()) return true;
    // Later files fail without repeating the box and the log line.
    if (m_markerFailed) return false;
    int error = 0;
    if (m_marker.begin(m_context.folders.data, error)) return true;
    m_markerFailed = true;
    const std::string message = (m_context.folders.data / catalog::kIndexRunMarker).string() +
                                "\r\nkonnte nicht erzeugt werden: " + platform::systemErrorText(error);
    m_context.prompter().error("Fehler", message);
    m_host.SCHREIBPROT(message);
    return false;
  }

  // For a log that was created but can no longer be written: closes tables and log, and its false
  // is handed straight back by files().
  bool abandon() {
    DATABASECLOSE(m_context.tables);
    m_host.closeLog();
    return false;
  }

  DialogImportHost& m_host;
  Context& m_context;
  ImportDialogState& m_state;
  const ImportEntries& m_entries;
  bool m_called = false;
  // Has meaning only once m_called is true.
  bool m_success = false;
  bool m_catalogueRead = false;
  bool m_fileRead = false;
  // Starts true and is only ever cleared, so one skipped file decides it for the run.
  bool m_everyFileRead = true;
  catalog::IndexRunMarker m_marker;
  bool m_markerFailed = false;
};

}  // namespace

// Cuts at the last dot, then after the last slash of either kind, and upper-cases:
// C:\daten\datanorm.001 gives DATANORM. A path without a dot gives "!", which matches no branch of
// route().
std::string routingName(std::string_view path) {
  const std::size_t dot = path.rfind('.');
  if (dot == std::string_view::npos) return "!";
  const std::string_view base = path.substr(0, dot);
  const std::size_t slash = base.find_last_of("/\\");
  return upper(slash == std::string_view::npos ? alltrim(base) : std::string(base.substr(slash + 1)));
}

// The lambdas hold references, so context and host must outlive the returned entries.
ImportEntries readerEntries(Context& context, ImportHost& host) {
  ImportEntries entries;
  entries.K_RIRE2000 = [&context, &host](const std::filesystem::path& file) { return K_RIRE2000(context, host, file); };
  entries.K_RIRE0196 = [&context, &host](const std::filesystem::path& file) { return K_RIRE0196(context, host, file); };
  entries.K_ELDA2000 = [&context, &host](const std::filesystem::path& file) { return K_ELDA2000(context, host, file); };
  entries.K_ELDA0196 = [&context, &host](const std::filesystem::path& file) { return K_ELDA0196(context, host, file); };
  entries.PREIS = [&context, &host](const std::filesystem::path& file) { return PREIS(context, host, file); };
  entries.GH_IMPORT = [&context, &host](const std::filesystem::path& file) { return GH_IMPORT(context, host, file); };
  entries._DBSCHREIBELDANORMGH = [&context, &host] { return _DBSCHREIBELDANORMGH(context, host); };
  return entries;
}

bool PSHOK(DialogImportHost& host, const ImportEntries& entries, const RunWindow& window) {
  Context& context = host.context();
  ImportDialogState& state = host.state();
  // A flag left over from an earlier run would stop this one at its first existing file.
  context.cancel = false;
  for (int control : {114, 120, 113, 121, 122, 103, 102, 117, 119, 111, 118, 109, 105, 106, 107, 108, 112}) {
    state.setEnabled(control, false);
  }
  state.setShown(158, false);
  state.setShown(159, false);
  for (int figure = 148; figure <= 151; ++figure) state.figures[figure].clear();
  host.refresh();

  Run run(host, entries);
  // Taken before the run because window.status may let the user choose new files; the log shown at
  // the end depends on whether this run wrote one.
  const bool logged = !state.files.empty();
  if (!run.files()) {
    host.refresh();
    return false;
  }
  const bool succeeded = run.succeeded();
  const int mode = state.mode();
  std::error_code error;
  if (succeeded && mode != 107) {
    for (const char* name : {"INREFNUM", "INMATNUM"}) {
      platform::eraseMatching(context.folders.data, indexPattern(context, name), error);
    }
  }
  const std::string outcome =
      succeeded ? "Dateien wurden eingelesen" : "Dateien wurden nicht oder unvollständig eingelesen";
  context.prompter().information(succeeded ? "FERTIG" : "FEHLER, Abbruch", outcome);
  if (logged) {
    // Kind 2 keeps the closing line out of the error count in field 151, even when it reports a
    // failure.
    host.SCHREIBPROT(outcome, 2);
    host.closeLog();
  }
  // Must come before state.release(), since reindexFollows() reads the pressed mode: released, it
  // would be 0 and a pure price update would be re-indexed too. It does not ask for success, as a
  // broken-off import may already have written. When the re-index is not offered or returns false,
  // reindexed() is not called.
  if (run.reindexFollows() && window.reindex && window.reindex()) run.reindexed();
  PRUEFDBOFFEN(context.prompter(), context.tables);
  for (const char* name : {"IREFIN", "INALTER", "INART"}) {
    platform::eraseMatching(context.folders.data, indexPattern(context, name), error);
  }
  // No mode stays pressed, except the positions mode STATUS presses for the files it has the user choose
  // into a still empty catalogue: those are read in the mode the dialog shows.
  state.release();
  if (window.status) window.status();
  // Only part of the controls locked at the start is enabled here; 102, 103, 109, 111 to 114 and
  // 120 are left as they are.
  for (int control : {116, 121, 122, 117, 119, 118}) state.setEnabled(control, true);
  for (int control = 105; control <= 108; ++control) state.setEnabled(control, true);
  // When the status step has pressed a mode, its instruction text and arrows stay.
  if (state.mode() == 0) {
    state.ANWEISUNG(2);
    state.setShown(155, true);
  }
  host.refresh();
  if (logged && window.showLog) window.showLog();
  return succeeded;
}

}  // namespace common::import
