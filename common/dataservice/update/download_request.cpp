/*
 * Fetches one file over HTTPS into a folder and decides whether the result counts as a download.
 * The main function checks the file name, builds the request, lets a worker thread fetch the body
 * while the GUI thread keeps the wait box alive, and then passes body and response header through
 * two tests. Only a body that passes both, from a transfer without failure, is written under the
 * requested name. The tests show their own boxes, and a general box about the unsaved file follows
 * when one of them fails.
 */
#include "common/dataservice/update/download_request.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <future>
#include <limits>

#include "common/files/record_io.h"
#include "common/project/head_dialog.h"
#include "common/settings/registry.h"
#include "common/strings/number_text.h"
#include "common/strings/string_list.h"
#include "common/strings/text.h"

namespace common {
namespace {

constexpr const char* kResponseFile = "Response.txt";
// How often the wait box lets window events run while the request is under way.
constexpr auto kPumpInterval = std::chrono::milliseconds(20);
// The original keeps the time-out in milliseconds in 32 bits.
constexpr double kLongestTimeout = std::numeric_limits<uint32_t>::max() / 1000;

// The data service's lines are sent only when both access key and software are set; with one of
// them missing the request goes out with the plain header.
std::string header(const DownloadRequest& request, const std::string& version) {
  if (request.accessKey.empty() || request.software.empty())
    return "Accept-Language: de-DE,de;q=0.8,en-US;q=0.6,en;Q=0.4\r\nContent-Type: text/plain\r\n\r\n";
  return "UserAgent: QOR_Viewer\r\nAccept: application/vnd.vuze.v2+json\r\nlicense: " + request.accessKey +
         "\r\nsoftware: " + request.software + "\r\nversion: " + version + "\r\n";
}

// Keeps the saved file directly in the request's folder: a separator, "." or ".." could lead
// elsewhere, and a NUL would cut the name short in system calls.
bool plainFileName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\", 0) == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

// Runs the request on a worker thread; the wait box lets window events run meanwhile.
std::string fetch(Progress& progress, platform::WINHTTP& http, const std::string& host, const std::string& path) {
  // The worker uses http, host and path by reference. That holds because this function does not
  // return before the worker has finished; an exception thrown in the worker comes out of get().
  auto body = std::async(std::launch::async, [&] { return http.GETURL(host, path, 0); });
  while (body.wait_for(kPumpInterval) != std::future_status::ready) progress.setPosition(0);
  return body.get();
}

// Whether text holds needle, ASCII letters compared without regard to case.
bool containsNoCase(std::string_view text, std::string_view needle) {
  // Folds only a to z, independent of the locale; other bytes, such as those of umlauts, must
  // match exactly.
  const auto fold = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
  // Hash and comparison have to use the same folding. If they differed, the searcher could skip
  // past a place where the text matches.
  const auto searcher = std::boyer_moore_horspool_searcher(
      needle.begin(), needle.end(), [&](char c) { return std::hash<char>()(fold(c)); },
      [&](char a, char b) { return fold(a) == fold(b); });
  return std::search(text.begin(), text.end(), searcher) != text.end();
}

void notSaved(Prompter& owner, std::string_view fileName) {
  owner.information("ResponseHeader", "Die herunter zu ladene Datei\r\n" + std::string(fileName) +
                                          "\r\nwurde nicht gespeichert.\r\nEs besteht eine differente Länge zum "
                                          "ResponseHeader oder ein falscher Eintrag der Downloadparameter.");
}

}  // namespace

// The value is limited before the cast, since converting a negative or too large double to
// uint32_t is undefined. "30" gives 30, "-5" gives 0, and a missing setting gives 20.
uint32_t downloadTimeout(Context& context) {
  std::string text = GETREG_EINZELWERT(context, "HKCU", "", "TimeOut");
  if (text.empty()) text = "20";
  return static_cast<uint32_t>(std::clamp(val(text), 0.0, kLongestTimeout));
}

bool DOWNLOAD_VUZE_DATEI(Prompter& owner, Context& context, const DownloadRequest& request) {
  // Tested first, so a refused name costs no request and does not open the wait box.
  if (!plainFileName(request.fileName)) {
    notSaved(owner, request.fileName);
    return false;
  }
  const std::string path = request.path.empty() ? "/date" : request.path;
  const std::string version = request.version.empty() ? "2" : request.version;
  const uint32_t timeout = downloadTimeout(context);

  Progress& progress = context.progress();
  progress.start(0, std::string("Internetverbindung\r\nPrüfung auf Updates") +
                        (request.accessKey.empty() ? "(SORBA)" : "(VUZE)"));
  progress.setPosition(0);

  platform::WINHTTP http;
  http.setUSERNAME("");
  http.setPASSWORD("");
  http.setIGNORECERT(true);
  http.setHEADER(header(request, version));
  http.setTIMEOUT(timeout);
  http.setUSESSL(true);
  http.setTestRoute(request.testRoute);
  // Blocks until the worker is done; the response header and the transfer state may be read only
  // after that.
  const std::string body = fetch(progress, http, request.host, path);

  const std::string& responseHeader = http.RESPONSEHEADER();
  const std::filesystem::path responseFile = request.folder / kResponseFile;
  // Written before the tests, whatever their outcome, and removed again below on both paths.
  WRITE_STREAM(owner, responseHeader, responseFile, false, true);

  // A transfer that ended with a failure (a chunked body cut off) is no download, whatever the checks saw.
  bool ok = PAGETEST(owner, body, request.fileName) &&
            RESPONSETEST(owner, responseHeader, body, request.fileName) && !http.TRANSFERFAILED();
  // The tests are chained with &&, so RESPONSETEST is skipped once PAGETEST has failed and the
  // user gets one specific reason. From here ok carries the result of the write, which means a
  // failed write also makes the call return false.
  if (ok) {
    ok = WRITE_STREAM(owner, body, request.folder / request.fileName, false, true);
  } else {
    notSaved(owner, request.fileName);
  }
  // The error code overload keeps a failed removal from throwing; the result of the download does
  // not depend on it.
  std::error_code ignored;
  std::filesystem::remove(responseFile, ignored);
  progress.finish();
  return ok;
}

// Judges the content only. An HTML page is refused just when it names one of the three errors; any
// other page passes, as does text without a DOCTYPE.
bool PAGETEST(Prompter& owner, std::string_view body, std::string_view fileName) {
  if (body.find_first_not_of(" \t\r\n") == std::string_view::npos) {
    owner.information("Downloadtest", "Kein Internetzugriff, oder die herunter geladene Datei " +
                                          std::string(fileName) + " ist leer oder nicht vorhanden.");
    return false;
  }
  if (!containsNoCase(body, "<!DOCTYPE HTML")) return true;
  std::string reason;
  if (containsNoCase(body, "ERROR 401")) {
    reason = " kann nur mit Benutzername und Passwort herunter geladen werden.";
  } else if (containsNoCase(body, "ERROR 404")) {
    reason = " konnte nicht im angegebenen Pfad gefunden werden.";
  } else if (containsNoCase(body, "ERROR 500")) {
    reason = " wurde nicht herunter geladen. Unbekannter Server-Fehler.";
  } else {
    return true;
  }
  owner.information("Fehler beim Setup-Download", "Die Datei " + std::string(fileName) + reason);
  return false;
}

// Looks at the status first and then at the length, because the length says nothing about the
// wanted file when the server sent an error.
bool RESPONSETEST(Prompter& owner, std::string_view header, std::string_view body, std::string_view fileName) {
  const std::string name(fileName);
  if (header.empty()) {
    owner.information("Download-ResponseTest",
                      "Kein Internetzugriff, oder die herunter geladene Datei >" + name + "< ist leer oder nicht vorhanden.");
    return false;
  }
  const StringList lines = STRING2ARRAY(header, "\r", true, true);
  if (lines.empty()) return false;
  if (lines.front().find("200 OK") == std::string::npos) {
    // The message shows only the first piece of the header, wrapped at 50 characters, in capitals
    // and padded to 50.
    const std::vector<std::string> wrapped = project::wrapWords(header, 50);
    const std::string first = wrapped.empty() ? std::string() : wrapped.front();
    owner.information("ResponseTest-Meldung", ">" + name + "<\r\nDie Datei konnte nicht gefunden, bzw. geladen werden\r\n>" +
                                                  padr(upper(first), 50) + "<");
    return false;
  }
  const auto length = std::find_if(lines.begin(), lines.end(),
                                   [](const std::string& line) { return line.starts_with("Content-Length:"); });
  // Without an announced length there is nothing to compare, as with a chunked body, so the
  // download passes here.
  if (length == lines.end()) return true;
  const std::size_t blank = length->find(' ');
  // Everything from the first blank on is read as the number. "Content-Length: 1234" against a
  // body of 1200 bytes fails, against 1234 bytes it passes.
  const std::string announced = blank == std::string::npos ? *length : length->substr(blank);
  if (static_cast<double>(body.size()) == val(announced)) return true;
  owner.information("ResponseTest- Fehler ", "Die Länge der Datei " + std::to_string(body.size()) +
                                                 " entspricht nicht dem Datei-Header " + announced +
                                                 "!\r\nFerhlerhafter Download!\r\n\r\n" + ARRAY2STRINGX(lines, "\r\n"));
  return false;
}

}  // namespace common
