/*
 * Checks how JAHRWAHL_WND lists the edition folders beside the current data folder and how a
 * double click switches to another one. A switch stores the new folder, releases this program's
 * instance entry, starts the program again and then closes the shell. The starter is replaced by a
 * lambda in some tests, so that they can count starts, look at the state at that moment or make
 * the start fail. The results are read back from the stored settings, the recorded prompts and the
 * calls on the recording tables.
 */
#include "viewer/edition/jahrwahl_wnd.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <fstream>

#include "common/settings/registry.h"
#include "platform/instance_registry.h"
#include "tests/support/recording_launcher.h"
#include "tests/support/test_context.h"
#include "tests/viewer/shell_fakes.h"
#include "viewer/edition/edition_switch.h"
#include "viewer/shell/shell_window.h"

namespace {
namespace fs = std::filesystem;

// context and prompter refer into test, and server is built from its folder, so test has to be
// declared before them.
struct JahrwahlTest : ::testing::Test {
  testing_support::TestContext test;
  common::Context& context = test.context;
  testing_support::RecordingPrompter& prompter = test.prompter;
  fs::path server = test.dir / "QOR";
  testing_support::RecordingSettings settings;
  testing_support::RecordingTables tables;

  void SetUp() override {
    // Two edition folders, one folder without a year in its name, and below a plain file whose
    // name begins like an edition. The file must not be listed or counted.
    for (const char* name : {"DATEN_2122", "DATEN_2223", "Datensicherung"}) fs::create_directories(server / name);
    std::ofstream(server / "DATEN_LISTE.TXT") << "a file, no edition";
    context.folders.data = server / "DATEN_2122/";
  }

  // An empty result stands for a value that was not stored; the tests for a refused switch rely on
  // this.
  std::string stored(const char* name) { return common::GETREG_EINZELWERT(context, "HKCU", "", name); }

