/*
 * Checks the update server's version file against the installed program and data, and offers or
 * announces what is newer. Both forms of INTERNETUPDATE share the start: read and test the
 * settings, note today's date, download the version file and read its values. They then run the
 * data service's own check if its downloader is registered, and let one function choose a single
 * case from the dates. The viewer's form can download packages, corrections and programs, while
 * the NotifyOnly form names what was found and refers to the viewer. Dates are yyyymmdd texts,
 * where an empty text sorts before every date and so offers nothing.
 */
#include "common/dataservice/update/update_check.h"

#include <ctime>
#include <optional>

#include "common/dataservice/update/data_package.h"
#include "common/dataservice/update/date_check.h"
#include "common/dataservice/update/download_request.h"
#include "common/dataservice/update/update_schedule.h"
#include "common/files/record_io.h"
#include "common/programs/outside_programs.h"
#include "common/settings/ini_file.h"
#include "common/settings/registry.h"
#include "common/strings/date.h"
#include "common/strings/date_conversion.h"
#include "common/strings/string_list.h"
#include "common/strings/text.h"

namespace common {
namespace {

constexpr const char* kNoticeFile = "alarm.txt";
// A notice is shown only if it contains this text, so any other content the server returns under
// that name stays hidden.
constexpr const char* kNoticeMarker = "!! Wichtige Information !!";

std::string shown(std::string_view compact) { return Date::fromCompact(compact).text(); }

// The ending is compared in capitals, so "Setup.exe" passes. exeOnly rules out ".msi", which the
// viewer's form accepts and the NotifyOnly form does not.
bool endsWithProgram(const std::string& name, bool exeOnly) {
  const std::string end = upper(right(name, 4));
  return end == ".EXE" || (end == ".MSI" && !exeOnly);
}

constexpr const char* kStartViewer = "Starten Sie für das Update den QOR-Viewer !";

std::string currentVersionText(const Context& context) {
  return "Die Programm-Version " + context.profile.version +
         " ist aktuell.\r\nDieser Prüf-Vorgang kann im Dialog 'Internet-Update-Parameter' ausgeschaltet, oder "
         "auf einen anderen Zeitrahmen gesetzt werden.";
}

// Treats everything but Setup as Update, so callers must have sorted out the other cases first.
std::string programOfferText(UpdateCase offer, const VersionValues& values) {
  return offer == UpdateCase::Setup
             ? "Es liegt ein neues Programm-Setup vom " + shown(values.setup) +
                   " vor.\r\nEs werden die Programme und die Verzeichnisse upgedatet (bestehende Daten werden "
                   "nicht überschrieben)."
             : "Es liegt ein neues Programm-Update vom " + shown(values.update) +
                   " vor.\r\nEs werden nur die Programme upgedatet, keine Daten.";
}

// The names come from the version file and become part of a server path and a file name. Only
// ASCII letters, digits, "_" and "-" pass, which excludes separators, dots and umlauts; an empty
// name is refused too.
bool plainBaseName(std::string_view name) {
  if (name.empty()) return false;
  for (const char c : name) {
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (!letter && c != '_' && c != '-') return false;
  }
  return true;
}

// Takes the time from the desk, not from the system directly, and turns it into the local calendar
// day.
std::string today(const UpdateDesk& desk) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(desk.now());
  std::tm local{};
  localtime_r(&seconds, &local);
  return Date::fromYmd(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1),
                       static_cast<unsigned>(local.tm_mday))
      .text();
}

// One file of the server folder into the temp folder; an older file of the name is erased first.
class ServerFiles {
 public:
  // Server address and test route are kept as references, so both must outlive this object.
  ServerFiles(Prompter& owner, Context& context, const ServerAddress& server, const platform::HttpTestRoute& route)
      : m_owner(owner), m_context(context), m_server(server), m_route(route) {}

