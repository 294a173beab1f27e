/*
 * Drives the two imports of downloaded pages into the catalogue. PSHQOR rebuilds everything under
 * a safety copy; PSHGHIMPORT adds supplier articles to the existing tables without one. Both go
 * through a ServiceImportRun, which must read the mapping, prepare the tables and make the
 * writers, in that order, before it loads pages, and close the tables afterwards. Trouble on the
 * way is gathered in context.cancel and the run's incomplete state. These decide at the end
 * whether a full import's result stays or the copy goes back.
 */
#include "common/dataservice/import/service_import.h"

#include <memory>

#include "common/catalog/dat_create.h"
#include "common/catalog/reindex.h"
#include "common/dataservice/connect/bill_check.h"
#include "common/dataservice/connect/connect_window_logic.h"
#include "common/dataservice/pages/field_mapping.h"
#include "common/dataservice/import/import_backup.h"
#include "common/dataservice/import/import_closing.h"
#include "common/dataservice/import/import_safety_copy.h"
#include "common/dataservice/import/import_tables.h"
#include "common/dataservice/writers/import_writers.h"
#include "common/dataservice/pages/page_reader.h"
#include "common/dataservice/connect/project_generators.h"
#include "common/dataservice/connect/service_tables.h"
#include "common/dataservice/import/supplier_articles.h"
#include "common/dataservice/import/supplier_codes.h"
#include "common/domain/wage_parameter_table.h"
#include "common/domain/wage_table_generator.h"
#include "common/files/record_io.h"
#include "common/files/run_log.h"
#include "common/settings/ini_file.h"
#include "common/settings/registry.h"
#include "common/strings/date_conversion.h"
#include "common/tables/table_objects.h"
#include "platform/file_lookup.h"

namespace common::dataservice {
namespace {

namespace fs = std::filesystem;

constexpr const char* kAborted = "Der Vorgang wurde abgebrochen, bzw. unvollständig ausgeführt.";
// The supplier code the writers start with; the trailing blank belongs to it. supplierPhase
// replaces it with the code of the supplier in turn.
constexpr const char* kPublisher = "DXL ";
constexpr std::string_view kWorkTables[] = {"METASTAMM", "VUZE_Z", "METABAUZ", "METAREF"};

// Callbacks of the desk may be left empty, and calling an empty std::function would throw. The
// arguments are evaluated even when f is empty, so a function call passed as an argument still
// does its work.
template <typename F, typename... Args>
void call(const F& f, Args&&... args) {
  if (f) f(std::forward<Args>(args)...);
}

bool hasPackage(const ConverterLists& lists, char code) { return lists.package.find(code) != std::string::npos; }

// One import run over the tables of the data folder: the steps both imports share.
class ServiceImportRun {
 public:
  // options, desk, lists and context are kept by reference and must outlive the run. The page desk
  // is a copy whose readPage is replaced, so that page reading comes back into this object. The
  // lambda holds this, so a run must not be copied or moved once it is built.
  ServiceImportRun(Prompter& owner, Context& context, ConverterLists& lists, const ServiceImportOptions& options,
                   const ServiceImportDesk& desk, fs::path log)
      : m_owner(owner), m_context(context), m_lists(lists), m_options(options), m_desk(desk), m_log(std::move(log)),
        m_writer(owner, context.cancel) {
    m_pageDesk = desk.page;
    m_pageDesk.readPage = [this](const fs::path& page) { readPage(page); };
  }

  // The one clock of the run. Log stamps, the copy folder's name and the data version all go
  // through it, so a desk with its own now fixes them all.
  std::chrono::system_clock::time_point now() const {
    return m_desk.page.now ? m_desk.page.now() : std::chrono::system_clock::now();
  }
  std::string stamp() const { return localStamp(now(), "%d.%m.%Y %H:%M:%S"); }
  Date today() const { return Date::fromCompact(localStamp(now(), "%Y%m%d")); }

  bool appendLog(const std::string& text) { return appendToLog(m_owner, m_log, text); }
  // Differs from appendLog in its last flag, which starts the file anew. It has to be the run's
  // first write, since a later one would drop the lines logged before it.
  bool writeLogAnew(const std::string& text) {
    return WRITE_STREAM(m_owner, platform::fromUtf8(text, platform::CodePage::Windows1252), m_log, false, true);
  }