  static QString text(QWidget& window, const char* name) { return window.findChild<QLabel*>(name)->text(); }
};

TEST_F(JahrwahlTest, ListsTheEditionFoldersOnly) {
  viewer::JAHRWAHL_WND window(nullptr, context);
  ASSERT_TRUE(window.SETUP());
  EXPECT_EQ(window.windowTitle(), "Auswahl der Jahresausgabe");
  EXPECT_EQ(text(window, "TXT102").toStdString(), server.string());
  EXPECT_EQ(text(window, "TXT101"), "3");
  auto* list = window.findChild<ui::ListView*>("LISTVIEW1");
  ASSERT_EQ(list->rows().rowCount(), 3);
  EXPECT_EQ(list->value(0, "PFAD"), "DATEN_2122");
  // The four digits are two years of two digits: 2122 becomes 2021-2022.
  EXPECT_EQ(list->value(0, "JAHR"), "2021-2022");
  EXPECT_EQ(list->value(0, "ATTR"), "D");
  EXPECT_EQ(list->value(2, "PFAD"), "Datensicherung");
  // A folder without years gets nine blanks, as many characters as 2021-2022 has.
  EXPECT_EQ(list->value(2, "JAHR"), "         ");
  EXPECT_EQ(list->rows().headerData(2, Qt::Horizontal, Qt::DisplayRole), QString::fromUtf8("Datum/Zeit,letzte Änderg."));
  EXPECT_TRUE(prompter.messages().empty());
}

TEST_F(JahrwahlTest, OneEditionOnlyKeepsTheDialogClosed) {
  // This leaves DATEN_2122 as the one folder, next to the file.
  fs::remove_all(server / "DATEN_2223");
  fs::remove_all(server / "Datensicherung");
  viewer::JAHRWAHL_WND window(nullptr, context);
  EXPECT_FALSE(window.SETUP()) << "the file DATEN_LISTE.TXT is no second edition";
  ASSERT_EQ(prompter.messages().size(), 1u);
  EXPECT_EQ(prompter.messages()[0].caption, "");
  EXPECT_EQ(prompter.messages()[0].text, "Es ist nur 1 Jahresausgabe der QOR-Daten vorhanden.\r\nEin Wechsel auf eine "
                                         "andere Ausgabe ist somit nicht möglich.");
}

TEST_F(JahrwahlTest, ManyEditionsOpenScrolledToTheLast) {
  // year * 101 + 1 joins a year and the next one: 23 gives 2324 and 30 gives 3031. The eight new
  // folders and the three of the fixture make eleven rows, so the last index is 10.
  for (int year = 23; year < 31; ++year) fs::create_directories(server / ("DATEN_" + std::to_string(year * 101 + 1)));
  viewer::JAHRWAHL_WND window(nullptr, context);
  ASSERT_TRUE(window.SETUP());
  window.show();
  // The row positions read below depend on the layout and scrolling, so pending events are handled
  // first.
  QApplication::processEvents();
  auto* list = window.findChild<ui::ListView*>("LISTVIEW1");
  const int last = list->rows().rowCount() - 1;
  EXPECT_GT(last, 8);
  EXPECT_TRUE(list->viewport()->rect().intersects(list->visualRect(list->model()->index(last, 0))));
}

TEST_F(JahrwahlTest, TheCurrentEditionOrAnEmptySpotChangesNothing) {
  viewer::JAHRWAHL_WND window(nullptr, context);
  ASSERT_TRUE(window.SETUP());
  int starts = 0;
  // Counts the starts and reports success, so a start made by mistake shows up in the count at the
  // end.
  window.setStarter([&] { return ++starts > 0; });
  window.LISTVIEWMOUSEBUTTONDOUBLECLICK(0);
  ASSERT_EQ(prompter.messages().size(), 1u);
  EXPECT_EQ(prompter.messages()[0].caption, "Unsinn");
  EXPECT_EQ(prompter.messages()[0].text, "Es kann doch nicht auf den bestehenden Pfad gewechselt werden!");
  EXPECT_EQ(stored("InstallPath"), "");
  EXPECT_EQ(stored("LastSession"), "");

  // The same folder in lower case and without the closing slash still counts as the current one.
  context.folders.data = server / "daten_2122";
  window.LISTVIEWMOUSEBUTTONDOUBLECLICK(0);
  EXPECT_EQ(prompter.messages().back().caption, "Unsinn") << "compared without case and closing separator";

  window.show();
  QApplication::processEvents();
  auto* list = window.findChild<ui::ListView*>("LISTVIEW1");
  // The three rows do not reach the bottom of the viewport, so a point three pixels above its edge
  // hits no row.
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, QPoint(5, list->viewport()->height() - 3));
  EXPECT_EQ(prompter.messages().back().caption, "Hinweis");
  EXPECT_EQ(prompter.messages().back().text, "Warum klicken Sie in ein leeres Feld ?");
  EXPECT_EQ(starts, 0);
}