  // With eraseOld a failed download leaves no file of that name behind, and nobody can mistake an
  // older one for the new one. Without it the older file stays.
  bool fetch(const std::string& serverName, const std::string& fileName, bool eraseOld) const {
    const std::filesystem::path target = m_context.folders.temp / fileName;
    std::error_code ignored;
    if (eraseOld) std::filesystem::remove(target, ignored);
    DownloadRequest request;
    request.host = m_server.host;
    // Needs a folder that ends in "/" or is empty, which is how splitServerAddress delivers it.
    request.path = m_server.folder + serverName;
    request.folder = m_context.folders.temp;
    request.fileName = fileName;
    request.testRoute = m_route;
    return DOWNLOAD_VUZE_DATEI(m_owner, m_context, request);
  }
  // The file's text when it was fetched; empty otherwise.
  std::string fetchText(const std::string& serverName, const std::string& fileName) const {
    if (!fetch(serverName, fileName, true)) return {};
    return READ_STREAM(m_owner, m_context.folders.temp / fileName);
  }

 private:
  Prompter& m_owner;
  Context& m_context;
  const ServerAddress& m_server;
  const platform::HttpTestRoute& m_route;
};

// The correction offer; the run ends after it.
void offerCorrection(Prompter& owner, ShellRequests& shell, const ServerFiles& files,
                     const VersionValues& values, const std::string& dataDate) {
  CorrectionTables tables = correctionTables(values.correctionTables);
  // An empty list ends silently. A list that held only unusable names goes on, with complete
  // already false, and reaches the box that says the files could not be downloaded.
  if (tables.names.empty() && tables.complete) return;
  std::vector<std::string> list;
  std::string names;
  for (const std::string& name : tables.names) {
    // Each table needs both its DBF and its FPT file. A failure does not stop the loop, so the
    // remaining files are still tried, but a single missing file makes the whole set incomplete.
    for (const char* extension : {".DBF", ".FPT"})
      if (!files.fetch(name + extension, name + extension, false)) tables.complete = false;
    list.push_back(name + ".DBF");
    names += name + ".DBF\r\n";
  }
  const std::string text = "Der letzte Datenstand im QOR-Viewer ist vom " + shown(dataDate) +
                           "\r\nEs liegen Daten zur Korrektur der QOR-Datenbanken vom " +
                           shown(values.correctionDate) + " auf dem Server.\r\nDateinamen\r\n" + names +
                           "Die Datei/en konnte/n " + (tables.complete ? "" : "nicht ") + "herunter geladen werden.";
  // An incomplete set is only reported. The question, and with it the start of the correction, is
  // reserved for a set whose files all arrived.
  if (!tables.complete) {
    owner.information("Info", text);
    return;
  }
  if (owner.question("Hinweis", text + "\r\n\r\nMöchten Sie den Korrektur-Vorgang jetzt starten ?"))
    shell.KORREKTUR(list, values.correctionDate);
}

void showNotice(Prompter& owner, Context& context, UpdateDesk& desk, const ServerFiles& files) {
  const std::string notice = files.fetchText(kNoticeFile, kNoticeFile);
  if (!notice.empty() && notice.find(kNoticeMarker) != std::string::npos) desk.topMostNotice("Hinweis", notice);
  // The page from the machine's settings is opened whether or not a notice came.
  const std::string page = GETREG_EINZELWERT(context, "HKLM", "", "URLWERBUNG");
  if (!page.empty()) CALLEXPLORER(owner, context, page);
}

// The offer of the set-up or update program: saved into the temp folder on Yes, never started.
void offerProgram(Prompter& owner, Context& context, const ServerFiles& files, const UpdateSettings& settings,
                  UpdateCase offer, const std::string& text) {
  const std::string word = offer == UpdateCase::Setup ? "Setup" : "Update";
  if (!owner.question("Hinweis", text + "\r\n\r\nMöchten Sie den " + word + "-Vorgang jetzt starten ?")) return;
  const std::string& file = offer == UpdateCase::Setup ? settings.setupFile : settings.updateFile;
  // The server's name is the configured one in lower case, while the saved file keeps its
  // spelling. A failed download or an empty file ends the offer before the user is told of a saved
  // file.
  if (!files.fetch(lower(file), file, true) || READ_STREAM(owner, context.folders.temp / file, 1).empty()) return;
  owner.information("Internet-Update", "Die Datei wurde gespeichert unter:\r\n" + (context.folders.temp / file).string());
}

