/*
 * Prepares, steers and closes the converter window through the registry key kDownloaderKey, the
 * shared Context and the files of the download folder. connectSetup comes first: it reads the
 * stored switches, puts the downloader's folder into context.folders.download and fills lists and
 * setup from the access page. While the window is open, optionBoxClicked writes single switches
 * back, and BUTTONSET computes control states from inputs that the caller has gathered.
 * closeConnect comes last and needs the folder that connectSetup saved in setup.oldDownload,
 * because the download folder in the context is shared state.
 */
#include "common/dataservice/connect/connect_window_logic.h"

#include <cstdlib>

#include "common/catalog/data_service_tables.h"
#include "common/dataservice/pages/field_mapping.h"
#include "common/dataservice/connect/service_tables.h"
#include "common/files/path_names.h"
#include "common/files/record_io.h"
#include "common/files/xcopy.h"
#include "common/settings/registry.h"
#include "common/strings/text.h"
#include "common/tables/table_fields.h"
#include "common/tables/table_objects.h"
#include "platform/file_copy.h"
#include "platform/file_lookup.h"

namespace common::dataservice {

const char* const kDownloaderKey = "Software\\SORBA\\QOR_ConnectC";

namespace {

namespace fs = std::filesystem;

// A plain pointer, so two neighbouring literals cannot be joined with it by +; the messages below
// wrap one operand in std::string first.
constexpr const char* kBreak = "\r\n";

// Blank default for a value in the GETREGISTRY list. The readers trim what comes back, so a value
// still holding only its blanks counts as empty.
std::string blanks(std::size_t size) { return std::string(size, ' '); }

// The first pair with exactly this name wins. The reference points into list, so list must outlive
// its use; an unknown name yields an empty text.
const std::string& valueOf(const ValueList& list, std::string_view name) {
  for (const auto& pair : list) {
    if (pair.first == name) return pair.second;
  }
  // Static, because the function returns a reference that must stay valid after the call.
  static const std::string none;
  return none;
}

void saveSwitch(Context& context, std::string_view name, bool on) {
  SAVEREG_EINZELWERT(context, "HKCU", kDownloaderKey, name, switchText(on));
}

// name matches "supplier_shortcut_" + middle + "_json.txt" without regard to case; middle of any length
// when length is 0, else of exactly length characters.
bool isSupplierPage(const std::string& name, std::size_t length) {
  static const std::string head = "SUPPLIER_SHORTCUT_";
  static const std::string tail = "_JSON.TXT";
  const std::string upperName = upper(name);
  // Requires at least one middle character: 18 for the head, 9 for the tail and 1 make 28. The
  // test also keeps the subtraction in the tail comparison from wrapping below zero on short
  // names.
  if (upperName.size() < head.size() + tail.size() + 1) return false;
  if (upperName.compare(0, head.size(), head) != 0) return false;
  if (upperName.compare(upperName.size() - tail.size(), tail.size(), tail) != 0) return false;
  // Example: "supplier_shortcut_abc_json.txt" has 30 characters, and 30 - 18 - 9 leaves 3, so it
  // passes with length 3 as well as with length 0.
  const std::size_t middle = len(name) - len(head) - len(tail);
  return length == 0 || middle == length;
}

bool hasFile(const fs::path& folder, const char* name) { return platform::fileExists(folder / name); }

}  // namespace

bool switchOn(std::string_view value) { return upper(value) == "TRUE"; }

const char* switchText(bool on) { return on ? "TRUE" : "FALSE"; }

fs::path defaultDownloadFolder() {
  const char* home = std::getenv("HOME");
  // An unset or empty HOME falls back to the current directory. The trailing slash is part of the
  // path, so the text stored as DL_Path ends with a separator.
  return fs::path(home && *home ? home : ".") / "RIRE/";
}

DownloaderSettings readDownloaderSettings(Context& context) {
  const ValueList list = GETREGISTRY(context, kDownloaderKey,
                                     {{"DL_Path", blanks(255)},
                                      {"Connect_PathFile", blanks(255)},
                                      {"ChkUpdate", blanks(10)},
                                      {"ChkBackup", blanks(10)},
                                      {"ChkQORAuto", blanks(10)},
                                      {"ChkAllData", blanks(10)},
                                      {"ChkLangeNum", blanks(10)},
                                      {"LastChange", blanks(25)}});
  DownloaderSettings settings;
  settings.downloadFolder = alltrim(valueOf(list, "DL_Path"));
  if (settings.downloadFolder.empty()) {
    SAVEREG_EINZELWERT(context, "HKCU", kDownloaderKey, "DL_Path", defaultDownloadFolder().string());
  }
  settings.program = alltrim(valueOf(list, "Connect_PathFile"));
  const std::string backup = alltrim(valueOf(list, "ChkBackup"));
  if (backup.empty()) saveSwitch(context, "ChkBackup", true);
  // Counterpart of closeConnect, which writes "FALSE": the switch stays on from this read until
  // the closing, unless a click on CHK3 changes it.
  saveSwitch(context, "ChkQORAuto", true);
  settings.update = switchOn(alltrim(valueOf(list, "ChkUpdate")));
  settings.backup = switchOn(backup);
  settings.allData = switchOn(alltrim(valueOf(list, "ChkAllData")));
  settings.longNumbers = switchOn(alltrim(valueOf(list, "ChkLangeNum")));
  settings.lastChange = alltrim(valueOf(list, "LastChange"));
  return settings;
}

PageFiles pageFilesIn(const fs::path& folder) {
  PageFiles pages;
  pages.descriptions = hasFile(folder, "service_item_description_json.txt") &&
                       hasFile(folder, "service_item_predescription_json.txt");
  pages.articles = hasFile(folder, "article_json.txt") && hasFile(folder, "article_plus_json.txt");
  std::error_code error;
  // An empty folder is listed as the current directory, which matches hasFile above: an empty path
  // joined with a name is a relative name.
  const fs::path found = platform::findPath(folder.empty() ? fs::path(".") : folder);
  // The error code form throws nothing: a missing or unreadable folder gives an end iterator, and
  // both supplier flags stay false. An error from is_regular_file does not end the loop, since
  // continue runs increment, which sets the code anew before the condition tests it.
  for (fs::directory_iterator it(found, error), end; !error && it != end; it.increment(error)) {
    if (!it->is_regular_file(error)) continue;
    const std::string name = it->path().filename().string();
    // The flags only ever turn on, so the order of the directory entries does not matter. A
    // three-character middle sets both flags, a four-character one only anySupplierPage.
    pages.anySupplierPage = pages.anySupplierPage || isSupplierPage(name, 0);
    pages.supplierPage = pages.supplierPage || isSupplierPage(name, 3);
  }
  return pages;
}

bool versionPageIn(const fs::path& folder) { return hasFile(folder, "version_json.txt"); }

// Works on its own copy of states, so the caller must store the result. Nothing is looked up here;
// file and selection facts must be fresh in the inputs.
ControlStates BUTTONSET(ControlStates states, bool enable, const ButtonSetInputs& in) {
  // Changes enabled alone and so preserves the tick; untickAndDisable below replaces the whole
  // state instead.
  auto set = [&](const char* name, bool on) { states[name].enabled = on; };
  if (!enable) {
    for (const char* name : {"LISTVIEW1", "PSHCONNECT", "PSHDLPFAD", "PSHSTCKL", "PSHEXPLORER", "PSHCOPYSETUP",
                             "PSHHEADERDB", "PSHQOR", "PSHMETASTAMM", "PSHZIELPFAD", "PSHEXTPRJ", "PSHGHIMPORT",
                             "CHK20"}) {
      set(name, false);
    }
    for (int n = 1; n <= 10; ++n) set(("CHK" + std::to_string(n)).c_str(), false);
    return states;
  }
  if (in.rowSelected && in.serviceMode) set("PSHHEADERDB", true);
  // PSHCOPYSETUP keeps its state: no installer build script exists here.
  for (const char* name : {"PSHDLPFAD", "PSHSTCKL", "PSHEXPLORER", "PSHZIELPFAD", "PSHEXTPRJ"}) set(name, true);
  set("PSHCONNECT", in.programExists);
  // Only switches on: without the files the button keeps its earlier state, which after a call
  // with enable false is disabled. PSHCONNECT, PSHGHIMPORT and CHK20 are instead set in both
  // directions.
  if (in.pages.descriptions) set("PSHQOR", true);
  if (in.pages.articles && in.pages.anySupplierPage) set("PSHMETASTAMM", true);
  set("PSHGHIMPORT", in.pages.supplierPage);
  set("CHK20", in.versionPage);
  set("LISTVIEW1", true);
  for (int n = 1; n <= 10; ++n) set(("CHK" + std::to_string(n)).c_str(), true);
  auto untickAndDisable = [&](const char* name) { states[name] = ControlState{}; };
  // Must come after the loop that enables CHK1 to CHK10, which would otherwise switch CHK5 and
  // CHK7 on again. The test looks for the character anywhere in the text, so "4" and "14" both
  // pass.
  if (in.package.find('4') == std::string::npos) {
    untickAndDisable("CHK5");
    untickAndDisable("CHK7");
  }
  if (in.suppliersEmpty) untickAndDisable("CHK7");
  return states;
}

// STRUK_K.DBF serves as the mark that the structure folder is already filled. Once it exists, this
// function renews that one file only; the other structure files arrive solely with the full copy
// made when it is absent.
void refreshStructureFiles(Prompter& owner, const Context& context) {
  const fs::path structure = catalog::structureFolder(context);
  const std::string structureText = BACKSLASH2PFAD(structure.string());
  const fs::path shipped = context.folders.program / "Struktur";
  const fs::path target = structure / "STRUK_K.DBF";
  if (platform::fileExists(target)) {
    const fs::path source = platform::findPath(shipped / "STRUK_K.DBF");
    std::error_code error;
    const auto sourceTime = fs::last_write_time(source, error);
    if (error) return;  // nothing shipped to compare with
    const fs::path existing = platform::findPath(target);
    // Equal times count as up to date. The left operand runs first and sets error; when the
    // existing file's time cannot be read, the early return is skipped and the copy is attempted.
    if (sourceTime <= fs::last_write_time(existing, error) && !error) return;
    if (!platform::copyFileReplacing(source, existing, error)) {
      owner.information("StrukturPfad", "Die Datei STRUK_K.DBF konnte nicht aus dem globalen Struktur-Pfad" +
                                            std::string(kBreak) + structureText + kBreak + "kopiert werden.");
    }
    return;
  }
  const std::string shippedText = BACKSLASH2PFAD(platform::findPath(shipped).string());
  if (!PX_XCOPY(owner, shippedText, structureText)) {
    owner.information("StrukturPfad", "Dateien konnten nicht aus dem Programmpfad" + std::string(kBreak) +
                                          shippedText + kBreak + "in den globalen Struktur-Pfad" + kBreak +
                                          structureText + kBreak + "kopiert werden.");
  }
}

// The order of the steps matters: the settings supply longNumbers for PRUEFSTRUKTUR and the folder
// in which the access page is sought. The two later false exits leave the downloader's folder in
// the context, with the previous one in setup.oldDownload; the first exit happens before either is
// touched.
bool connectSetup(Prompter& owner, Context& context, std::string_view ownerCaption, ConverterLists& lists,
                  ConnectSetup& setup) {
  // True means stop here, before setup, lists or the download folder has been changed.
  if (PRUEFGLOBALDB(owner, context, ownerCaption)) return false;
  setup.settings = readDownloaderSettings(context);
  setup.dataPath = context.folders.data.string();
  refreshStructureFiles(owner, context);
  PRUEFSTRUKTUR(owner, context, setup.settings.longNumbers);
  lists.files.clear();
  lists.suppliers.clear();
  // Preset before STATUSPRUEF receives the lists; the package text they hold afterwards is what
  // gets stored as "Paket".
  lists.package = "4";
  setup.dtUpdate = GETREG_EINZELWERT(context, "HKCU", "", "DTUpdate");
  // Save before replacing, since closeConnect can restore only what is kept here. The checks and
  // the page path below already work on the new folder.
  setup.oldDownload = context.folders.download;
  context.folders.download = setup.settings.downloadFolder;
  DATPRUEFZUGRIFF(owner, context);

  const fs::path page = context.folders.download / "Zugriff_Json.txt";
  if (!platform::fileExists(page)) {
    owner.information("Decodierung",
                      "Die Datei \"" + page.string() + "\" ist nicht vorhanden!\r\n\r\n"
                      "Die Datei wurde manuell gelöscht oder noch nicht initialisiert.\r\n"
                      "Bitte starten Sie den QOR_ConnectC-Downloader einmal manuell und geben Sie Ihre "
                      "Zugangsdaten dort ein.");
    return false;
  }
  AccessResult access = STATUSPRUEF(owner, context, READ_STREAM(owner, platform::findPath(page)), lists);
  if (!access.granted) {
    owner.information("Statusprüfung", "Methoden und GHs nicht gefunden.");
    return false;
  }
  setup.suppliersTicked = access.suppliers;
  setup.rows = std::move(access.rows);
  SAVEREG_EINZELWERT(context, "HKCU", kDownloaderKey, "Paket", lists.package);
  HOLEGHNAME(owner, context, lists, "GV");

  const fs::path shown = setup.settings.downloadFolder;
  const PageFiles pages = pageFilesIn(shown);
  setup.buttons["PSHCONNECT"].enabled = !setup.settings.program.empty() && platform::fileExists(setup.settings.program);
  setup.buttons["PSHQOR"].enabled = pages.descriptions;
  setup.buttons["PSHMETASTAMM"].enabled = pages.articles;
  setup.buttons["PSHGHIMPORT"].enabled = pages.supplierPage;
  if (versionPageIn(context.folders.download)) setup.buttons["CHK20"].enabled = true;
  return true;
}

void optionBoxClicked(Prompter& owner, Context& context, std::string_view box, bool ticked, bool& longNumbers) {
  if (box == "CHK1") {
    if (ticked) {
      owner.information("Hinweis", "Der Update-Modus lädt nur geänderte Daten. Das ist aktuell nicht empfehlenswert.");
    }
    saveSwitch(context, "ChkUpdate", ticked);
  } else if (box == "CHK2") {
    saveSwitch(context, "ChkBackup", ticked);
  } else if (box == "CHK3") {
    saveSwitch(context, "ChkQORAuto", ticked);
  } else if (box == "CHK4") {
    saveSwitch(context, "ChkAllData", ticked);
  } else if (box == "CHK10") {
    // The caller's variable changes before the check because PRUEFSTRUKTUR receives it to choose
    // the table. If the check fails, the registry keeps its former ChkLangeNum.
    longNumbers = ticked;
    owner.information("Hinweis", ticked ? "es wurde auf den Import des langen Nummernkreises umgeschaltet."
                                        : "es wurde auf den Import des kurzen Nummernkreises umgeschaltet.");
    if (PRUEFSTRUKTUR(owner, context, longNumbers)) saveSwitch(context, "ChkLangeNum", longNumbers);
  }
}

std::string polledLastChange(Context& context) {
  const auto machine = context.store.openKey(platform::RegistryRoot::LocalMachine, kDownloaderKey);
  // Tests for the presence of the value, not its content, so an empty LastChange in the machine's
  // key still takes precedence over the user's.
  const bool machineHasOne = machine && machine->value("LastChange");
  return GETREG_EINZELWERT(context, machineHasOne ? "HKLM" : "HKCU", kDownloaderKey, "LastChange");
}

fs::path explorerFolder(std::string_view shownFolder, const Context& context) {
  // Trimmed first, so a text of blanks also leads to the program folder.
  const std::string folder = alltrim(shownFolder);
  return folder.empty() ? context.folders.program : fs::path(folder);
}

void storeDownloadFolder(Context& context, std::string_view folder) {
  SAVEREG_EINZELWERT(context, "HKCU", kDownloaderKey, "DL_Path", folder);
}

std::string sessionStamp(std::time_t time) {
  std::tm local{};
  localtime_r(&time, &local);
  // The format yields 16 characters for a four-digit year, so the buffer has ample room for the
  // terminator.
  char text[32];
  std::strftime(text, sizeof text, "%d.%m.%Y %H:%M", &local);
  return text;
}

// Expects the folder saved by connectSetup. Resetting ChkAllData means that CHK4 is read as
// unticked at the next opening, while the update, backup and long-number switches keep their
// stored values.
void closeConnect(Context& context, const fs::path& oldDownload) {
  DATABASECLOSE(context.tables);
  context.folders.download = oldDownload;
  SAVEREGISTRY(context, "HKCU", kDownloaderKey,
               {{"LastSessionViewer", sessionStamp(std::time(nullptr))}, {"ChkQORAuto", "FALSE"},
                {"ChkAllData", "FALSE"}});
}

std::string supplierCountersText(Prompter& owner, const Context& context) {
  TableObject ghname = openServiceTable(owner, context, "GHNAME.DBF");
  if (!SERVER_OK(ghname)) return {};
  std::string text = "GH  | Total  | Datum-Zeit          | Neu   | Update  | Del   | Nr";
  for (uint32_t recno = 1; recno <= ghname->recordCount(); ++recno) {
    // A record that cannot be reached ends the list; the lines gathered so far are still shown.
    if (!ghname->goTo(recno)) break;
    text += kBreak;
    for (const char* field : {"NAME", "TOTAL", "TDATE", "NEU", "UPD", "DEL"}) {
      // Only NAME is trimmed; the other fields appear as fieldText delivers them.
      text += (std::string_view(field) == "NAME" ? alltrim(fieldText(*ghname, field)) : fieldText(*ghname, field)) +
              " | ";
    }
    text += std::to_string(recno);
  }
  CLOSE_SERVER(owner, ghname);
  return text;
}

}  // namespace common::dataservice
