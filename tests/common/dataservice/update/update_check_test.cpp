/*
 * Tests the viewer's form of the update check, from its pure rules to the complete run. The first
 * group calls the rules directly: faults in the settings, whether a start check is due, splitting
 * the address, choosing the update case and parsing table names. The UpdateCheck tests then put a
 * version file on the test server, queue the user's answers and call INTERNETUPDATE. They compare
 * the boxes, the order of requests, the files in the temp folder and what was handed to the shell.
 * Answers must be queued before the check, since the questions are asked while it runs.
 */
#include "common/dataservice/update/update_check.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/settings/registry.h"
#include "tests/common/dataservice/update/update_server_test.h"
#include "tests/support/file_text.h"
#include "tests/support/test_context.h"

namespace {

namespace fs = std::filesystem;
using testing_support::Boxes;

// The box for a program that is up to date. The version file values below are older than, equal to
// or newer than this date.
const std::string kCurrent =
    "Die Programm-Version 24/04/13 ist aktuell.\r\nDieser Prüf-Vorgang kann im Dialog 'Internet-Update-Parameter' "
    "ausgeschaltet, oder auf einen anderen Zeitrahmen gesetzt werden.";

TEST(UpdateSettings, EachFaultIsOneLine) {
  const std::string url = "es wurde keine gültige URL(Internetadresse) aus der Registry gelesen.\r\n";
  const std::string version = "es wurde kein gültiger Versions-Datei-Name aus der Registry gelesen.\r\n";
  const std::string setup = "es wurde kein gültiger Setup-Datei-Name aus der Registry gelesen.\r\n";
  const std::string update = "es wurde kein gültiger Update-Datei-Name aus der Registry gelesen.\r\n";
  // Names and endings are compared without regard to case, and the scheme may be missing. Both
  // program files may end in exe or msi. Faults do not stop the check: the lines are appended in
  // the order address, version, setup, update, so four empty settings give four lines.
  const std::vector<std::pair<common::UpdateSettings, std::string>> cases{
      {{"https://www.qor.test/update", "VersionQOR.txt", "Setup.exe", "Update.msi"}, ""},
      {{"www.qor.test", "versionqor.TXT", "SETUP.MSI", "update.EXE"}, ""},
      {{"https://update.qor.test/update", "VersionQOR.txt", "Setup.exe", "Update.exe"}, url},
      {{"https://www.qor.test", "VersionQOR.ini", "Setup.exe", "Update.exe"}, version},
      {{"https://www.qor.test", "Stand.txt", "Setup.zip", "Update"}, version + setup + update},
      {{"", "", "", ""}, url + version + setup + update},
  };
  for (const auto& [settings, faults] : cases)
    EXPECT_EQ(common::updateSettingsFaults(settings), faults) << settings.url << " " << settings.versionFile;
}

TEST(UpdateSettings, TheStartChecksOnlyWhenDueSwitchedOnAndGivenAServer) {
  testing_support::TestContext t;
  const common::Date today = common::Date::fromYmd(2026, 12, 17);
  // Exactly six days back puts the limit between two rows: an interval of 6 is due today, an
  // interval of 7 tomorrow.
  const std::string sixDaysAgo = (today + (-6)).text();
  struct Case {
    const char* url;
    const char* prgUpdate;
    std::string updateDatum;
    const char* intervall;
    bool runs;
  };
  // An empty switch counts as on, and " true " is accepted despite blanks and case. An empty date
  // means the check is due. A blank address prevents the run even with the switch on, whereas a
  // filled but invalid one lets it run so that the user hears of the fault.
  const std::vector<Case> cases{
      {"https://www.qor.test/update", "", "", "", true},
      {"https://www.qor.test/update", " true ", sixDaysAgo, "6", true},
      {"https://www.qor.test/update", "TRUE", sixDaysAgo, "7", false},
      {"https://www.qor.test/update", "FALSE", "", "", false},
      {"update.qor.test", "", "", "", true},  // runs, and tells the fault
      {"", "", "", "", false},                // a fresh installation
      {"  ", "TRUE", "", "0", false},
  };
  for (const Case& c : cases) {
    // The address is read from the registry while the other values are passed in. The context is
    // shared by all rows, so each pass must overwrite the previous address.
    common::SAVEREG_EINZELWERT(t.context, "HKCU", "", "URL", c.url);
    EXPECT_EQ(common::startupCheckRuns(t.context, c.prgUpdate, c.updateDatum, c.intervall, today), c.runs)
        << "'" << c.url << "' " << c.prgUpdate << " " << c.updateDatum << " + " << c.intervall;
  }
}

TEST(UpdateSettings, AddressSplitsIntoHostAndServerFolder) {
  // The port stays with the host. A folder always comes back with a closing slash, but an address
  // without a path gives an empty folder rather than a single slash.
  const std::vector<std::tuple<std::string, std::string, std::string>> cases{
      {"https://www.qor.test/update", "www.qor.test", "/update/"},
      {"http://www.qor.test:8443/a/b/", "www.qor.test:8443", "/a/b/"},
      {"www.qor.test", "www.qor.test", ""},
  };
  for (const auto& [url, host, folder] : cases) {
    const common::ServerAddress address = common::splitServerAddress(url);
    EXPECT_EQ(address.host, host) << url;
    EXPECT_EQ(address.folder, folder) << url;
  }
}

TEST(UpdateSettings, FirstMatchingCaseWins) {
  const common::EditionYear year = common::editionYear("2324");
  using common::UpdateCase;
  struct Case {
    common::VersionValues values;
    bool packageDone;
    UpdateCase expected;
  };
  // The program dates from 20240413 and the data from 20230901. Row one has newer values for
  // setup, update and package, and setup wins. Equal dates are not newer, so row three passes over
  // setup and update to the package. Row four skips the package because it is marked done; row
  // five does so because 20230801 is older than the data. In the last row 20240801 is newer than
  // the data but lies outside edition 2324.
  const std::vector<Case> cases{
      {{"20240501", "20240501", "20240601", "", "20231001"}, false, UpdateCase::Setup},
      {{"20240101", "20240501", "", "", ""}, false, UpdateCase::Update},
      {{"20240413", "20240413", "20240501", "", "20231001"}, false, UpdateCase::DataPackage},
      {{"", "", "20240501", "", "20231001"}, true, UpdateCase::Correction},
      {{"", "", "20230801", "", "20231001"}, false, UpdateCase::Correction},
      {{"", "", "", "", "20230901"}, false, UpdateCase::Nothing},
      {{"", "", "", "", "20230801"}, false, UpdateCase::Nothing},
      {{"", "", "", "", "20240801"}, false, UpdateCase::Nothing},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(common::chooseUpdateCase(c.values, "20240413", "20230901", year, c.packageDone), c.expected)
        << c.values.setup << " " << c.values.update << " " << c.values.package << " " << c.values.correctionDate;
  }
  // Counterpart to the row with 20230801 above: with older data the same date is accepted. It
  // therefore lies within the edition, and there it failed on the data date alone.
  EXPECT_EQ(common::chooseUpdateCase({"", "", "", "", "20230801"}, "20240413", "20230701", year), UpdateCase::Correction);
}

TEST(UpdateSettings, OnlyPlainCorrectionTableNames) {
  // Blanks around a name are removed, and the closing semicolon adds no empty name.
  const common::CorrectionTables plain = common::correctionTables(" UPLEISTUNG ; UP_ARTIKEL-2;");
  EXPECT_EQ(plain.names, (std::vector<std::string>{"UPLEISTUNG", "UP_ARTIKEL-2"}));
  EXPECT_TRUE(plain.complete);
  for (const char* list : {"../x", "UPLEISTUNG;a/b", "x.DBF", "C:\\x"}) {
    const common::CorrectionTables refused = common::correctionTables(list);
    EXPECT_FALSE(refused.complete) << list;
    // A list with a bad entry may still return the good ones before it, but never the bad one.
    // Callers must look at complete before they use the names.
    for (const std::string& name : refused.names) EXPECT_EQ(name, "UPLEISTUNG") << list;
  }
}

class UpdateCheck : public testing_support::UpdateServerTest {
 protected:
  // Handing over the shell selects the form that can fetch files and pass corrections on. The
  // result is true when a setup or update was offered, whatever the answer or the outcome of the
  // download, and false for corrections and for nothing new.
  bool check() { return common::INTERNETUPDATE(t.prompter, t.context, shell, desk, server.route()); }
};

TEST_F(UpdateCheck, InvalidSettingsStopBeforeAnyRequest) {
  set("URL", "https://update.qor.test/update");
  EXPECT_FALSE(check());
  EXPECT_EQ(boxes(), (Boxes{{"Fehler Internet-Parameter",
                             "es wurde keine gültige URL(Internetadresse) aus der Registry gelesen.\r\n"}}));
  // The date stays empty after a settings fault, so the stopped run does not count as a check
  // made.
  EXPECT_EQ(common::GETREG_EINZELWERT(t.context, "HKCU", "", "UpdateDatum"), "");
  EXPECT_TRUE(requested().empty());
}

TEST_F(UpdateCheck, NothingNewerBelowTheServerFolder) {
  // The setup is older and the update equal to the program date, so neither is offered. Dates are
  // understood with and without slashes.
  version("[VERSION]\r\nSETUP=24/01/01\r\nUPDATE=240413\r\n[DATEN]\r\nUPDATE_CD=\r\n");
  EXPECT_FALSE(check());
  EXPECT_EQ(boxes(), (Boxes{{"Internet-Update", kCurrent}}));
  // The name is requested in lower case below the server folder, while the local copy keeps the
  // spelling from the settings.
  EXPECT_EQ(requested(), (std::vector<std::string>{"/update/versionqor.txt"}));
  EXPECT_NE(testing_support::fileText(t.context.folders.temp / "VersionQOR.txt").find("SETUP=24/01/01"),
            std::string::npos);
  EXPECT_EQ(common::GETREG_EINZELWERT(t.context, "HKCU", "", "UpdateDatum"), "01.05.2024");

  t.prompter.clear();
  server.respond("update/versionqor.txt", "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n");
  EXPECT_FALSE(check());
  // Read the double negation as "the text is the marker for a missing file". A stale version file
  // would otherwise be evaluated after a failed fetch.
  EXPECT_FALSE(testing_support::fileText(t.context.folders.temp / "VersionQOR.txt") != "<missing>")
      << "the older version file is erased first";
}

TEST_F(UpdateCheck, ANewerSetupIsSavedNeverStarted) {
  const std::string offer =
      "Es liegt ein neues Programm-Setup vom 01.05.2024 vor.\r\nEs werden die Programme und die Verzeichnisse "
      "upgedatet (bestehende Daten werden nicht überschrieben).\r\n\r\nMöchten Sie den Setup-Vorgang jetzt starten ?";
  // Both dates are newer and equal; the setup comes first in the choice, so the update is not
  // mentioned.
  version("[VERSION]\r\nSETUP=24/05/01\r\nUPDATE=20240501\r\n");
  server.respondOk("update/setup.exe", "MZ program");
  t.prompter.answer(true);
  EXPECT_TRUE(check());
  const fs::path saved = t.context.folders.temp / "Setup.exe";
  EXPECT_EQ(boxes(), (Boxes{{"Hinweis", offer}, {"Internet-Update", "Die Datei wurde gespeichert unter:\r\n" + saved.string()}}));
  EXPECT_EQ(testing_support::fileText(saved), "MZ program");
  EXPECT_EQ(requested(), (std::vector<std::string>{"/update/versionqor.txt", "/update/setup.exe"}));
  // Still false after the file was saved: the program is not told to close, as nothing is started.
  EXPECT_FALSE(t.context.switches.closeWithoutQuestion);

  t.prompter.clear();
  t.prompter.answer(false);
  // True again although the user declined. The question is then the only box and no saving is
  // reported.
  EXPECT_TRUE(check());
  EXPECT_EQ(boxes(), (Boxes{{"Hinweis", offer}}));
}

TEST_F(UpdateCheck, ANewerUpdateAsksForTheUpdateProgram) {
  // No program file is registered on the server, so the accepted download fails. The test looks at
  // the question, the request made and the absence of a saved file; the boxes of the failed
  // download follow the first one.
  version("[VERSION]\r\nSETUP=24/01/01\r\nUPDATE=24/05/02\r\n");
  t.prompter.answer(true);
  EXPECT_TRUE(check());
  ASSERT_FALSE(boxes().empty());
  EXPECT_EQ(boxes()[0], (std::pair<std::string, std::string>{
                            "Hinweis", "Es liegt ein neues Programm-Update vom 02.05.2024 vor.\r\nEs werden nur die "
                                       "Programme upgedatet, keine Daten.\r\n\r\nMöchten Sie den Update-Vorgang jetzt "
                                       "starten ?"}));
  EXPECT_EQ(requested().back(), "/update/update.msi");
  EXPECT_EQ(testing_support::fileText(t.context.folders.temp / "Update.MSI"), "<missing>");
}

TEST_F(UpdateCheck, CorrectionTablesAreFetchedAndOffered) {
  version("[UPDATE]\r\nDATEI=UPLEISTUNG;UPARTIKEL\r\nDATUM=20231001\r\n");
  // Each table consists of a DBF and an FPT file. Three of the four are served, and the missing
  // memo file of the second table makes the whole set incomplete.
  for (const char* file : {"UPLEISTUNG.DBF", "UPLEISTUNG.FPT", "UPARTIKEL.DBF"})
    server.respondOk(std::string("update/") + file, std::string("table ") + file);
  // Shared beginning of both outcomes. It lists the DBF names alone, although the FPT files are
  // fetched as well.
  const std::string text =
      "Der letzte Datenstand im QOR-Viewer ist vom 01.09.2023\r\nEs liegen Daten zur Korrektur der QOR-Datenbanken vom "
      "01.10.2023 auf dem Server.\r\nDateinamen\r\nUPLEISTUNG.DBF\r\nUPARTIKEL.DBF\r\nDie Datei/en konnte/n ";
  EXPECT_FALSE(check());
  ASSERT_EQ(boxes().size(), 3u) << "the failed download's own two boxes first";
  EXPECT_EQ(boxes().back(), (std::pair<std::string, std::string>{"Info", text + "nicht herunter geladen werden."}));
  EXPECT_EQ(requested(), (std::vector<std::string>{"/update/versionqor.txt", "/update/UPLEISTUNG.DBF",
                                                   "/update/UPLEISTUNG.FPT", "/update/UPARTIKEL.DBF",
                                                   "/update/UPARTIKEL.FPT"}));
  // With one file missing nothing may reach the shell, not even the table that arrived complete.
  EXPECT_TRUE(shell.corrections.empty());

  t.prompter.clear();
  server.respondOk("update/UPARTIKEL.FPT", "memo");
  t.prompter.answer(true);
  EXPECT_FALSE(check());
  EXPECT_EQ(boxes(), (Boxes{{"Hinweis", text + "herunter geladen werden.\r\n\r\nMöchten Sie den Korrektur-Vorgang "
                                               "jetzt starten ?"}}));
  ASSERT_EQ(shell.corrections.size(), 1u);
  // After consent the shell gets the DBF names and the date in its original form, not the one
  // shown to the user.
  EXPECT_EQ(shell.corrections[0].first, (std::vector<std::string>{"UPLEISTUNG.DBF", "UPARTIKEL.DBF"}));
  EXPECT_EQ(shell.corrections[0].second, "20231001");
}

TEST_F(UpdateCheck, ACorrectionTableNameThatIsNoPlainNameIsRefused) {
  // The name is dropped before any request, so the box has no file names and no download boxes
  // come before it.
  version("[UPDATE]\r\nDATEI=../x\r\nDATUM=20231001\r\n");
  EXPECT_FALSE(check());
  EXPECT_EQ(boxes(), (Boxes{{"Info", "Der letzte Datenstand im QOR-Viewer ist vom 01.09.2023\r\nEs liegen Daten zur "
                                     "Korrektur der QOR-Datenbanken vom 01.10.2023 auf dem Server.\r\nDateinamen\r\n"
                                     "Die Datei/en konnte/n nicht herunter geladen werden."}}));
  EXPECT_EQ(requested(), (std::vector<std::string>{"/update/versionqor.txt"}));
  EXPECT_FALSE(fs::exists(t.dir / "x.DBF"));
}

TEST_F(UpdateCheck, TheServerNoticeOnlyWithTheSwitchAndItsMarker) {
  version("[VERSION]\r\nSETUP=24/01/01\r\n");
  server.respondOk("update/alarm.txt", "Wartung am Montag");
  EXPECT_FALSE(check());
  EXPECT_EQ(requested(), (std::vector<std::string>{"/update/versionqor.txt"})) << "switch off: no request";

  // With the switch on the notice is fetched, but this text lacks the marker line and stays
  // hidden.
  t.context.switches.alarm = true;
  EXPECT_FALSE(check());
  EXPECT_EQ(requested().back(), "/update/alarm.txt");
  EXPECT_TRUE(desk.topMost.empty());

  const std::string notice = "!! Wichtige Information !!\r\nWartung am Montag";
  server.respondOk("update/alarm.txt", notice);
  EXPECT_FALSE(check());
  // The notice goes to the desk's topmost list instead of the ordinary boxes, with its marker line
  // included.
  EXPECT_EQ(desk.topMost, (Boxes{{"Hinweis", notice}}));
}

}  // namespace