// What both forms of the check know once the version file is in: the settings (checked, else the box
// "Fehler Internet-Parameter"), the server, the edition year, the program and data dates and the version
// file's values. Nothing when the settings are invalid or the version file did not come or is empty.
struct VersionCheck {
  UpdateSettings settings;
  ServerAddress server;
  EditionYear year;
  std::string programDate;
  std::string dataDate;
  VersionValues values;
};

// Does the steps in an order that later ones rely on: the settings are tested before the address
// is split, and the address must be known before the first download.
std::optional<VersionCheck> startCheck(Prompter& owner, Context& context, const UpdateDesk& desk,
                                       const platform::HttpTestRoute& testRoute, bool exeOnly) {
  VersionCheck check;
  check.settings = readUpdateSettings(context);
  const std::string faults = updateSettingsFaults(check.settings, exeOnly);
  if (!faults.empty()) {
    owner.information("Fehler Internet-Parameter", faults);
    return std::nullopt;
  }
  // Noted before the download, so a check whose version file does not arrive still leaves today's
  // date in the setting.
  SAVEREG_EINZELWERT(context, "HKCU", "", "UpdateDatum", today(desk));
  check.server = splitServerAddress(check.settings.url);
  check.year = editionYear(context.edition.DATEN_ZEITRAUM);
  // The program's version text is itself read as a date; that makes it comparable with the set-up
  // and update dates of the server.
  check.programDate = compactDate(owner, context.profile.version, "InternetUpdate 88", true);
  check.dataDate = compactDate(owner, context.settings.DUpdate, "InternetUpdate 89", true);
  const ServerFiles files(owner, context, check.server, testRoute);
  const std::string& name = check.settings.versionFile;
  if (files.fetchText(lower(name), name).empty()) return std::nullopt;
  check.values = readVersionFile(owner, context.folders.temp / name);
  return check;
}

}  // namespace

// The results are picked by position: 0, 4, 5 and 6 are URL, DateiVersion, DateiEXE and UpdateEXE.
// Inserting or reordering entries in the list shifts these numbers. The blank defaults have
// different widths and are trimmed away, so a missing setting ends up empty.
UpdateSettings readUpdateSettings(Context& context) {
  const ValueList read = GETREGISTRY(context, "",
                                     {{"URL", std::string(150, ' ')},
                                      {"Proxy", std::string(30, ' ')},
                                      {"ProxyName", std::string(55, ' ')},
                                      {"ProxyPW", std::string(15, ' ')},
                                      {"DateiVersion", std::string(35, ' ')},
                                      {"DateiEXE", std::string(35, ' ')},
                                      {"UpdateEXE", std::string(35, ' ')}});
  return {alltrim(read[0].second), alltrim(read[4].second), alltrim(read[5].second), alltrim(read[6].second)};
}

// A program switch that is empty or "TRUE" in any case allows the check; any other text turns it
// off. The address is read last, only when a check is due.
bool startupCheckRuns(Context& context, std::string_view prgUpdate, std::string_view updateDatum,
                      std::string_view intervall, Date today) {
  const std::string program = upper(alltrim(prgUpdate));
  if (!program.empty() && program != "TRUE") return false;
  return updateCheckDue(updateDatum, intervall, today) && !readUpdateSettings(context).url.empty();
}