  // The tables prepared (erased and emptied in a full import). False when that failed.
  bool prepare(bool fullImport, ImportSafetyCopy* copy) {
    TablePreparation preparation;
    preparation.fullImport = fullImport;
    preparation.pumpEvents = m_desk.page.pumpEvents;
    if (copy) {
      // Passed as a callback and not done here because the copy may be made only once all tables
      // are known to be open. The captured references are good for the length of this call, which
      // is as long as preparation lives.
      preparation.beforeErasing = [&] { return copy->make(m_context.folders.data, now(), m_desk.copyHooks); };
      preparation.failureText = "Die Sicherungskopie der Datenbanken konnte nicht angelegt werden.\r\n";
    }
    m_tables = OPENGLOBALDB(m_owner, m_context, m_log, preparation);
    return !m_tables.empty();
  }

  // OPENSTRUC; for a run that empties the tables also the refusal of a mapping that would refill one of them
  // with keys only. False when the run must not go on (nothing has been changed by it).
  bool readMapping(bool emptiesTables) {
    // Fills m_mapping, which makeWriters later points the writers to. It opens no import table, so
    // a refusal here costs nothing.
    if (!OPENSTRUC(m_owner, m_context, m_options.longNumbers, m_mapping)) return false;
    if (!emptiesTables) return true;
    const std::vector<std::string> missing = tablesWithoutFieldRows(m_mapping);
    if (missing.empty()) return true;
    std::string tables;
    // Joins the names with a comma between them: two tables A and B give "A, B", a single one
    // stands alone.
    for (const std::string& table : missing) tables += (tables.empty() ? "" : ", ") + table;
    const std::string text = "Die Verknüpfungstabelle " +
                             mappingTablePath(m_context, m_options.longNumbers).filename().string() +
                             " enthält keine Feld-Verknüpfungen für " + tables +
                             ".\r\nDer Import wird nicht ausgeführt, die Datenbanken bleiben unverändert.";
    appendLog(text + "\r\n");
    m_owner.information("QOR-Autoload", text);
    return false;
  }

  // The writers over the tables prepare opened, with the mapping read.
  void makeWriters() {
    // Needs prepare and readMapping behind it: the tables are taken from the globals as they are
    // now, and the writers get the address of m_mapping, not its contents. The options are filled
    // before ImportWriters is built from them.
    m_writer.tables = importTablesOf(m_context.tables);
    m_writer.mapping = &m_mapping;
    m_writer.options.chapter99 = m_options.chapter99;
    m_writer.options.billOfMaterialOnly = m_options.billOfMaterialOnly;
    m_writer.options.edition = m_options.edition;
    m_writer.options.supplierCode = kPublisher;
    m_writer.options.wageRows = HOLELOHNMONT(m_owner, m_context);
    m_writer.counters.show = m_desk.showCounter;
    m_writer.downloadFolder = m_context.folders.download;
    m_writer.log = [this](const std::string& line) { appendLog(line); };
    m_writers = std::make_unique<ImportWriters>(m_writer);
    m_pageWriters = m_writers->pageWriters();
  }

  // DATEISELECT and LOADDATA of one row (and supplier); false when the page file is missing.
  bool loadPage(std::size_t row, std::size_t supplier = 0) {
    // row and supplier count from 1; supplier 0 means a main page. DATEISELECT sets up m_state for
    // the row, and LOADDATA then works from that state.
    call(m_desk.page.pumpEvents);
    DATEISELECT(m_context, m_state, m_pageDesk, row, supplier);
    call(m_desk.page.pumpEvents);
    return LOADDATA(m_owner, m_context, m_lists, m_state, m_pageDesk, m_log);
  }

