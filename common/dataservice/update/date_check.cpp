/*
 * Asks the data service for its newest data date and compares it with the edition year and the
 * data's own date. One shared step reads the downloader's settings, downloads the answer and fills
 * a ServiceDate; the two public forms differ only in what they make of it. The viewer's form can
 * start the downloader through the shell, the other one just informs. Dates are held as yyyymmdd
 * texts, so comparing texts orders them by time.
 */
#include "common/dataservice/update/date_check.h"

#include <filesystem>

#include "common/dataservice/update/download_request.h"
#include "common/dataservice/update/edition_year.h"
#include "common/files/record_io.h"
#include "common/settings/registry.h"
#include "common/strings/date.h"
#include "common/strings/date_conversion.h"
#include "common/strings/string_list.h"
#include "common/strings/text.h"

namespace common {

const char* const kDownloaderKey = "Software\\SORBA\\QOR_ConnectC";

namespace {

constexpr const char* kAnswerFile = "LastUpdate.txt";

// The three short keys have ten characters each with quotes and colon, so one search in the joined
// text covers them; the two price keys are compared at their own lengths of 19 and 22. An item
// shorter than ten characters can match as a mere fragment, which is why the caller also looks for
// a colon.
bool isDateItem(const std::string& item) {
  static const std::string kKeys = " \"created\":, \"updated\":, \"deleted\": ";
  return kKeys.find(left(item, 10)) != std::string::npos || left(item, 19) == "\"price_nrp_update\":" ||
         left(item, 22) == "\"price_amount_update\":";
}

std::string shown(const std::string& compact) { return Date::fromCompact(compact).text(); }

// A value of the downloader's key, which the suite only reads (no take-over from the machine, no notice that
// could show the access key); empty when it is longer than a read buffer of that size holds.
std::string downloaderValue(Context& context, std::string_view name, long buffer) {
  const std::string value = GETREG_EINZELWERT(context, "HKCU", kDownloaderKey, name);
  // Two characters of the buffer do not count: with a buffer of 100, a value of 98 characters
  // passes and one of 99 is treated as missing.
  return static_cast<long>(len(value)) <= buffer - 2 ? value : std::string();
}

}  // namespace

// Braces and commas become separators, so each key and value pair is an item of its own. In
// "updated":"2024-03-05T10:00:00" with its quotes, the colon is character 10, the value's text
// starts at 12, and its ten characters give "20240305".
std::string newestServiceDate(std::string_view answer) {
  std::string text(answer);
  for (char& c : text)
    if (c == '{' || c == ',' || c == '}') c = ';';
  std::string newest;
  for (const std::string& item : STRING2ARRAY(text, ";", true, true)) {
    if (!isDateItem(item)) continue;
    const std::size_t colon = at(":", item);
    if (colon == 0) continue;
    // The offset of 2 steps over the colon and the opening quote, so a blank after the colon would
    // shift the result.
    const std::string date = strtran(substr(item, static_cast<long>(colon) + 2, 10), "-", "");
    if (date >= newest) newest = date;
  }
  return newest;
}

namespace {

// The data service's answer to "/date" as both forms of the check need it.
struct ServiceDate {
  bool installed = false;  // the downloader is there and has its access data
  bool answered = false;   // the service answered
  std::string newest;      // yyyymmdd, "" when the answer names none
  std::string dataDate;    // the data's own date, yyyymmdd
  EditionYear year;
};

// Leaves at the first thing that is not there; the flags tell the callers how far it came. Year
// and data date are filled before the first exit.
ServiceDate askServiceDate(Prompter& owner, Context& context, const platform::HttpTestRoute& testRoute) {
  ServiceDate date;
  date.year = editionYear(context.edition.DATEN_ZEITRAUM);
  date.dataDate = STRDATE2DATE(owner, context.settings.DUpdate, false, "QORConnectPruefung").text;

  const std::string program = GETREG_EINZELWERT(context, "HKCU", kDownloaderKey, "Connect_PathFile");
  std::error_code ignored;
  if (program.empty() || !std::filesystem::exists(program, ignored)) return date;
  const std::string licence = downloaderValue(context, "Lizenz", 100);
  const std::string software = downloaderValue(context, "Software", 50);
  if (licence.empty() || software.empty()) return date;
  date.installed = true;
  // From here on the downloader counts as installed, so a missing address leads to the callers'
  // box with an empty text, not to a silent end.
  const std::string address = GETREG_EINZELWERT(context, "HKCU", kDownloaderKey, "URL_QOR");
  if (address.empty()) return date;
  // Only an address containing "connect" gets a query, made of the Trade and Language values
  // joined by "&".
  const std::string query = address.find("connect") != std::string::npos
                                ? "?" + downloaderValue(context, "Trade", 150) + "&" +
                                      downloaderValue(context, "Language", 150)
                                : "";
  const std::string downloadPath = downloaderValue(context, "DL_Path", 150);
  const std::filesystem::path folder = downloadPath.empty() ? context.folders.data : std::filesystem::path(downloadPath);

  DownloadRequest request;
  request.host = strtran(strtran(address, "http://", ""), "https://", "");
  request.path = "/date" + query;
  // Key and software together make the request carry the data service's own header lines.
  request.accessKey = licence;
  request.software = software;
  request.folder = folder;
  request.fileName = kAnswerFile;
  request.testRoute = testRoute;
  if (!DOWNLOAD_VUZE_DATEI(owner, context, request)) return date;
  date.answered = true;
  date.newest = newestServiceDate(READ_STREAM(owner, folder / kAnswerFile));
  return date;
}

// An empty newest date sorts before the start of the year, so an answer without a date is not
// newer. Data of the same day is not newer either.
bool newerInYear(const ServiceDate& date) { return date.year.contains(date.newest) && date.newest > date.dataDate; }

std::string newestText(const ServiceDate& date) {
  return "Höchstes Datei-Datum des VUZE-Servers " + shown(date.newest) + "\r\nDaten im Viewer sind vom " +
         shown(date.dataDate);
}

std::string newerText(const ServiceDate& date) {
  return "Auf dem VUZE-WEBServer liegt ein neues Daten-Update vom " + shown(date.newest) +
         " vor.\r\nDaten im Viewer sind vom " + shown(date.dataDate);
}

}  // namespace

bool QORCONNECTPRUEFUNG(Prompter& owner, Context& context, ShellRequests& shell,
                        const platform::HttpTestRoute& testRoute) {
  if (!context.switches.dataServiceAvailable) {
    owner.information("QORConnectPruefung",
                      "Die Prüfung auf QOR-Connect-Update wurde für diese Programm-Session ausgeschaltet.");
    return false;
  }
  const ServiceDate date = askServiceDate(owner, context, testRoute);
  if (!date.installed) return true;
  // Stays empty when the downloader was started or the service did not answer; the box below
  // appears in both cases.
  std::string text;
  if (date.answered && newerInYear(date)) {
    if (owner.question("Hinweis", newerText(date) + "\r\n\r\nMöchten Sie den QOR_ConnectC-Downloader jetzt starten ?")) {
      shell.QOR_CONNECTC();
    } else {
      text = "Der QOR-ConnectC-Downloader wurde nicht ausgeführt.\r\n";
    }
  } else if (date.answered) {
    text = newestText(date);
  }
  owner.information("QOR-Connect", text);
  return true;
}

bool QORCONNECTPRUEFUNG(Prompter& owner, Context& context, NotifyOnly, const platform::HttpTestRoute& testRoute) {
  const ServiceDate date = askServiceDate(owner, context, testRoute);
  if (!date.installed) return true;
  std::string text;
  if (date.answered) {
    text = newerInYear(date) ? newerText(date) + "\r\n\r\nStarten Sie für das Update den QOR-Viewer !" : newestText(date);
  }
  owner.information("QOR-Connect", text);
  return true;
}

}  // namespace common
