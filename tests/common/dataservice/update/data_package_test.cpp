/*
 * Offers, downloads and stores the self-extracting data package of a period, with a backup of the
 * data folder if the user wants one. Names and folder are checked on their own first; the other
 * tests let a local HTTPS server play the update server, queue the user's answers and compare
 * boxes, requests and files. The download comes before the copying, so a finished backup holds the
 * new package too. A failed backup does not undo the download, whereas a failed download leaves no
 * package behind.
 */
#include "common/dataservice/update/data_package.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/dataservice/update/update_check.h"
#include "tests/common/dataservice/update/update_server_test.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/file_text.h"

namespace {

namespace fs = std::filesystem;
using testing_support::Boxes;

// The date in the text is that of 20240501, so tests that expect this offer must pass exactly that
// date.
const std::string kOffer =
    "Es liegt ein neues Daten-Update vom 01.05.2024 vor.\r\nHinweis: Die Datei ist eine selbstentpackende EXE. "
    "Einige Virenscanner lassen das nicht zu.\r\n\r\nMöchten Sie den Update-Vorgang jetzt starten ?";

TEST(DataPackage, NamesOfThePeriod) {
  // The name uses the first year of the period: 2324 gives 23, and 0910 gives 9 without the
  // leading zero.
  EXPECT_EQ(common::dataPackageFileName("2324"), "Daten23_cd.exe");
  EXPECT_EQ(common::dataPackageServerName("2324"), "Daten23_cd.exa");
  EXPECT_EQ(common::dataPackageFileName("0910"), "Daten9_cd.exe");
  // With only two digits the name takes the year before, so 23 gives 22. A period with letters
  // gives an empty name.
  EXPECT_EQ(common::dataPackageFileName("23"), "Daten22_cd.exe");
  EXPECT_EQ(common::dataPackageServerName("23xy"), "");
  // The backup lies beside the data folder: the closing slash is taken off before date and time
  // are added.
  EXPECT_EQ(common::backupFolder("/d/DATEN_2324/", testing_support::localTime(2024, 5, 1, 14, 30, 5)),
            "/d/DATEN_2324_Backup_20240501_143005/");
}

class ZipBackup : public testing_support::UpdateServerTest {
 protected:
  ZipBackup() {
    // Its 4000 bytes are well above the 1000-byte limit used for the failing backup, while the ten
    // bytes of the package stay below it.
    testing_support::writeFileText(t.context.folders.data / "QOR.DBF", std::string(4000, 'q'));
    testing_support::writeFileText(t.context.folders.data / "Struktur/STRUK_L.DBF", "struktur");
  }
  void zip(const std::string& date) {
    // The server's port is only known at run time, so it is added to the host name; the route
    // leads that name to the local server.
    common::ZIPBACKUP(t.prompter, t.context, desk, date, "www.qor.test:" + std::to_string(server.port("good")),
                      "/update/", server.route());
  }
  fs::path package() const { return t.context.folders.data / "Daten23_cd.exe"; }
  // The time in the name is 14:30:05 on 1 May 2024, so it holds only while the fixture's clock
  // shows that moment.
  fs::path backup() const { return t.dir / "DATEN_2324_Backup_20240501_143005/"; }
  std::string backupQuestion() const {
    return "Vor dem Austausch der kpl.Daten sollten Sie ein Backup des aktuellen Ordners durchführen.\r\nSie "
           "können dann ggf. im QOR-Viewer-Menü -Optionen- auf diesen Pfad zurück schalten.\r\n" +
           backup().string() + "\r\n\r\nMöchten Sie den Backup-Vorgang jetzt starten ?";
  }
  std::string saved() const { return "Die Datei wurde gespeichert unter:\r\n" + package().string(); }
};

TEST_F(ZipBackup, TheUpdateCheckHandsOnTheNewerPackageAndGoesOn) {
  // SETUP is older than the running program 24/04/13, so after the data package the check goes on
  // and reports the program as current.
  version("[VERSION]\r\nSETUP=24/01/01\r\n[DATEN]\r\nUPDATE_CD=20240501\r\n");
  server.respondOk("update/daten23_cd.exa", "MZ package");
  // The first answer accepts the package, the second declines the backup.
  t.prompter.answer(true);
  t.prompter.answer(false);
  EXPECT_FALSE(common::INTERNETUPDATE(t.prompter, t.context, shell, desk, server.route()));
  EXPECT_EQ(requested(), (std::vector<std::string>{"/update/versionqor.txt", "/update/daten23_cd.exa"}));
  EXPECT_EQ(testing_support::fileText(package()), "MZ package");
  EXPECT_EQ(boxes(), (Boxes{{"Hinweis", kOffer},
                            {"Internet-Update-Daten-Paket", backupQuestion()},
                            {"Internet-Update", saved()},
                            {"Internet-Update",
                             "Die Programm-Version 24/04/13 ist aktuell.\r\nDieser Prüf-Vorgang kann im Dialog "
                             "'Internet-Update-Parameter' ausgeschaltet, oder auf einen anderen Zeitrahmen gesetzt "
                             "werden."}}));
  EXPECT_FALSE(fs::exists(backup()));
  EXPECT_FALSE(t.context.switches.closeWithoutQuestion);
}

TEST_F(ZipBackup, AcceptedBackupCopiesTheDataFolder) {
  server.respondOk("update/daten23_cd.exa", "MZ package");
  t.prompter.answer(true);
  t.prompter.answer(true);
  zip("20240501");
  EXPECT_EQ(testing_support::fileText(backup() / "QOR.DBF"), std::string(4000, 'q'));
  EXPECT_EQ(testing_support::fileText(backup() / "Struktur/STRUK_L.DBF"), "struktur");
  // The package is in the copy as well, which shows that it was stored before the copying began.
  EXPECT_EQ(testing_support::fileText(backup() / "Daten23_cd.exe"), "MZ package");
  EXPECT_EQ(desk.status, (Boxes{{"Backup", "Es wurde soeben ein Backup der aktuellen QOR-Daten im Ordner\r\n" +
                                               backup().string() + "\r\ndurchgeführt."}}));
  EXPECT_EQ(boxes().back(), (std::pair<std::string, std::string>{"Internet-Update", saved()}));
}

TEST_F(ZipBackup, ABackupThatFailsHalfWayIsTold) {
  server.respondOk("update/daten23_cd.exa", "MZ package");
  t.prompter.answer(true);
  t.prompter.answer(true);
  {
    // The package still fits, but copying QOR.DBF breaks off at 1000 bytes.
    const testing_support::FileSizeLimit full(1000);
    common::ZIPBACKUP(t.prompter, t.context, desk, "20240501", "www.qor.test:" + std::to_string(server.port("good")),
                      "/update/", server.route());
  }
  // Success is told through the desk's status, so it must stay empty here; the failure comes as a
  // box.
  EXPECT_TRUE(desk.status.empty());
  EXPECT_EQ(boxes(), (Boxes{{"Hinweis", kOffer},
                            {"Internet-Update-Daten-Paket", backupQuestion()},
                            {"Backup", "Ein Backup der QOR-Ursprungsdaten konnte nicht durchgeführt werden."},
                            {"Internet-Update", saved()}}));
}

TEST_F(ZipBackup, NotNewerDeclinedMissingOrEmpty) {
  const std::string current = "Die Daten des Ausgabe-Zeitraums sind aktuell\r\n";
  // 20240801 is later than the accepted 20240501 and is still turned down, so the dates have an
  // upper end as well as a lower one. None of the three may lead to a question or a request.
  for (const char* date : {"20230901", "20240801", "20230731"}) {
    t.prompter.clear();
    zip(date);
    EXPECT_EQ(boxes(), (Boxes{{"ZIP-Update-Entpacker", current}})) << date;
  }
  EXPECT_TRUE(requested().empty());

  t.prompter.clear();
  t.prompter.answer(false);
  zip("20240501");
  EXPECT_EQ(boxes(), (Boxes{{"Hinweis", kOffer},
                            {"ZIP-Update-Entpacker", "Das Daten-Update vom 01.05.2024 wurde nicht ausgeführt.\r\n"}}));

  t.prompter.clear();
  // The user accepts, but the server has not been given a package yet.
  t.prompter.answer(true);
  zip("20240501");
  ASSERT_FALSE(boxes().empty());
  EXPECT_EQ(boxes().back(), (std::pair<std::string, std::string>{
                                "Internet-Update", "Das Daten-Update Paket Daten23_cd.exa ist auf dem Server nicht vorhanden !"}));
  EXPECT_FALSE(fs::exists(package()));

  t.prompter.clear();
  server.respondOk("update/daten23_cd.exa", "MZ package");
  t.prompter.answer(true);
  {
    // With a limit of zero bytes no file can take any content, so the download arrives but cannot
    // be stored.
    const testing_support::FileSizeLimit full(0);
    zip("20240501");
  }
  // A package that could not be written is no download: nothing is checked or kept.
  ASSERT_FALSE(boxes().empty());
  EXPECT_EQ(boxes().back(), (std::pair<std::string, std::string>{
                                "Internet-Update", "Das Daten-Update Paket Daten23_cd.exa ist auf dem Server nicht vorhanden !"}));
  EXPECT_FALSE(fs::exists(package()));
}

}  // namespace
