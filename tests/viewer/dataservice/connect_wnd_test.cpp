/*
 * Checks the window that starts the downloader, shows the downloaded pages and runs the imports.
 * The fixture builds data, program and download folders in a temporary directory and stores the
 * user's settings, and open() then creates the window and runs SETUP on them. Files and settings a
 * test needs at the start therefore have to be written before open(). The tests work the controls
 * by object name and read the results from the settings, the log files, the prompter and the
 * recording launcher.
 */
#include "viewer/dataservice/connect_wnd.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

#include "common/demo/catalogue_tables.h"
#include "common/settings/registry.h"
#include "dbf/table.h"
#include "tests/common/dataservice/page_builder.h"
#include "tests/support/file_text.h"
#include "tests/support/recording_launcher.h"
#include "tests/support/recording_waiter.h"
#include "tests/support/test_context.h"
#include "tests/viewer/main_tables.h"
#include "tests/viewer/shell_fakes.h"
#include "viewer/dataservice/head_db_wnd.h"
#include "viewer/shell/shell_window.h"

namespace {

namespace fs = std::filesystem;
using common::dataservice::kDownloaderKey;

// The five methods become the five rows of the list, and supplier_shortcut is the last of them at
// index 4.
constexpr const char* kPage = R"({"STATUS": true, "DATE_EXPIRED": "31.12.2026",
  "methods": ["service_item_description", "service_item_predescription", "article", "article_plus", "supplier_shortcut"],
  "supplier": [{"STEUER_KZ": "GV", "NAME": "ABC"}, {"STEUER_KZ": "GV", "NAME": "XYZ"}]})";