// Collects every fault instead of stopping at the first, so the user sees them all in one box. An
// empty result means the settings can be used.
std::string updateSettingsFaults(const UpdateSettings& settings, bool exeOnly) {
  std::string faults;
  if (settings.url.empty() || upper(settings.url).find("WWW.") == std::string::npos)
    faults += "es wurde keine gültige URL(Internetadresse) aus der Registry gelesen.\r\n";
  if (settings.versionFile.empty() || upper(settings.versionFile).find("VERSION") == std::string::npos ||
      upper(right(settings.versionFile, 4)) != ".TXT")
    faults += "es wurde kein gültiger Versions-Datei-Name aus der Registry gelesen.\r\n";
  if (settings.setupFile.empty() || !endsWithProgram(settings.setupFile, exeOnly))
    faults += "es wurde kein gültiger Setup-Datei-Name aus der Registry gelesen.\r\n";
  if (settings.updateFile.empty() || !endsWithProgram(settings.updateFile, exeOnly))
    faults += "es wurde kein gültiger Update-Datei-Name aus der Registry gelesen.\r\n";
  return faults;
}

// "host/a/b" gives "host" and "/a/b/"; the added slash lets a file name be appended directly. An
// address without a slash has an empty folder.
ServerAddress splitServerAddress(std::string_view url) {
  const std::string rest = strtran(strtran(url, "http://", ""), "https://", "");
  const std::size_t slash = rest.find('/');
  if (slash == std::string::npos) return {rest, ""};
  std::string folder = rest.substr(slash);
  if (folder.back() != '/') folder += '/';
  return {rest.substr(0, slash), folder};
}

// The first three dates are normalised without a box, and one that cannot be read becomes empty.
// The correction date is passed on as written, so the text comparisons with it rely on the file
// holding yyyymmdd.
VersionValues readVersionFile(Prompter& owner, const std::filesystem::path& file) {
  const INIFILE version(file.string());
  const auto value = [&](const char* section, const char* key) { return alltrim(version.GETSTRING(section, key)); };
  return {compactDate(owner, value("VERSION", "SETUP"), "", false), compactDate(owner, value("VERSION", "UPDATE"), "", false),
          compactDate(owner, value("DATEN", "UPDATE_CD"), "", false), value("UPDATE", "DATEI"), value("UPDATE", "DATUM")};
}

// "A;B" gives the names A and B. Blank entries are skipped without consequence, whereas an
// unusable name is left out and marks the set as incomplete.
CorrectionTables correctionTables(std::string_view list) {
  CorrectionTables tables;
  for (const std::string& item : STRING2ARRAY(list, ";", true, true)) {
    const std::string name = alltrim(item);
    if (name.empty()) continue;
    if (plainBaseName(name)) {
      tables.names.push_back(name);
    } else {
      tables.complete = false;
    }
  }
  return tables;
}

// The order of the tests is the priority: program, data package, correction. With a program of
// 20240301, set-up and update both of 20240310 give Setup, since the tie goes to the first test;
// an update of 20240312 gives Update. Whenever one of the two is newer than the program, one of
// the first two tests applies.
UpdateCase chooseUpdateCase(const VersionValues& values, std::string_view programDate, std::string_view dataDate,
                            const EditionYear& year, bool packageDone) {
  if (values.setup > programDate && values.setup >= values.update) return UpdateCase::Setup;
  if (values.update > programDate && values.update >= values.setup) return UpdateCase::Update;
  // Compared with the start of the year only. Whether the package also lies before the year's end
  // and after the data date is for the callers to test.
  if (!packageDone && values.package > year.start) return UpdateCase::DataPackage;
  if (year.contains(values.correctionDate) && values.correctionDate > dataDate) return UpdateCase::Correction;
  return UpdateCase::Nothing;
}

