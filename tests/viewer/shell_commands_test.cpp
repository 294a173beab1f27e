/*
 * Runs the shell's menu commands by name and checks which window or message each one leads to. The
 * windows are modal, so runCommand returns only after they have closed. Most tests therefore queue
 * a zero timer beforehand, which fires in the window's own event loop, notes the class name and
 * closes it. Messages and questions go to a prompter that records them and gives prepared answers,
 * so those answers must be set before the command runs.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiSubWindow>
#include <QTimer>

#include "common/catalog/structures.h"
#include "common/files/folder_choice.h"
#include "common/programs/shell_requests.h"
#include "common/tables/table_objects.h"
#include "tests/support/demo_catalogue.h"
#include "tests/support/test_context.h"
#include "tests/viewer/main_tables.h"
#include "tests/viewer/shell_fakes.h"
#include "viewer/shell/shell_menu_table.h"
#include "viewer/shell/shell_window.h"
#include "viewer/shell/shell_window_commands.h"

namespace {

namespace fs = std::filesystem;

// Member order matters: data is derived from t, and the shell keeps working with the context,
// settings and tables declared before it.
struct ShellCommands : ::testing::Test {
  testing_support::TestContext t;
  testing_support::RecordingSettings settings;
  testing_support::RecordingTables tables;
  fs::path data = t.dir / "DATEN_2627";
  viewer::STANDARDSHELLWINDOW shell{t.context, settings, tables};

  ShellCommands() { t.context.folders.data = data.string() + "/"; }
  ~ShellCommands() override {
    // Set before close(), so that ending the shell at teardown needs no answer from the prompter.
    t.context.switches.closeWithoutQuestion = true;
    shell.close();
  }
  // Caption and text of everything shown so far. Tests compare the whole list, so an unexpected
  // extra message fails them as well.
  std::vector<std::pair<std::string, std::string>> messages() const {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& message : t.prompter.messages()) out.emplace_back(message.caption, message.text);
    return out;
  }
};

using Messages = std::vector<std::pair<std::string, std::string>>;

TEST_F(ShellCommands, ProjectPrintNeedsACatalogueWithRecords) {
  // The tables exist but hold no records. The command must say so and leave no table open behind
  // it.
  testing_support::createMainTables(data);
  shell.runCommand("PROJEKTDRUCK");
  EXPECT_EQ(messages(), (Messages{{"Daten", "Es wurden noch keine Daten eingelesen !"}}));
  EXPECT_FALSE(common::SERVER_OK(t.context.tables.H_Server));

  t.prompter.clear();
  testing_support::buildDemoCatalogue(t.context, data);
  QString shown;
  bool catalogueOpen = false;
  QTimer::singleShot(0, [&] {
    // Without a modal window the name stays empty, and the comparison after the command reports
    // it.
    if (QWidget* window = QApplication::activeModalWidget()) {
      shown = window->metaObject()->className();
      // Has to be read here, while the window is up: by the time runCommand returns the tables are
      // closed again.
      catalogueOpen = common::SERVER_OK(t.context.tables.H_Server);
      window->close();
    }
  });
  t.prompter.choose(std::nullopt);  // no projects yet: the project-folder step asks for the former folder
  shell.runCommand("PROJEKTDRUCK");
  EXPECT_EQ(shown, "viewer::PROJ_WND");
  EXPECT_TRUE(catalogueOpen) << "the window works on the catalogue the command opened";
  EXPECT_FALSE(common::SERVER_OK(t.context.tables.H_Server)) << "closing from the shell closes the global tables";
}

TEST_F(ShellCommands, ConstructionTimesAskFirst) {
  // With No as the answer, the question must remain the only message.
  t.prompter.answer(false);
  shell.runCommand("BAUZEITRECHNEN");
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(t.prompter.messages()[0].caption, "Hinweis vor der Berechnung");
  EXPECT_TRUE(t.prompter.messages()[0].text.ends_with(
      "rückgängig gemacht werden.\r\n\r\nSoll die Neuberechnung aller Bauzeiten wirklich durchgeführt werden ?"));

  // The calculation needs data only once the question is answered Yes, so the catalogue is built
  // here.
  testing_support::buildDemoCatalogue(t.context, data);
  t.prompter.clear();
  t.prompter.answer(true);
  QString shown;
  QTimer::singleShot(0, [&] {
    if (QWidget* window = QApplication::activeModalWidget()) {
      shown = window->metaObject()->className();
      window->close();
    }
  });
  shell.runCommand("BAUZEITRECHNEN");
  // The first message is the question itself; a second one would explain why no window came, so it
  // is printed on failure.
  EXPECT_EQ(shown, "viewer::RECHBAU_WND") << (messages().size() > 1 ? messages()[1].second : "");
  EXPECT_FALSE(common::SERVER_OK(t.context.tables.E_Server));
}

TEST_F(ShellCommands, TheCheckDigitCalculatorOpens) {
  QString shown;
  QTimer::singleShot(0, [&] {
    if (QWidget* window = QApplication::activeModalWidget()) {
      shown = window->metaObject()->className();
      window->close();
    }
  });
  // Works without any tables: the test creates none, and no message may appear.
  shell.runCommand("PRUEFZIFFER");
  EXPECT_EQ(shown, "viewer::PRUEZI_WND");
  EXPECT_TRUE(t.prompter.messages().empty());
}

TEST_F(ShellCommands, ManualUpdateCheckKeepsTheProgramWhenNothingStarted) {
  // Shown first, because isVisible() below could not otherwise tell whether the program was kept.
  shell.show();
  shell.runCommand("MANUELLUPDATE");
  EXPECT_TRUE(shell.isVisible());
  // The settings hold none of the four values. All the gaps are gathered in one message, one line
  // each.
  EXPECT_EQ(messages(), (Messages{{"Fehler Internet-Parameter",
                                   "es wurde keine gültige URL(Internetadresse) aus der Registry gelesen.\r\n"
                                   "es wurde kein gültiger Versions-Datei-Name aus der Registry gelesen.\r\n"
                                   "es wurde kein gültiger Setup-Datei-Name aus der Registry gelesen.\r\n"
                                   "es wurde kein gültiger Update-Datei-Name aus der Registry gelesen.\r\n"}}));
}

TEST_F(ShellCommands, TheConverterWindowNeedsTheAccessPage) {
  testing_support::createMainTables(data);
  shell.runCommand("QOR_CONNECTC");
  ASSERT_FALSE(t.prompter.messages().empty());
  EXPECT_EQ(t.prompter.messages().back().caption, "Decodierung");
  EXPECT_TRUE(t.prompter.messages().back().text.starts_with("Die Datei \"Zugriff_Json.txt\" ist nicht vorhanden!"))
      << "no download folder yet: the page is looked up by its bare name";
}

TEST_F(ShellCommands, TheQuickEntryOpensOnceAProjectExists) {
  // The folder alone is not enough: without BAU.DBF in it the command reports that there are no
  // projects.
  fs::create_directories(data / "Projekt");
  shell.runCommand("SCHNELL");
  EXPECT_EQ(messages(), (Messages{{"Projektdaten", "Es sind bisher keine Projekte angelegt.\r\nBitte legen Sie zunächst im "
                                                   "Fenster Projektdruck des QOR-Viewers ein neues erstes Projekt an."}}));
  // The table is created without a record, so its existence alone lets the quick entry open.
  ASSERT_TRUE(dbf::Table::create(data / "Projekt" / "BAU.DBF", common::catalog::projectStructure(), dbf::Driver::Cdx));
  QString shown;
  QTimer::singleShot(0, [&] {
    if (QWidget* window = QApplication::activeModalWidget()) {
      shown = window->metaObject()->className();
      window->close();
    }
  });
  shell.runCommand("SCHNELL");
  EXPECT_EQ(shown, "ui::SCHNELL_WND");
}

TEST_F(ShellCommands, ThePositionWindowOpensOnTheCatalogue) {
  testing_support::buildDemoCatalogue(t.context, data);
  t.context.folders.temp = t.dir / "temp";
  fs::create_directories(t.context.folders.temp);
  QString shown;
  QTimer::singleShot(0, [&] {
    if (QWidget* window = QApplication::activeModalWidget()) {
      shown = window->metaObject()->className();
      window->close();
    }
  });
  shell.runCommand("QOR_DIALOG");
  EXPECT_EQ(shown, "viewer::QORV_WND") << (messages().empty() ? "" : messages().front().second);
}

TEST_F(ShellCommands, TheImportedFilesRegisterOpens) {
  testing_support::buildDemoCatalogue(t.context, data);
  // Replaces the demo catalogue's register with an empty one, so that the first run finds nothing
  // to list.
  fs::remove(data / "VORLAUF.DBF");
  ASSERT_TRUE(dbf::Table::create(data / "VORLAUF.DBF", common::catalog::DBSTRUC_VORLAUF(), dbf::Driver::Cdx).isOk());
  shell.runCommand("EINGELESEN");
  EXPECT_EQ(messages(), (Messages{{"Daten", "Es wurden noch keine Dateien eingelesen !"}}));

  std::unique_ptr<dbf::Table> registry;
  ASSERT_TRUE(dbf::Table::open(data / "VORLAUF.DBF", {}, registry).isOk());
  // One blank record is enough for the window to open.
  ASSERT_TRUE(registry->appendBlank().isOk());
  // Closes the table, so the record is written and the file is free before the command opens it.
  registry.reset();
  QString shown;
  QTimer::singleShot(0, [&] {
    if (QWidget* window = QApplication::activeModalWidget()) {
      shown = window->metaObject()->className();
      window->close();
    }
  });
  shell.runCommand("EINGELESEN");
  EXPECT_EQ(shown, "viewer::EINDAT_WND");
}

TEST_F(ShellCommands, TheImportDialogOpens) {
  testing_support::buildDemoCatalogue(t.context, data);
  t.context.folders.program = t.dir / "prog";
  QString shown;
  QTimer::singleShot(0, [&] {
    if (QWidget* window = QApplication::activeModalWidget()) {
      shown = window->metaObject()->className();
      // This dialog is ended through its cancel handler, called by name, and not through close().
      QMetaObject::invokeMethod(window, "PSHCANCEL");
    }
  });
  // Any file choice the import dialog offers is cancelled.
  t.prompter.answerFiles(std::nullopt);
  shell.runCommand("DATA_INPUT");
  EXPECT_EQ(shown, "viewer::NORMEIN_WND") << (messages().empty() ? "" : messages().front().second);
}

TEST_F(ShellCommands, TheArticleWindowOpensOnTheArticleMaster) {
  testing_support::buildDemoCatalogue(t.context, data);
  QString shown;
  QTimer::singleShot(0, [&] {
    if (QWidget* window = QApplication::activeModalWidget()) {
      shown = window->metaObject()->className();
      window->close();
    }
  });
  shell.runCommand("ARTIKEL_DIALOG");
  EXPECT_EQ(shown, "viewer::MAT_WND") << (messages().empty() ? "" : messages().front().second);
  EXPECT_EQ(t.context.tables.A_Server, nullptr) << "the menu's article window closes the tables";
}

TEST_F(ShellCommands, FolderChooser) {
  const fs::path start = t.dir / "Daten";
  // A cancelled choice gives back the start folder exactly as passed, without a slash added.
  t.prompter.choose(std::nullopt);
  EXPECT_EQ(common::FOLDER(t.prompter, start), start);
  t.prompter.choose(t.dir / "C" / "Daten");
  EXPECT_EQ(common::FOLDER(t.prompter, start), (t.dir / "C/Daten/").string());
  // A path that already ends in a slash and two blanks comes back with the blanks cut and no
  // second slash. This call goes through the shell's own FOLDER, which takes and returns QString.
  t.prompter.choose(fs::path((t.dir / "Daten/").string() + "  "));
  EXPECT_EQ(shell.FOLDER(QString::fromStdString(start.string())).toStdString(), (t.dir / "Daten/").string());
}

TEST_F(ShellCommands, StartupStepsOpenTablesInTheRawEditor) {
  testing_support::createMainTables(data);
  // Called through the interface the shell implements. The table opens as a subwindow in the
  // shell's background area.
  common::ShellRequests& requests = shell;
  requests.DOOPENFILE(data / "QOR.DBF");
  EXPECT_EQ(shell.background().subWindowList().size(), 1);
}

// Every command of the menu, run once on the demo catalogue as a cautious user would: each question is
// answered No, each file choice cancelled, and each window that comes up is closed again by its cancel
// handler. The program survives them all.
TEST_F(ShellCommands, EveryMenuCommandRunsAndItsWindowsCloseAgain) {
  testing_support::buildDemoCatalogue(t.context, data);
  t.context.folders.temp = t.dir / "temp";
  t.context.folders.program = t.dir / "prog";
  fs::create_directories(t.context.folders.temp);
  fs::create_directories(t.context.folders.program);
  t.prompter.declineUnasked();
  shell.show();
  QStringList opened;
  // Repeats, unlike the single timers above, because one command may bring up several windows in
  // turn. It also fires inside the event loop of a modal window.
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (window == &shell || !window->isVisible()) continue;
      opened << QString::fromLatin1(window->metaObject()->className());
      // invokeMethod returns false when the window has no such method; it is then closed in the
      // ordinary way, so that no command can hang.
      if (!QMetaObject::invokeMethod(window, "PSHCANCEL")) window->close();
    }
  });
  closer.start(20);
  for (const viewer::MenuEntry& entry : viewer::EMPTYSHELLMENU().entries) {
    // Entries that are not items carry nothing to run, and FILEEXIT would end the shell needed for
    // the remaining commands.
    if (entry.kind != viewer::MenuKind::Item || std::string_view(entry.command) == "FILEEXIT") continue;
    SCOPED_TRACE(entry.command);
    shell.runCommand(QString::fromLatin1(entry.command));
    // Handles what a command left in the event queue, so that a late close of the shell is charged
    // to the right command.
    QApplication::processEvents();
    ASSERT_TRUE(shell.isVisible());
  }
  closer.stop();
  // Without this list the loop would pass even if no command opened anything.
  for (const char* window : {"viewer::QORV_WND", "viewer::MAT_WND", "viewer::KUPRECH_WND", "viewer::HERST_WND",
                             "viewer::PRUEZI_WND", "viewer::NORMEIN_WND", "viewer::PROJ_WND", "viewer::SICH_WND"}) {
    EXPECT_TRUE(opened.contains(QString::fromLatin1(window))) << window << " never came up: " << opened.join(' ').toStdString();
  }
}

}  // namespace