class ConnectWnd : public ::testing::Test {
 protected:
  ConnectWnd() {
    c.folders.data = t.dir / "DATEN_2627/";
    c.folders.program = t.dir / "program/";
    // Differs from DL_Path below. SETUP switches the context to DL_Path, and closing the window
    // puts this folder back.
    c.folders.download = c.folders.data / "Download/";
    fs::create_directories(c.folders.program);
    // Also creates the data folder above it, which has to exist before the main tables are
    // written.
    fs::create_directories(c.folders.data / "Struktur");
    testing_support::createMainTables(c.folders.data);
    c.setWaiter(waiter);
    c.setLauncher(launcher);
    fs::create_directories(downloads);
    testing_support::writeFileText(downloads / "Zugriff_Json.txt", kPage);
    testing_support::writeFileText(program, "program");
    setUser("DL_Path", downloads.string() + "/");
    setUser("Connect_PathFile", program.string());
    setUser("LastChange", "01.05.2026 09:00");
  }
  void setUser(const char* name, const std::string& value) {
    common::SAVEREG_EINZELWERT(c, "HKCU", kDownloaderKey, name, value);
  }
  std::string user(const char* name) { return common::GETREG_EINZELWERT(c, "HKCU", kDownloaderKey, name); }
  // The window stays in the fixture until the test ends. If SETUP fails, the last message shown to
  // the user is added to the test output.
  viewer::CONNECT_WND& open() {
    window = std::make_unique<viewer::CONNECT_WND>(nullptr, c);
    EXPECT_TRUE(window->SETUP()) << (t.prompter.messages().empty() ? "" : t.prompter.messages().back().text);
    return *window;
  }
  template <class Control = QWidget>
  Control* control(const char* name) const {
    auto* found = window->findChild<Control*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  bool enabled(const char* name) const { return control(name)->isEnabled(); }
  bool ticked(const char* name) const { return control<QCheckBox>(name)->isChecked(); }

  testing_support::TestContext t;
  common::Context& c = t.context;
  testing_support::RecordingWaiter waiter;
  testing_support::RecordingLauncher launcher;
  fs::path downloads = t.dir / "dl";
  fs::path program = t.dir / "QOR_ConnectC";
  // Declared last and so destroyed first, while the context, the waiter and the launcher it works
  // with still exist.
  std::unique_ptr<viewer::CONNECT_WND> window;
};

TEST_F(ConnectWnd, SetupShowsTheDownloadsAndTheOptions) {
  setUser("ChkQORAuto", "FALSE");
  setUser("ChkUpdate", "true");
  for (const char* name : {"service_item_description_json.txt", "service_item_predescription_json.txt",
                           "supplier_shortcut_ABC_json.txt"}) {
    testing_support::writeFileText(downloads / name, "{}");
  }
  open();
  EXPECT_EQ(control<QLabel>("TXT101")->text().toStdString(), downloads.string() + "/");
  EXPECT_EQ(control<QLabel>("TXT106")->text(), "01.05.2026 09:00");
  EXPECT_EQ(control<QLabel>("TXT104")->text(), "345");
  // The stored FALSE becomes TRUE while the window is open and goes back to FALSE when it closes,
  // as the end of this test shows.
  EXPECT_EQ(user("ChkQORAuto"), "TRUE");
  EXPECT_FALSE(ticked("CHK3"));
  EXPECT_TRUE(ticked("CHK1"));
  EXPECT_FALSE(ticked("CHK2")) << "ChkBackup was missing";
  for (const char* name : {"CHK5", "CHK6", "CHK7", "CHK9"}) EXPECT_TRUE(ticked(name)) << name;
  EXPECT_TRUE(enabled("PSHCONNECT"));
  EXPECT_TRUE(enabled("PSHQOR"));
  EXPECT_TRUE(enabled("PSHGHIMPORT"));
  EXPECT_FALSE(enabled("CHK20"));
  // The window has not been shown, so isVisible() would be false for any control. isVisibleTo()
  // tells whether the button would appear with the window.
  EXPECT_FALSE(control("PSHMETASTAMM")->isVisibleTo(window.get())) << "service mode only";
  auto* list = control<ui::ListView>("LISTVIEW1");
  ASSERT_EQ(list->rows().rowCount(), 5);
  EXPECT_EQ(c.folders.download, downloads.string() + "/");

  // The double-click on the supplier row shows the supplier counters; without a row a hint.
  window->LISTVIEWMOUSEBUTTONDOUBLECLICK();
  EXPECT_EQ(t.prompter.messages().back().text, "Fehlerhaftes Objekt, erneut auswählen.");
  // Rows count from 0, so 4 is the fifth method of the page. The check below makes sure of the row
  // before the double click.
  list->setCurrentIndex(list->rows().index(4, 0));
  ASSERT_EQ(list->value(4, "DATEI").toString(), "supplier_shortcut");
  window->LISTVIEWMOUSEBUTTONDOUBLECLICK();
  EXPECT_EQ(t.prompter.messages().back().caption, "Info GH");
  EXPECT_TRUE(t.prompter.messages().back().text.starts_with("GH  | Total  | Datum-Zeit          | Neu   | Update  | Del   | Nr"));

  // The picture needs its folder, since saving does not create one. grab() renders the window
  // without showing it, and a failed save does not fail the test.
  QDir().mkpath(QStringLiteral(QOR_BUILD_DIR) + "/screenshots");
  window->grab().save(QStringLiteral(QOR_BUILD_DIR) + "/screenshots/connect_wnd.png");

  // Closing writes the session and gives the download folder back.
  QTest::keyClick(window.get(), Qt::Key_Escape);
  EXPECT_EQ(window->result(), 2);
  EXPECT_EQ(c.folders.download, c.folders.data / "Download/");
  EXPECT_EQ(user("ChkQORAuto"), "FALSE");
  EXPECT_EQ(user("ChkAllData"), "FALSE");
  // The time changes with each run, so just the length is checked: a date and time such as
  // 01.05.2026 09:00 has 16 characters.
  EXPECT_EQ(user("LastSessionViewer").size(), 16u);
}

// Unlocking does not simply enable everything: BUTTONSET(true) works out again what the access
// page and the downloaded files permit.
TEST_F(ConnectWnd, ButtonsetLocksTheRunControlsButNotBeenden) {
  fs::remove(downloads / "Zugriff_Json.txt");
  // Replaces the fixture's page by one that names a single method and no suppliers.
  testing_support::writeFileText(downloads / "Zugriff_Json.txt",
                                 R"({"STATUS": true, "DATE_EXPIRED": "", "methods": ["service_item_description"]})");
  testing_support::writeFileText(downloads / "article_json.txt", "{}");
  testing_support::writeFileText(downloads / "article_plus_json.txt", "{}");
  // Has to be set before open(), as SETUP decides from it about the service controls.
  c.settings.maintainerMode = true;
  open();
  EXPECT_TRUE(enabled("PSHMETASTAMM"));
  window->BUTTONSET(false);
  for (const char* name : {"PSHCONNECT", "PSHDLPFAD", "PSHMETASTAMM", "LISTVIEW1", "CHK1", "CHK10"}) {
    EXPECT_FALSE(enabled(name)) << name;
  }
  // Stays usable during a run, so that the user can still cancel it.
  EXPECT_TRUE(enabled("PSHCANCEL"));
  window->BUTTONSET(true);
  EXPECT_FALSE(enabled("PSHMETASTAMM")) << "no supplier page";
  EXPECT_TRUE(enabled("PSHCONNECT"));
  EXPECT_TRUE(enabled("CHK10"));
  EXPECT_FALSE(enabled("CHK5")) << "package 3 only";
  EXPECT_FALSE(ticked("CHK5"));
  EXPECT_FALSE(enabled("CHK7"));
  EXPECT_TRUE(enabled("PSHCANCEL"));
}

TEST_F(ConnectWnd, TheDownloaderStartsAndThePollStopsAtTheNextChange) {
  open();
  control<QPushButton>("PSHCONNECT")->click();
  control<QPushButton>("PSHCONNECT")->click();
  // The second click starts the program again: a running poll does not block the button.
  ASSERT_EQ(launcher.started.size(), 2u);
  EXPECT_EQ(launcher.started[0].program, program);
  EXPECT_TRUE(launcher.started[0].arguments.empty());
  EXPECT_TRUE(window->pollRunning());

  // POLL is called directly, so the test does not wait for the timer.
  window->POLL();  // the machine key has none: the user's value, unchanged
  EXPECT_TRUE(window->pollRunning());
  // The machine's value now equals the one shown, so the newer user value set next must not end
  // the poll.
  common::SAVEREG_EINZELWERT(c, "HKLM", kDownloaderKey, "LastChange", "01.05.2026 09:00");
  setUser("LastChange", "02.05.2026 08:00");
  window->POLL();
  EXPECT_TRUE(window->pollRunning()) << "the user's value counts only without the machine's";
  common::SAVEREG_EINZELWERT(c, "HKLM", kDownloaderKey, "LastChange", "03.05.2026 12:30");
  window->POLL();
  EXPECT_FALSE(window->pollRunning());
  // The value that ended the poll is also the one the label takes over.
  EXPECT_EQ(control<QLabel>("TXT106")->text(), "03.05.2026 12:30");
}

TEST_F(ConnectWnd, FolderChoiceAndExplorer) {
  open();
  t.prompter.choose(fs::path("/x/Daten"));
  control<QPushButton>("PSHDLPFAD")->click();
  // The chosen path has no final slash. The window adds it before showing and storing the path.
  EXPECT_EQ(control<QLabel>("TXT101")->text(), "/x/Daten/");
  EXPECT_EQ(user("DL_Path"), "/x/Daten/");
  EXPECT_FALSE(enabled("PSHQOR"));
  t.prompter.choose(std::nullopt);
  // Plants a different value, so that the write after a cancelled choice can be seen at all.
  setUser("DL_Path", "other");
  control<QPushButton>("PSHDLPFAD")->click();
  EXPECT_EQ(user("DL_Path"), "/x/Daten/") << "cancel writes the unchanged text again";

  control<QLabel>("TXT101")->clear();
  control<QPushButton>("PSHEXPLORER")->click();
  ASSERT_EQ(launcher.locals.size(), 1u);
  // With an empty path label the program folder is opened instead.
  EXPECT_EQ(launcher.locals[0], c.folders.program);
}

TEST_F(ConnectWnd, EscWhileAPageIsReadCancelsTheRead) {
  open();
  window->show();
  // Puts the window into the state of a running read without needing a page.
  window->setPageBeingRead(true);
  QTest::keyClick(window.get(), Qt::Key_Escape);
  EXPECT_TRUE(c.cancel);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(user("ChkQORAuto"), "TRUE") << "not closed";
  // The test does not reset the reading state in between, so the first Escape has to be enough for
  // the second one to close the window.
  QTest::keyClick(window.get(), Qt::Key_Escape);
  EXPECT_FALSE(window->isVisible());
}

TEST_F(ConnectWnd, TheRunButtonsAskFirstAndDoNothingWhileARunWorks) {
  for (const char* name : {"service_item_description_json.txt", "service_item_predescription_json.txt"}) {
    testing_support::writeFileText(downloads / name, "{}");
  }
  open();
  window->show();
  control<QCheckBox>("CHK7")->setChecked(false);
  t.prompter.clear();
  // The answer is queued before the click, because the question is answered while the click is
  // being handled.
  t.prompter.answer(false);
  control<QPushButton>("PSHQOR")->click();
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(t.prompter.messages()[0].caption, "Sicherheits-Abfrage");
  EXPECT_TRUE(enabled("PSHQOR")) << "nothing started";

  t.prompter.clear();
  // Marks a run as active without starting one. Both handlers then have to return before they ask
  // their question.
  window->lists().running = true;
  window->PSHQOR();
  window->PSHGHIMPORT();
  EXPECT_TRUE(t.prompter.messages().empty());
  QTest::keyClick(window.get(), Qt::Key_Escape);
  EXPECT_TRUE(c.cancel) << "Beenden cancels the run";
  EXPECT_TRUE(window->isVisible());
  // Cleared so that the window is not destroyed with a run still marked as active.
  window->lists().running = false;
}

// The pages are empty objects and no mapping rows are added, so the import starts but cannot
// complete. It has to restore the catalogue, unlock the window and still show its log.
TEST_F(ConnectWnd, AFullImportWithoutMappingRowsEndsIncompleteWithTheTablesAsTheyWere) {
  for (const char* name : {"service_item_description_json.txt", "service_item_predescription_json.txt"}) {
    testing_support::writeFileText(downloads / name, "{}");
  }
  ASSERT_TRUE(common::demo::createCatalogueTables(t.prompter, c));
  open();
  window->show();
  control<QCheckBox>("CHK6")->setChecked(false);
  control<QCheckBox>("CHK7")->setChecked(false);
  // Keeps the bytes of the table before the run, so the comparison at the end covers header and
  // records alike.
  const std::string catalogue = testing_support::fileText(c.folders.data / "QOR.DBF");
  t.prompter.clear();
  t.prompter.declineUnasked();
  // The Yes is for the security question that precedes the run.
  t.prompter.answer(true);
  control<QPushButton>("PSHQOR")->click();
  const auto& messages = t.prompter.messages();
  // Guards the index below: with fewer than two messages the unsigned subtraction would wrap
  // around. Counting from the end leaves the number of earlier messages open.
  ASSERT_GE(messages.size(), 2u);
  EXPECT_EQ(messages[messages.size() - 2].caption, "QOR-Autoload");
  EXPECT_EQ(messages.back().text, "QOR-Dekodierung beendet, lesen Sie die Protokolle.");
  EXPECT_EQ(testing_support::fileText(c.folders.data / "QOR.DBF"), catalogue) << "the safety copy put back";
  EXPECT_EQ(launcher.locals.back(), downloads / "Protokoll_QORImport.txt");
  // The run mark and the button lock have to be released after an incomplete run too, or no
  // further run could start.
  EXPECT_FALSE(window->lists().running);
  EXPECT_TRUE(enabled("PSHQOR"));
}

TEST_F(ConnectWnd, DbFieldLinkOpensTheMappingEditorWhichReadsAPagesHeader) {
  c.settings.maintainerMode = true;
  open();
  const fs::path page = downloads / "article_json.txt";
  testing_support::writeFileText(page, dataservice_test::pageText(2, dataservice_test::articles(2)));
  // Queued for the editor, which asks for a page file when PSHJSON runs below.
  t.prompter.choose(page);
  std::string table;
  // The click further down blocks as long as the editor is open, so this has to be queued before
  // it. The editor is found among the top-level widgets, as the test holds no pointer to it.
  QTimer::singleShot(0, [&] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      auto* editor = qobject_cast<viewer::HEAD_DB_WND*>(widget);
      if (!editor || !editor->isVisible()) continue;
      table = editor->table()->path().filename().string();
      editor->PSHJSON();
      // Ends the editor. Without this the click would not return.
      editor->PSHCANCEL();
    }
  });
  control<QPushButton>("PSHHEADERDB")->click();
  EXPECT_EQ(table, "STRUK_K.DBF");
  // The page holds two articles with the same fields, and the header lists the field names once,
  // with their quotation marks.
  EXPECT_EQ(window->LESE_AHEADER(), (common::StringList{"\"id\"", "\"name\"", "\"status\""}));
}