TEST_F(JahrwahlTest, ASwitchStoresTheNewFolderHandsOverAndEndsTheShell) {
  platform::InstanceRegistry instances(test.dir / "runtime");
  instances.publish("QOR-Viewer * Version 24/04/13");
  context.instances = &instances;
  // A second registry on the same folder sees the published entry as another program instance
  // would.
  platform::InstanceRegistry observer(test.dir / "runtime");
  viewer::STANDARDSHELLWINDOW shell(context, settings, tables);
  shell.show();
  // The window is a child of the shell and is deleted by hand at the end, while the shell still
  // exists. Qt then takes it off the shell's list of children, so it is not deleted twice.
  auto* window = new viewer::JAHRWAHL_WND(&shell, context);
  ASSERT_TRUE(window->SETUP());
  bool lockFreeAtStart = false;
  // Runs in the middle of the switch and notes whether the entry was already gone at that point.
  // Checking after the call would not show the order.
  window->setStarter([&] {
    lockFreeAtStart = observer.running().empty();
    return true;
  });
  window->LISTVIEWMOUSEBUTTONDOUBLECLICK(1);

  const std::string newFolder = (server / "DATEN_2223").string() + "/";
  EXPECT_EQ(stored("InstallPath"), newFolder);
  EXPECT_EQ(stored("PfadWechsel"), "TRUE");
  const std::string session = stored("LastSession");
  // The time is the current one, so just its shape is checked: 16 characters with dots at 2 and 5,
  // a blank at 10, a colon at 13 and digits elsewhere, as in 13.04.2024 09:05.
  ASSERT_EQ(session.size(), 16u) << session;
  for (std::size_t i = 0; i < session.size(); ++i) {
    const char expected = i == 2 || i == 5 ? '.' : i == 10 ? ' ' : i == 13 ? ':' : '9';
    if (expected == '9') {
      EXPECT_TRUE(session[i] >= '0' && session[i] <= '9') << session;
    } else {
      EXPECT_EQ(session[i], expected) << session;
    }
  }
  ASSERT_EQ(prompter.messages().size(), 1u);
  EXPECT_EQ(prompter.messages()[0].caption, "QOR-Viewer Neustart");
  EXPECT_EQ(prompter.messages()[0].text,
            "Sie haben einen neuen Datenpfad gewählt.\r\n" + newFolder +
                "\r\nDer QOR-Viewer wird jetzt beendet und zur Initialisierung der anderen Datenbasis neu gestartet."
                "\r\nSollte wider Erwarten der automatische Neustart nicht erfolgen, so starten Sie den QOR-Viewer "
                "manuell.");
  EXPECT_TRUE(lockFreeAtStart) << "the new instance must not find this one";
  EXPECT_TRUE(context.switches.closeWithoutQuestion);
  // Handles a close that may still be queued before the shell is checked. The global tables have
  // to be closed before the temporary ones are deleted.
  QApplication::processEvents();
  EXPECT_FALSE(shell.isVisible());
  EXPECT_EQ(tables.calls, (std::vector<std::string>{"closeGlobalTables", "deleteTempTables"}));
  delete window;
}

TEST_F(JahrwahlTest, TheNewInstanceIsTheMainProgramOfTheProgramFolder) {
  context.folders.program = test.dir / "programm";
  fs::create_directories(context.folders.program);
  std::ofstream(context.folders.program / "QOR_VIEWER") << "program";
  // No starter is set here, so the start goes through the context's launcher, where the test reads
  // the program and its arguments.
  testing_support::RecordingLauncher launcher;
  context.setLauncher(launcher);
  viewer::JAHRWAHL_WND window(nullptr, context);
  ASSERT_TRUE(window.SETUP());
  window.LISTVIEWMOUSEBUTTONDOUBLECLICK(1);
  ASSERT_EQ(launcher.started.size(), 1u);
  EXPECT_EQ(launcher.started[0].program, context.folders.program / "QOR_VIEWER");
  EXPECT_TRUE(launcher.started[0].arguments.empty());
  EXPECT_TRUE(context.switches.closeWithoutQuestion);
}

TEST_F(JahrwahlTest, AFailedStartKeepsThisProgramAndItsLock) {
  platform::InstanceRegistry instances(test.dir / "runtime");
  instances.publish("QOR-Viewer * Version 24/04/13");
  context.instances = &instances;
  // Calls the switch directly with a starter that fails. The new folder stays stored, but the
  // program goes on running, so its instance entry has to be there again and closing without a
  // question must stay off.
  const auto result = viewer::PFADWECHSEL(context, (server / "DATEN_2223/").string(), viewer::Clock::now(),
                                          [] { return false; });
  EXPECT_EQ(result, viewer::EditionSwitch::NotStarted);
  EXPECT_EQ(prompter.messages().back().caption, "QOR_Viewer");
  EXPECT_EQ(prompter.messages().back().text, "Das QOR-Viewer-Programm konnte nicht gestartet werden !");
  EXPECT_FALSE(context.switches.closeWithoutQuestion);
  EXPECT_EQ(stored("InstallPath"), (server / "DATEN_2223/").string()) << "the next start uses the new folder";
  EXPECT_EQ(platform::InstanceRegistry(test.dir / "runtime").running().size(), 1u);
}

}  // namespace