bool INTERNETUPDATE(Prompter& owner, Context& context, ShellRequests& shell, UpdateDesk& desk,
                    const platform::HttpTestRoute& testRoute) {
  // The false accepts ".msi" as well as ".exe" for the program files.
  const std::optional<VersionCheck> check = startCheck(owner, context, desk, testRoute, false);
  if (!check) return false;
  // These names refer into check, which therefore has to stay alive until the end of the function.
  const auto& [settings, server, year, programDate, dataDate, values] = *check;
  const ServerFiles files(owner, context, server, testRoute);
  // Its return value is not used: whatever the data service says, the check of the update server
  // goes on.
  if (!GETREG_EINZELWERT(context, "HKCU", kDownloaderKey, "Connect_PathFile").empty())
    QORCONNECTPRUEFUNG(owner, context, shell, testRoute);

  UpdateCase offer = chooseUpdateCase(values, programDate, dataDate, year);
  if (offer == UpdateCase::DataPackage) {
    ZIPBACKUP(owner, context, desk, values.package, server.host, server.folder, testRoute);
    // The second choice leaves the package out, so a correction waiting behind it gets its turn.
    // Without the true the same case would come back, since the values have not changed.
    offer = chooseUpdateCase(values, programDate, dataDate, year, true);
  }
  // The correction ends the run: neither the box about the current version nor the server's notice
  // follows.
  if (offer == UpdateCase::Correction) {
    offerCorrection(owner, shell, files, values, dataDate);
    return false;
  }
  const bool program = offer == UpdateCase::Setup || offer == UpdateCase::Update;
  if (!program) {
    owner.information("Internet-Update", currentVersionText(context));
  }
  if (context.switches.alarm) showNotice(owner, context, desk, files);
  if (program) {
    offerProgram(owner, context, files, settings, offer, programOfferText(offer, values));
  }
  // Tells that a newer program was found, not that it was downloaded; it is true even after the
  // user said no.
  return program;
}

bool INTERNETUPDATE(Prompter& owner, Context& context, NotifyOnly, UpdateDesk& desk,
                    const platform::HttpTestRoute& testRoute) {
  // Here only ".exe" is accepted for the program files, so a configured ".msi" ends the check with
  // the box of faults.
  const std::optional<VersionCheck> check = startCheck(owner, context, desk, testRoute, true);
  if (!check) return false;
  const auto& [settings, server, year, programDate, dataDate, values] = *check;
  const ServerFiles files(owner, context, server, testRoute);
  if (!GETREG_EINZELWERT(context, "HKCU", kDownloaderKey, "Connect_PathFile").empty())
    QORCONNECTPRUEFUNG(owner, context, NotifyOnly{}, testRoute);

  const UpdateCase found = chooseUpdateCase(values, programDate, dataDate, year);
  // Only names the dates; no correction table is downloaded in this form.
  if (found == UpdateCase::Correction) {
    owner.information("Hinweis", "Der letzte Datenstand im QOR-Viewer ist vom " + shown(dataDate) +
                                     "\r\nEs liegen Daten zur Korrektur der QOR-Datenbanken vom " +
                                     shown(values.correctionDate) + " auf dem Server.\r\n\r\n" + kStartViewer);
    return false;
  }
  // No letter names the edition's data package: the key is "UPDATE_CD" and the notice has none.
  if (found == UpdateCase::DataPackage && year.contains(values.package) && values.package > dataDate) {
    owner.information("Hinweis", "Es liegt ein neues Daten-Update für CD-Paket  vom " + shown(values.package) +
                                     " vor.\r\n\r\n" + kStartViewer);
  }
  owner.information("Internet-Update", currentVersionText(context));
  if (context.switches.alarm) showNotice(owner, context, desk, files);
  // Leaves only the two program cases for the text below, which programOfferText depends on.
  if (found != UpdateCase::Setup && found != UpdateCase::Update) return false;
  const std::string word = found == UpdateCase::Setup ? "Setup" : "Update";
  owner.information("Hinweis", programOfferText(found, values) +
                                   "\r\nDie Update-Historie erreichen Sie über das Menü "
                                   "*Optionen-Internet-Update-Parameter*\r\n\r\nStarten Sie für das " + word +
                                   " den QOR-Viewer !");
  return true;
}

}  // namespace common