TEST_F(ConnectWnd, ProjectGeneratorsLogThatTheyAreNotAvailableAndOpenTheLog) {
  open();
  // After SETUP this is the folder from DL_Path, so the log is expected there and not under the
  // data folder.
  fs::create_directories(c.folders.download);
  window->PSHEXTPRJ();
  const fs::path log = c.folders.download / "Protokoll_Projekte.txt";
  // The log is written in a single-byte character set with CR LF line ends, so ü is the one byte
  // FC. The g after it is no hex digit and ends the escape.
  EXPECT_EQ(testing_support::fileText(log), "Beispielprojekte generieren: noch nicht verf\xFCgbar\r\n"
                                            "Externe Projekte (Kapitel 99) generieren: noch nicht verf\xFCgbar\r\n");
  EXPECT_EQ(launcher.locals, std::vector<fs::path>{log});
  EXPECT_TRUE(enabled("PSHEXTPRJ"));
}

TEST_F(ConnectWnd, TheSeparateBillCheckWritesItsLogThenAsksAboutThePreTexts) {
  ASSERT_TRUE(common::demo::createCatalogueTables(t.prompter, c));
  {
    std::unique_ptr<dbf::Table> preTexts;
    dbf::TableOptions exclusive;
    // The table is opened exclusively and closed again before the window exists, so the two do not
    // compete for it.
    exclusive.exclusive = true;
    ASSERT_TRUE(dbf::Table::open(c.folders.data / "VORTEXT.DBF", exclusive, preTexts));
    ASSERT_TRUE(preTexts->appendBlank());
    // The text is 120 characters long, longer than the 100 the short text keeps, so the check at
    // the end also shows the cut.
    ASSERT_TRUE(preTexts->putMemo("VT_BEZ", std::string(120, 'v')));
    ASSERT_TRUE(preTexts->close());
  }
  open();
  fs::create_directories(c.folders.download);
  t.prompter.clear();
  t.prompter.answer(true);
  window->PSHSTCKL();
  EXPECT_EQ(testing_support::fileText(c.folders.download / "Protokoll_Stueckliste.txt"),
            "St\xFC" "cklistenpr\xFC" "fung beendet: 0 Fehler.\r\n");
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(t.prompter.messages()[0].caption, "Stücklistenprüfung beendet");
  EXPECT_EQ(t.prompter.messages()[0].text, "Soll die Übernahme der Kurz-Vortexte fortgesetzt werden ?");
  std::unique_ptr<dbf::Table> preTexts;
  ASSERT_TRUE(dbf::Table::open(c.folders.data / "VORTEXT.DBF", {}, preTexts));
  // The record was appended last, so it is found at the bottom of the table.
  ASSERT_TRUE(preTexts->goBottom());
  std::string shortText;
  ASSERT_TRUE(preTexts->getString("VT_KURZ", shortText));
  EXPECT_EQ(shortText, std::string(100, 'v')) << "Yes copied the short pre-texts";
}

