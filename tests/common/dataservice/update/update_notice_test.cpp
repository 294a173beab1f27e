// The converter's notify-only form of the update check: nothing but the version file, the notice file and
// the date answer is fetched, nothing is started, and every offer is a notice to start the QOR-Viewer.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/dataservice/update/update_check.h"
#include "common/settings/registry.h"
#include "tests/common/dataservice/update/update_server_test.h"
#include "tests/support/file_text.h"

namespace {

using testing_support::Boxes;

// Unlike in the viewer's form, this box also appears next to an offer, before or after it
// depending on the case.
const std::string kCurrent =
    "Die Programm-Version 24/04/13 ist aktuell.\r\nDieser Prüf-Vorgang kann im Dialog 'Internet-Update-Parameter' "
    "ausgeschaltet, oder auf einen anderen Zeitrahmen gesetzt werden.";

// Runs the same server setting through the notify-only form. The constructor sets an exe name for
// the update because this form does not accept msi, and without it the fault box would come up in
// place of the expected ones.
class UpdateNotice : public testing_support::UpdateServerTest {
 protected:
  UpdateNotice() { set("UpdateEXE", "Update.EXE"); }
  // The NotifyOnly tag takes the place of the shell, so the check has nothing to hand corrections
  // to.
  bool check() { return common::INTERNETUPDATE(t.prompter, t.context, common::NotifyOnly{}, desk, server.route()); }
};

// The same setup name with msi is valid in the viewer's form. Here it ends the check before any
// request, and the date stays unset.
TEST_F(UpdateNotice, OnlyProgramNamesEndingInExeAreValid) {
  set("DateiEXE", "SETUP.MSI");
  EXPECT_FALSE(check());
  EXPECT_EQ(boxes(), (Boxes{{"Fehler Internet-Parameter",
                             "es wurde kein gültiger Setup-Datei-Name aus der Registry gelesen.\r\n"}}));
  EXPECT_EQ(common::GETREG_EINZELWERT(t.context, "HKCU", "", "UpdateDatum"), "");
  EXPECT_TRUE(requested().empty());
}

TEST_F(UpdateNotice, ANewerSetupIsToldAfterTheVersionBoxAndNothingIsFetched) {
  version("[VERSION]\r\nSETUP=24/05/01\r\nUPDATE=24/05/01\r\n");
  // The setup is served so that a download would succeed and appear in the list of requests.
  server.respondOk("update/setup.exe", "MZ program");
  EXPECT_TRUE(check());
  EXPECT_EQ(boxes(),
            (Boxes{{"Internet-Update", kCurrent},
                   {"Hinweis",
                    "Es liegt ein neues Programm-Setup vom 01.05.2024 vor.\r\nEs werden die Programme und die "
                    "Verzeichnisse upgedatet (bestehende Daten werden nicht überschrieben).\r\nDie Update-Historie "
                    "erreichen Sie über das Menü *Optionen-Internet-Update-Parameter*\r\n\r\nStarten Sie für das "
                    "Setup den QOR-Viewer !"}}));
  EXPECT_EQ(requested(), (std::vector<std::string>{"/update/versionqor.txt"}));
  EXPECT_EQ(common::GETREG_EINZELWERT(t.context, "HKCU", "", "UpdateDatum"), "01.05.2024");
}

TEST_F(UpdateNotice, ANewerUpdateNamesItsWord) {
  version("[VERSION]\r\nSETUP=24/01/01\r\nUPDATE=24/05/02\r\n");
  EXPECT_TRUE(check());
  // Fatal, because the lines below index the second box. The first is the version box, as with a
  // setup.
  ASSERT_EQ(boxes().size(), 2u);
  EXPECT_TRUE(boxes()[1].second.starts_with("Es liegt ein neues Programm-Update vom 02.05.2024 vor.\r\n"));
  EXPECT_TRUE(boxes()[1].second.ends_with("Starten Sie für das Update den QOR-Viewer !"));
}

TEST_F(UpdateNotice, ADataPackageOfTheEditionIsToldOnlyWhenNewerThanTheData) {
  // The correction date is also newer than the data, yet the package takes precedence. Its notice
  // comes before the version box, the reverse of the order for a setup, and the result is false.
  version("[VERSION]\r\nSETUP=24/01/01\r\n[DATEN]\r\nUPDATE_CD=24/03/01\r\n[UPDATE]\r\nDATUM=20231001\r\n");
  EXPECT_FALSE(check());
  EXPECT_EQ(boxes(), (Boxes{{"Hinweis", "Es liegt ein neues Daten-Update für CD-Paket  vom 01.03.2024 vor.\r\n\r\n"
                                        "Starten Sie für das Update den QOR-Viewer !"},
                            {"Internet-Update", kCurrent}}));

  // Not after the data's date: the version box alone; the correction date is not looked at.
  t.prompter.clear();
  // Raises the data date to that of the package. Equal is not newer, so the notice disappears.
  t.context.settings.DUpdate = "24/03/01";
  EXPECT_FALSE(check());
  EXPECT_EQ(boxes(), (Boxes{{"Internet-Update", kCurrent}}));
}

TEST_F(UpdateNotice, ACorrectionIsToldAloneAndNothingIsFetched) {
  version("[UPDATE]\r\nDATEI=UPLEISTUNG\r\nDATUM=20231001\r\n");
  // Switched on to show that a correction ends the check early: neither the notice file is
  // requested nor the version box shown.
  t.context.switches.alarm = true;
  EXPECT_FALSE(check());
  EXPECT_EQ(boxes(), (Boxes{{"Hinweis", "Der letzte Datenstand im QOR-Viewer ist vom 01.09.2023\r\nEs liegen Daten "
                                        "zur Korrektur der QOR-Datenbanken vom 01.10.2023 auf dem Server.\r\n\r\n"
                                        "Starten Sie für das Update den QOR-Viewer !"}}));
  EXPECT_EQ(requested(), (std::vector<std::string>{"/update/versionqor.txt"}));
  EXPECT_TRUE(shell.corrections.empty());
}

TEST_F(UpdateNotice, TheServerNoticeStaysOnTop) {
  version("[VERSION]\r\nSETUP=24/01/01\r\n");
  t.context.switches.alarm = true;
  const std::string notice = "!! Wichtige Information !!\r\nWartung am Montag";
  server.respondOk("update/alarm.txt", notice);
  EXPECT_FALSE(check());
  // The notice and the version box land in separate lists, so this test says nothing about which
  // of them comes first.
  EXPECT_EQ(desk.topMost, (Boxes{{"Hinweis", notice}}));
  EXPECT_EQ(boxes(), (Boxes{{"Internet-Update", kCurrent}}));
}

}  // namespace