  // Per chosen supplier: its code, its page and its articles.
  void supplierPhase(const std::vector<bool>& selection) {
    // j counts from 1 while both lists are indexed from 0, hence j - 1. The second limit guards
    // against a supplier list that has grown since the selection was taken.
    for (std::size_t j = 1; j <= m_lists.suppliers.size() && j <= selection.size(); ++j) {
      if (!selection[j - 1]) continue;
      // The code of the supplier before goes in and the new one replaces it. The first chosen
      // supplier therefore starts from kPublisher, the second from the first one's code.
      m_writer.options.supplierCode =
          GHKZGENERIEREN(m_owner, m_context, m_lists.suppliers[j - 1].name, m_writer.options.supplierCode);
      if (m_context.cancel) break;
      // Supplier pages belong to the last row of the file list, the one readPages leaves out of
      // its main rows.
      if (!loadPage(m_lists.files.size(), j)) {
        // A supplier without a page must not stop the others, so the flag is cleared and the next
        // one gets its turn.
        m_context.cancel = false;
        continue;
      }
      // A page cut short ends the phase before the articles of this supplier are written.
      if (m_incomplete) break;
      if (!m_context.cancel) _DBSCHREIBELDANORMGH(m_writer);
    }
  }

  // Step 24: each open table of the list packed.
  void packTables() {
    // m_tables is empty after a failed preparation, so nothing is packed then. Tables must still
    // be open here, hence before closeTables. A table that cannot be packed is reported but does
    // not make the run incomplete.
    for (const ImportTableRow& row : m_tables) {
      TableObject& table = m_context.tables.*row.table->global;
      if (!SERVER_OK(table) || table->pack()) continue;
      m_owner.information("Packen",
                          "Der Inhalt der Datenbank " + std::string(row.table->file) + " konnte nicht gepackt werden.");
    }
  }

  // Step 25: the tables closed; one that does not close leaves the run incomplete.
  void closeTables() {
    // The totals need the open tables, so they are read before the first one closes.
    showTotals(READLASTREC(m_owner, m_context));
    // Goes through kImportTables and not m_tables: after a failed preparation that list is empty
    // although some tables may have stayed open.
    for (const ImportTable& table : kImportTables) {
      // Setting the flag makes PSHQOR take the incomplete path, so the safety copy goes back even
      // when the pages themselves were read without trouble.
      if (!CLOSE_SERVER(m_owner, m_context.tables.*table.global)) m_context.cancel = true;
    }
    DATABASECLOSE(m_context.tables);
    m_tables.clear();
    PRUEFDBOFFEN(m_owner, m_context.tables);
    m_state.turn = false;
  }

  void showTotals(const std::vector<TotalUpdate>& totals) { call(m_desk.showTotals, totals); }
  void endAborted() {
    appendLog(kAborted);
    m_owner.information("QOR-Autoload", kAborted);
  }

  // Set by the caller after construction and read in readPage for freshTables. prepare has a
  // parameter of the same name that hides it there, so the two have to be given separately and
  // must agree.
  bool fullImport = false;
  // A page of the run ended before its announced objects: the run is incomplete.
  bool incomplete() const { return m_incomplete; }

 private:
  void readPage(const fs::path& page) {
    PageReadOptions options;
    // m_state holds the row being loaded, so this must run while loadPage is at work on it.
    options.row = m_state.row;
    options.freshTables = fullImport;
    // Main pages carry supplier 0, which is passed on as 1; supplier pages keep their own number.
    options.supplier = m_state.supplier > 0 ? m_state.supplier : 1;
    options.compareHeader = m_options.compareHeader;
    options.clipboard = m_desk.clipboard;
    options.today = today();
    const PageReadResult result = JSON2ARRAYS_3(m_owner, m_context, m_lists, page, options, m_pageWriters);
    m_state.cutShort = result.cutShort;
    m_state.objects = result.objects;
    // Once set it stays set: a later page that is read to its end does not make the run complete
    // again.
    m_incomplete = m_incomplete || result.cutShort;
    if (!result.rows.empty()) call(m_desk.showRows, result.rows);
    showTotals(result.totals);
  }