TEST_F(ConnectWnd, AnotherDataFolderIsACopyTheProgramRestartsOn) {
  // The period becomes part of the new folder's name, which the last check expects to begin with
  // DATEN_2627_.
  c.edition.DATEN_ZEITRAUM = "2627";
  open();
  std::vector<bool> starts;
  // Replaces the real restart. It records the call and reports success, so the test program itself
  // keeps running.
  window->setStarter([&] {
    starts.push_back(true);
    return true;
  });
  t.prompter.clear();
  t.prompter.answer(true);
  window->PSHZIELPFAD();
  ASSERT_EQ(starts.size(), 1u);
  const std::string installed = common::GETREG_EINZELWERT(c, "HKCU", "", "InstallPath");
  // The stored path ends with a slash. The first parent_path() removes just that, the second leads
  // to the folder above.
  EXPECT_EQ(fs::path(installed).parent_path().parent_path(), t.dir.path());
  EXPECT_TRUE(fs::exists(fs::path(installed) / "QOR.DBF")) << installed;
  // A result of 0 from rfind with start 0 means that the name begins with the prefix. What follows
  // the prefix is left open.
  EXPECT_EQ(fs::path(installed).parent_path().filename().string().rfind("DATEN_2627_", 0), 0u) << installed;
}

TEST_F(ConnectWnd, TheShellCommandOpensTheWindow) {
  testing_support::RecordingSettings settings;
  testing_support::RecordingTables tables;
  viewer::STANDARDSHELLWINDOW shell{c, settings, tables};
  QString shown;
  QTimer watch;  // the set-up lets pending events run, so wait for the dialog to come up
  QObject::connect(&watch, &QTimer::timeout, [&] {
    // Null until the modal window is up, so the timer simply tries again 10 ms later.
    if (QWidget* dialog = QApplication::activeModalWidget()) {
      // Stopped first, so that no further tick presses the button a second time.
      watch.stop();
      shown = dialog->metaObject()->className();
      // The dialog is known here just as a QWidget, so its handler is called by name through the
      // meta object. This lets the blocking command below return.
      QMetaObject::invokeMethod(dialog, "PSHCANCEL");
    }
  });
  watch.start(10);
  shell.QOR_CONNECTC();
  EXPECT_EQ(shown, "viewer::CONNECT_WND");
  // Lets the shell close without its question, for which no answer is queued here.
  c.switches.closeWithoutQuestion = true;
  shell.close();
}

}  // namespace
