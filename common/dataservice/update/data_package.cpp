/*
 * Offers the data package of the edition year, downloads it into the data folder and tells the
 * user where it lies. The file names are derived from the edition period alone, while the package
 * date decides whether anything is offered. ZIPBACKUP runs in a fixed order: date test, question,
 * download, content test, backup offer, closing box, and a failure up to the content test ends it
 * before any folder is copied. The backup offer takes its texts and folder from the caller, so it
 * also works without a package.
 */
#include "common/dataservice/update/data_package.h"

#include <ctime>

#include "common/dataservice/update/download_request.h"
#include "common/dataservice/import/import_backup.h"
#include "common/dataservice/update/edition_year.h"
#include "common/files/record_io.h"
#include "common/strings/date.h"
#include "common/strings/text.h"

namespace common {
namespace {

std::string shown(std::string_view compact) { return Date::fromCompact(compact).text(); }

}  // namespace

// Both characters are tested as digits before std::stoi, which would throw on other text. The
// number loses a leading zero: "0910" gives 10 - 1 = 9 and so "Daten9_cd.exe".
std::string dataPackageFileName(std::string_view period) {
  const std::string last = right(period, 2);
  // The cast matters because isdigit is undefined for negative char values, which umlauts can
  // have.
  if (last.size() != 2 || !isdigit(static_cast<unsigned char>(last[0])) ||
      !isdigit(static_cast<unsigned char>(last[1]))) {
    return {};
  }
  return "Daten" + std::to_string(std::stoi(last) - 1) + "_cd.exe";
}

// Cuts the four characters ".exe" and appends ".exa", so "2324" gives "Daten23_cd.exa". An empty
// name is passed through before its length is reduced by 4.
std::string dataPackageServerName(std::string_view period) {
  const std::string name = dataPackageFileName(period);
  return name.empty() ? name : left(name, static_cast<long>(len(name)) - 4) + ".exa";
}

// Trailing slashes are removed first so that the stamp extends the folder's own name; otherwise
// the backup would land inside the folder being copied. "/d/QOR/" becomes
// "/d/QOR_Backup_20240305_140709/".
std::filesystem::path backupFolder(const std::filesystem::path& dataFolder, std::chrono::system_clock::time_point now) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "_Backup_%Y%m%d_%H%M%S/", &local);
  std::string folder = dataFolder.string();
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder + stamp;
}

void offerBackup(Prompter& owner, UpdateDesk& desk, const std::string& caption, const std::string& reason,
                 const std::filesystem::path& dataFolder) {
  // Fixed before the question, so the path shown is the path used, however long the box stays
  // open.
  const std::filesystem::path backup = backupFolder(dataFolder, desk.now());
  if (!owner.question(caption, reason +
                                   "\r\nSie können dann ggf. im QOR-Viewer-Menü -Optionen- auf diesen Pfad zurück "
                                   "schalten.\r\n" +
                                   backup.string() + "\r\n\r\nMöchten Sie den Backup-Vorgang jetzt starten ?"))
    return;
  copyDataFolder(owner, desk, dataFolder, backup, "");
}

void ZIPBACKUP(Prompter& owner, Context& context, UpdateDesk& desk, std::string_view packageDate,
               std::string_view host, std::string_view serverFolder, const platform::HttpTestRoute& testRoute) {
  const EditionYear year = editionYear(context.edition.DATEN_ZEITRAUM);
  const std::string dataDate = compactDate(owner, context.settings.DUpdate, "InternetUpdate 89", true);
  // The dates are compared as yyyymmdd texts, and a package of the same day as the data counts as
  // current.
  if (!year.contains(packageDate) || packageDate <= dataDate) {
    owner.information("ZIP-Update-Entpacker", "Die Daten des Ausgabe-Zeitraums sind aktuell\r\n");
    return;
  }
  const std::string date = shown(packageDate);
  if (!owner.question("Hinweis", "Es liegt ein neues Daten-Update vom " + date +
                                     " vor.\r\nHinweis: Die Datei ist eine selbstentpackende EXE. Einige Virenscanner "
                                     "lassen das nicht zu.\r\n\r\nMöchten Sie den Update-Vorgang jetzt starten ?")) {
    owner.information("ZIP-Update-Entpacker", "Das Daten-Update vom " + date + " wurde nicht ausgeführt.\r\n");
    return;
  }
  const std::string period = context.edition.DATEN_ZEITRAUM;
  const std::string serverName = dataPackageServerName(period);
  DownloadRequest request;
  request.host = std::string(host);
  request.path = std::string(serverFolder) + lower(serverName);
  request.folder = context.folders.data;
  request.fileName = dataPackageFileName(period);
  request.testRoute = testRoute;
  if (!DOWNLOAD_VUZE_DATEI(owner, context, request)) {
    owner.information("Internet-Update", "Das Daten-Update Paket " + serverName + " ist auf dem Server nicht vorhanden !");
    return;
  }
  const std::filesystem::path package = context.folders.data / request.fileName;
  if (READ_STREAM(owner, package, 1).empty()) {
    owner.information("Internet-Update", "Das Daten-Update Paket " + serverName + " hat ungültigen Inhalt !");
    return;
  }
  offerBackup(owner, desk, "Internet-Update-Daten-Paket",
              "Vor dem Austausch der kpl.Daten sollten Sie ein Backup des aktuellen Ordners durchführen.",
              context.folders.data);
  owner.information("Internet-Update", "Die Datei wurde gespeichert unter:\r\n" + package.string());
}

}  // namespace common