  Prompter& m_owner;
  Context& m_context;
  ConverterLists& m_lists;
  const ServiceImportOptions& m_options;
  const ServiceImportDesk& m_desk;
  fs::path m_log;
  PageLoadDesk m_pageDesk;
  PageLoadState m_state;
  ImportTableList m_tables;
  FieldMapping m_mapping;
  WriterContext m_writer;
  std::unique_ptr<ImportWriters> m_writers;
  PageWriters m_pageWriters;
  bool m_incomplete = false;
};

// Step 4: the article-master run's work tables and INT_*.CDX, after the question.
void offerWorkTableErasure(Prompter& owner, const Context& context) {
  const fs::path& folder = context.folders.data;
  std::vector<fs::path> files;
  for (std::string_view table : kWorkTables) {
    for (const fs::path& file : platform::listMatching(folder, std::string(table) + ".*")) files.push_back(file);
  }
  bool present = false;
  // The question depends on a .DBF being there. Leftovers with other extensions alone do not bring
  // it up and stay where they are.
  for (std::string_view table : kWorkTables) present = present || platform::fileExists(folder / (std::string(table) + ".DBF"));
  if (!present) return;
  if (!owner.question("VUZE-Artikelstamm",
                      "Es sind noch Dateien zur Generierung des VUZE-Artikelstamms vorhanden !\r\n\r\n"
                      "Diese vor dem neuen Import jetzt löschen ?")) {
    return;
  }
  // Added only after the Yes, and done before the import opens its tables, so the INT_ indexes of
  // the coming run do not exist yet.
  for (const fs::path& file : platform::listMatching(folder, "INT_*.CDX")) files.push_back(file);
  for (const fs::path& file : files) {
    std::error_code error;
    // The error is dropped on purpose of the flow: a file that stays does not hold up the import.
    platform::eraseFile(file, error);
  }
}

// supplierPhase is what remains after the supplier choice, so a cancelled choice drops the GH line
// from the text even if the option was ticked.
std::string confirmationText(const Context& context, const ServiceImportOptions& options, bool supplierPhase) {
  std::string text = "Sie haben folgende Parameter für den Import-Vorgang gewählt:\r\nDaten im Ordner:\r\n" +
                     context.folders.data.string() + "\r\nneu generieren.\r\n";
  text += std::string("Backup der aktuellen Datenbasis des QOR-Viewers ") + (options.backup ? "" : "* NICHT * ") +
          "anlegen.\r\n";
  text += "Alle Datenbank-Tabellen des QOR-Viewers werden gelöscht und neu aufgebaut.\r\n\r\n";
  text += "Importieren der QOR-Leistungspositionen.\r\n";
  if (options.chapter99) text += "Leistungen Kapitel 99 ebenfalls importieren.\r\n";
  if (options.correctBills) text += "Stücklisten korrigieren.\r\n";
  if (supplierPhase) text += "Importieren der GH-Verknüpfungen.\r\n";
  return text + "\r\njetzt ausführen ?";
}

// Step 14: VORLAUF.DBF emptied; a failure goes to the log.
void emptyHeaderTable(Prompter& owner, Context& context, ServiceImportRun& run) {
  // VORLAUF.DBF is not among the import tables, so it is opened and closed here on its own. If it
  // does not open, the import goes on without emptying it. The safety copy made in prepare already
  // contains its old contents.
  TableObject header = OPEN_SERVER(owner, context, context.folders.data / "VORLAUF.DBF", false);
  if (!SERVER_OK(header)) return;
  if (!header->zap()) {
    run.appendLog("Der Inhalt der Datenbank\r\n" + (context.folders.data / "VORLAUF.DBF").string() +
                  "\r\nkonnte nicht gelöscht werden.\r\n");
  }
  CLOSE_SERVER(owner, header);
}

// Step 20: GHKZ.DBF back to its built-in row.
void resetSupplierCodes(Prompter& owner, Context& context) {
  TableObject codes = OPEN_SERVER(owner, context, context.folders.data / "GHKZ.DBF", false);
  if (!SERVER_OK(codes)) return;
  // The blank record must exist before the built-in values can be put into it. The && skips
  // appendBlank when the emptying failed, and either failure ends in the same message.
  if (codes->zap() && codes->appendBlank()) {
    catalog::putBuiltInSupplier(*codes);
  } else {
    tellWriteFailure(owner, *codes);
  }
  CLOSE_SERVER(owner, codes);
}

// Steps 18 to 21: the main rows' pages, the supplier codes reset and the supplier phase. A stop answered Yes or
// a page cut short leaves the cancel flag set.
void readPages(Prompter& owner, Context& context, ConverterLists& lists, const ServiceImportDesk& desk,
               ServiceImportRun& run, bool supplierPhase, const std::vector<bool>& selection) {
  // The last row stands for the supplier pages. With 8 files the loop runs over rows 1 to 7; the
  // test for an empty list keeps the unsigned size from wrapping below 0.
  const std::size_t mainRows = lists.files.empty() ? 0 : lists.files.size() - 1;
  for (std::size_t row = 1; row <= mainRows; ++row) {
    if (context.cancel && owner.question("Abbruch der Konvertierung",
                                         "Es wurde ein manueller Abbruch eingeleitet !\r\n\r\n"
                                         "Soll hier wirklich abgebrochen werden ?")) {
      break;
    }
    call(desk.page.pumpEvents);
    if (!lists.files[row - 1].zugriff) continue;
    // The result is not needed: a missing page does not end the loop by itself, while a page cut
    // short is caught by incomplete below.
    run.loadPage(row);
    if (run.incomplete()) break;
  }
  // The state is saved before HOLEGHNAME and written back after it, so whatever that call does to
  // the flag cannot hide a stop or a cut page.
  const bool cancelled = context.cancel || run.incomplete();
  HOLEGHNAME(owner, context, lists, "GV", true);
  context.cancel = cancelled;
  // Happens after the main pages and before supplierPhase, so the codes generated for the chosen
  // suppliers start from the built-in row.
  resetSupplierCodes(owner, context);
  if (!context.cancel && supplierPhase) {
    call(desk.page.showStatus, "Phase 1, GH-Decodierung");
    run.supplierPhase(selection);
  }
  // supplierPhase notes a cut page only in the run's own state; this carries it into the flag that
  // PSHQOR tests.
  if (run.incomplete()) context.cancel = true;
}

// Step 28.5.
void stampDataVersion(Context& context, const ServiceImportDesk& desk, ServiceImportRun& run) {
  const std::string version = DATE2SLASHDATE(run.today());
  context.settings.DUpdate = version;
  INIFILE file((context.folders.data / "DVERSION.DAT").string());
  // The version goes into an existing DVERSION.DAT only; without that file, the settings and the
  // registry alone carry it.
  if (file.exists()) file.WRITESTRING("DATEN", "UPDATE", version);
  const std::string conversion = localStamp(run.now(), "%d.%m.%Y %H:%M");
  call(desk.showLastConversion, conversion);
  SAVEREG_EINZELWERT(context, "HKCU", "", "DUpdate", version);
  SAVEREG_EINZELWERT(context, "HKCU", "", "DTUpdate", conversion);
}

// Steps 28.2 to 28.4: the checks and the closing steps that write the tables. False when one of those failed
// (it has told why); the steps after it are skipped.
bool writeClosingTables(Prompter& owner, Context& context, const ConverterLists& lists,
                        const ServiceImportOptions& options, const ServiceImportDesk& desk, ServiceImportRun& run,
                        const fs::path& log, bool supplierPhase) {
  if (hasPackage(lists, '4')) {
    BillCheckOptions check;
    check.correct = options.correctBills;
    // An empty result means there is no error count to report, so the log gets no line; the
    // closing steps go on either way.
    if (const std::optional<long> errors = checkImportedBillOfMaterial(owner, context, check)) {
      run.appendLog("\r\nStücklistenprüfung beendet: " + std::to_string(*errors) + " Fehler.\r\n");
    }
  }
  // PRUEFGRUPPEN runs only when COPYVORTEXT succeeded. Returning false here leads PSHQOR to put
  // the safety copy back.
  if (!COPYVORTEXT(owner, context, desk.page.beep) || !PRUEFGRUPPEN(owner, context)) return false;
  SCHREIBPROTOKOLL(context, log, "", "\r\nDie Gruppen wurden geprüft und ggf. ergänzt. " + run.stamp() + "\r\n", false,
                   [&owner](const fs::path& file, const std::string& text) { return appendToLog(owner, file, text); });
  return VORLAUFSATZ(owner, context, log, supplierPhase, {lists.package, options.edition, run.today()});
}

// Step 28. The safety copy is finished only once the closing steps have written the tables, so a failed one
// leaves it to be put back: false then, and neither the stamp nor the generators follow.
bool closingPhase(Prompter& owner, Context& context, const ConverterLists& lists, const ServiceImportOptions& options,
                  const ServiceImportDesk& desk, ServiceImportRun& run, const fs::path& log, bool supplierPhase,
                  ImportSafetyCopy& copy) {
  call(desk.wait, "QOR-Prüfung\r\nbitte warten.");
  call(desk.page.pumpEvents);
  const bool written = writeClosingTables(owner, context, lists, options, desk, run, log, supplierPhase);
  if (written) {
    // From here on the import stands: the copy is gone, so nothing later can bring the old tables
    // back. That is why all the table-writing steps come before it and the stamp, which announces
    // the new data, comes after.
    copy.finish(owner, false, desk.copyHooks);
    stampDataVersion(context, desk, run);
    // Each generator looks at the flag again, so a stop in one skips those that follow. The return
    // value stays true then, and the imported tables are kept.
    if (!context.cancel) GEN_PROJEKTE(owner, log);
    if (!context.cancel && hasPackage(lists, '4')) GEN_EXTPROJEKTE(owner, log);
    if (!context.cancel) {
      const std::vector<std::string> values = desk.wageValues ? desk.wageValues() : std::vector<std::string>{};
      GENLOHNTABELLE(owner, context, values, context.progress(),
                     [&run](const std::string& line) { run.appendLog("\r\n" + line + "\r\n"); });
    }
  }
  call(desk.wait, "");
  return written;
}

// Ends a run early: buttons back, the run flag cleared.
void release(ConverterLists& lists, const ServiceImportDesk& desk) {
  call(desk.page.setButtons, true);
  lists.running = false;
}

}  // namespace

// Runs the full import on the calling thread, refusing to start while another is running. Up to
// the confirmation the catalogue tables are untouched and the user can leave. After that, success
// and failure share one ending: pack, close, then either the closing steps or the copy put back.
// New early exits after running is set must call release, or the buttons stay locked and no
// further import starts.
void PSHQOR(Prompter& owner, Context& context, ConverterLists& lists, const ServiceImportOptions& options,
            const ServiceImportDesk& desk) {
  if (lists.running) return;
  call(desk.showLastChange, GETREG_EINZELWERT(context, "HKCU", kDownloaderKey, "LastChange"));
  context.cancel = false;
  bool supplierPhase = false;
  // The chooser works directly on lists.suppliers; this copy restores the ticks when the user
  // cancels there or at the confirmation.
  const std::vector<SupplierListEntry> saved = lists.suppliers;
  if (!lists.suppliers.empty() && options.supplierData) {
    supplierPhase = true;
    // A desk without a chooser counts as cancelled: the import goes on, just without the supplier
    // phase.
    const SupplierChoice choice = desk.chooseSuppliers ? desk.chooseSuppliers(lists.suppliers) : SupplierChoice::Cancelled;
    if (choice != SupplierChoice::Chosen) {
      supplierPhase = false;
      call(desk.untickSupplierBox);
      lists.suppliers = saved;
    }
  }
  std::vector<bool> selection;
  // The ticks are taken now because readPages hands lists to HOLEGHNAME before the supplier phase
  // needs them.
  for (const SupplierListEntry& supplier : lists.suppliers) selection.push_back(supplier.zugriff);
  offerWorkTableErasure(owner, context);
  if (!owner.question("Sicherheits-Abfrage", confirmationText(context, options, supplierPhase))) {
    lists.suppliers = saved;
    return;
  }
  lists.running = true;
  call(desk.page.setButtons, false);
  if (options.backup && desk.backupDesk) BACKUP(owner, *desk.backupDesk, context.folders.data);

  ServiceImportRun run(owner, context, lists, options, desk, context.folders.download / kImportLog);
  run.fullImport = true;
  // Without a log the import does not begin; no table has been opened yet, so giving back the list
  // and the buttons is enough.
  if (!run.writeLogAnew("Protokoll QOR-Viewer-Daten-Import " + run.stamp() + "\r\n\r\n")) {
    lists.suppliers = saved;
    release(lists, desk);
    return;
  }
  call(desk.wait, "QOR-Dekodierung\r\nbitte warten.");
  // Lives until the function ends, because prepare fills it and either closingPhase or the last
  // branch finishes it.
  ImportSafetyCopy copy;
  // The mapping is checked first, so a refusal comes before any table is opened or erased. A
  // failure only sets the flag, since the shared ending below still has to close tables that did
  // open.
  if (!run.readMapping(true) || !run.prepare(true, &copy)) {
    context.cancel = true;
  } else {
    run.makeWriters();
    run.showTotals(READLASTREC(owner, context));
    std::error_code error;
    if (platform::fileExists(context.folders.data / "History.DBF")) {
      // Done only after prepare has succeeded, when the safety copy with History.DBF in it already
      // exists.
      platform::eraseFile(platform::findPath(context.folders.data / "History.DBF"), error);
    }
    emptyHeaderTable(owner, context, run);
    run.appendLog("\r\nDaten-Import aus Download " + run.stamp() + "\r\n");
    readPages(owner, context, lists, desk, run, supplierPhase, selection);
  }
  call(desk.wait, "");
  run.packTables();
  run.closeTables();
  // HOLEZUGRIFFDB runs here whether or not the desk has a showRows callback, since it is evaluated
  // as an argument.
  if (!context.cancel) call(desk.showRows, HOLEZUGRIFFDB(owner, context, lists));
  const fs::path log = context.folders.download / kImportLog;
  // Tested after closeTables, which may itself set the flag. The || keeps closingPhase from
  // running on an incomplete catalogue.
  if (context.cancel || !closingPhase(owner, context, lists, options, desk, run, log, supplierPhase, copy)) {
    context.cancel = true;
    // Comes after closeTables because the copied files replace the table files. If the run failed
    // before a copy was made, such as on a missing table, finish finds none held and does nothing.
    copy.finish(owner, true, desk.copyHooks);
    run.endAborted();
  }
  call(desk.openLog, log);
  owner.information("QOR-Dekodierung", "QOR-Dekodierung beendet, lesen Sie die Protokolle.");
  release(lists, desk);
}

// Adds the articles of the chosen suppliers to the existing catalogue. Nothing is emptied and no
// safety copy is made, so after a stop the records written so far remain. fullImport keeps its
// false, which tells the page reader that the tables are not fresh.
void PSHGHIMPORT(Prompter& owner, Context& context, ConverterLists& lists, const ServiceImportOptions& options,
                 const ServiceImportDesk& desk) {
  // An empty file list must be refused, because supplierPhase uses its size as the row number of
  // the supplier pages, and rows count from 1.
  if (lists.running || lists.suppliers.empty() || lists.files.empty()) return;
  context.cancel = false;
  const std::vector<SupplierListEntry> saved = lists.suppliers;
  if (!desk.chooseSuppliers || desk.chooseSuppliers(lists.suppliers) != SupplierChoice::Chosen) {
    lists.suppliers = saved;
    return;
  }
  std::vector<bool> selection;
  for (const SupplierListEntry& supplier : lists.suppliers) selection.push_back(supplier.zugriff);
  lists.running = true;
  call(desk.page.setButtons, false);
  ServiceImportRun run(owner, context, lists, options, desk, context.folders.download / kSupplierImportLog);
  if (!run.writeLogAnew("Protokoll QOR-GH-Import " + run.stamp() + "\r\n\r\n")) {
    release(lists, desk);
    return;
  }
  call(desk.wait, "QOR-Dekodierung\r\nbitte warten.");
  // Both arguments differ from the full import: false skips the check for tables that would be
  // left with keys only, and nullptr means no copy is asked for.
  if (run.readMapping(false) && run.prepare(false, nullptr)) {
    run.makeWriters();
    run.supplierPhase(selection);
    if (run.incomplete()) context.cancel = true;
  } else {
    context.cancel = true;
  }
  call(desk.wait, "");
  run.closeTables();
  // Rebuilds the indexes of these three tables once they are closed. It also runs after a stop,
  // since records may have been added by then.
  for (const char* table : {"REFERENZ", "ELDANORM", "Z_DATEN"}) {
    catalog::REINDEX(owner, context, false, table, {}, {}, false);
  }
  if (context.cancel) run.endAborted();
  call(desk.openLog, context.folders.download / kSupplierImportLog);
  // Last step of the normal path: until then lists.running turns away a second start that comes in
  // through the pumped window events.
  release(lists, desk);
}

}  // namespace common::dataservice
