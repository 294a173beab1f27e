/*
 * Runs the shell commands that reach beyond the shell's own window: help pages, the about box,
 * sibling programs, documents and web links, and the table editor. Each test works on its own
 * program and data folders and calls a command by name. It then reads what the recorders hold:
 * messages, file choices, launches, saved settings and table calls. Answers to questions and
 * prompts have to be prepared before the command runs, because the command waits for them.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <fstream>

#include "common/programs/about_info.h"
#include "common/settings/registry.h"
#include "tests/support/recording_launcher.h"
#include "tests/support/test_context.h"
#include "tests/support_qt/url_catcher.h"
#include "tests/viewer/shell_fakes.h"
#include "ui/windows/helpabout.h"
#include "viewer/shell/shell_window.h"
#include "viewer/tools/passw_wnd.h"
#include "viewer/tools/std_data_window.h"

namespace {

namespace fs = std::filesystem;

using testing_support::UrlCatcher;

// The member order matters. The folders and the shell are initialised from t, so t comes first.
// The shell comes last and is destroyed first, while the recorders it was given still exist.
struct ShellOutsideCommands : ::testing::Test {
  testing_support::TestContext t;
  testing_support::RecordingLauncher launcher;
  testing_support::RecordingSettings settings;
  testing_support::RecordingTables tables;
  fs::path program = t.dir / "programm";
  fs::path data = t.dir / "DATEN_2324";
  viewer::STANDARDSHELLWINDOW shell{t.context, settings, tables};

  ShellOutsideCommands() {
    // The shell is already built when this body runs, so the launcher and folders set here, or
    // changed later by a test, count for the commands that follow.
    t.context.setLauncher(launcher);
    fs::create_directories(program);
    fs::create_directories(data);
    t.context.folders.program = program;
    // Appending an empty name adds a trailing separator. Paths with and without it compare as
    // different, so a test that checks this folder has to write data / "" as well.
    t.context.folders.data = data / "";
  }
  ~ShellOutsideCommands() override {
    // Without this switch the close could ask its question during the clean-up.
    t.context.switches.closeWithoutQuestion = true;
    shell.close();
  }
  // Needs at least one recorded message, so tests call it only after something was reported.
  const testing_support::RecordedMessage& last() const { return t.prompter.messages().back(); }
  QList<ui::HELPABOUT*> aboutBoxes() { return shell.findChildren<ui::HELPABOUT*>(); }

  // Answers the next modal password prompt with text, then presses the key.
  void answerPrompt(const QString& text, int key) {
    // The command blocks in the prompt's own event loop, so the timer is set beforehand and fires
    // inside that loop. The text is captured by value because the caller's string may be gone by
    // then.
    QTimer::singleShot(0, [text, key] {
      auto* prompt = qobject_cast<viewer::PASSW_WND*>(QApplication::activeModalWidget());
      ASSERT_NE(prompt, nullptr);
      prompt->findChild<QLineEdit*>("SLE1")->setText(text);
      // The key goes straight to the dialog, so the test does not depend on which control has the
      // focus.
      QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
      QApplication::sendEvent(prompt, &press);
    });
  }
  // Creates a small table in the data folder with a single character field, NAME, ten wide, and
  // returns its path.
  fs::path table(const std::string& name) {
    EXPECT_TRUE(dbf::Table::create(data / name, {{"NAME", 'C', 10, 0}}, dbf::Driver::Cdx).isOk());
    return data / name;
  }
};

TEST_F(ShellOutsideCommands, HelpCommandsOpenTheShippedPages) {
  // Points the program folder at the source tree, where the real help pages lie.
  t.context.folders.program = QOR_SOURCE_DIR;
  UrlCatcher catcher;
  // The handler applies to the whole process, so it is removed again as soon as both commands have
  // run.
  QDesktopServices::setUrlHandler("file", &catcher, "open");
  shell.runCommand("HILFEMENUE");
  shell.runCommand("HILFEINDEX");
  QDesktopServices::unsetUrlHandler("file");
  ASSERT_EQ(catcher.urls.size(), 2u);
  EXPECT_EQ(catcher.urls[0].toLocalFile().toStdString(), std::string(QOR_SOURCE_DIR) + "/resources/help/HelpContents.html");
  EXPECT_EQ(catcher.urls[1].toLocalFile().toStdString(), std::string(QOR_SOURCE_DIR) + "/resources/help/HelpIndex.html");
  EXPECT_TRUE(t.prompter.messages().empty());
}

TEST_F(ShellOutsideCommands, EveryHelpTopicOfTheWindowsHasAPage) {
  viewer::PASSW_WND prompt(nullptr, t.context);
  ui::HELPABOUT about(nullptr, t.context);
  // The topics of the shell, the prompt and the about box are asked from the objects themselves,
  // so a renamed topic without a matching page fails here.
  for (const QString& topic : {QStringLiteral("HelpContents"), QStringLiteral("HelpIndex"),
                               shell.property("helpContext").toString(), prompt.helpTopic(), about.helpTopic(),
                               QStringLiteral("Datenbanken"), QStringLiteral("START_WND")}) {
    EXPECT_TRUE(fs::is_regular_file(fs::path(QOR_SOURCE_DIR) / "resources/help" / (topic.toStdString() + ".html")))
        << topic.toStdString();
  }
}

TEST_F(ShellOutsideCommands, AboutBoxIsModelessFilledAndClosesWithEsc) {
  t.context.settings.userName = "meier";
  shell.runCommand("HELPABOUT");
  shell.runCommand("HELPABOUT");
  ASSERT_EQ(aboutBoxes().size(), 2);  // each choice makes another one
  ui::HELPABOUT* box = aboutBoxes()[0];
  EXPECT_FALSE(box->isModal());
  EXPECT_TRUE(box->isVisible());
  EXPECT_EQ(box->windowTitle(), QString::fromUtf8("über dieses Programm"));
  EXPECT_TRUE(box->findChild<QLabel*>("100")->text().startsWith("\nQOR-Viewer\nVersion 24/04/13\n"));
  EXPECT_EQ(box->findChild<QLabel*>("149")->text().toStdString(), program.string());
  EXPECT_FALSE(box->findChild<QLabel*>("119")->text().isEmpty());
  EXPECT_TRUE(box->findChild<QLabel*>("143")->text().contains(" x "));
  EXPECT_TRUE(box->timerRunning());

  box->findChild<QPushButton*>("116")->click();
  EXPECT_EQ(launcher.links, std::vector<std::string>{std::string("mailto:") + common::kSupportAddress});

  // The guarded pointer becomes null when the box is deleted, which makes the deletion visible.
  // Right after Esc the box is only hidden and its timer stopped; the object still exists.
  QPointer<ui::HELPABOUT> closing(box);
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(box, &escape);
  EXPECT_FALSE(closing->timerRunning());
  EXPECT_FALSE(closing->isVisible());
  QTest::qWait(0);
  // Deferred deletions are delivered explicitly, as the test does not run in an event loop that
  // would carry them out.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(closing.isNull());
  EXPECT_EQ(aboutBoxes().size(), 1);
}

// The program folder is empty here, so the sibling cannot be found. The shell has to stay as it
// was: visible, nothing saved, and the close question still switched on.
TEST_F(ShellOutsideCommands, MissingSiblingKeepsTheShellOpen) {
  shell.show();
  shell.runCommand("SYSTEMEINSTELLUNG");
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(last().text, "Das Programm 'Systemeinstellungen' konnte nicht im Programmpfad gefunden werden !");
  EXPECT_TRUE(shell.isVisible());
  EXPECT_TRUE(settings.saved.empty());
  EXPECT_FALSE(t.context.switches.closeWithoutQuestion);
}

TEST_F(ShellOutsideCommands, StartedSiblingEndsTheShellWithoutAQuestion) {
  // One byte is enough, because the launcher only records the start. The temporary stream closes
  // the file at the end of this statement.
  std::ofstream(program / "QOR_KONVERTER") << "x";
  shell.show();
  shell.runCommand("RAVAVEZUR");
  ASSERT_EQ(launcher.started.size(), 1u);
  EXPECT_EQ(launcher.started[0].program, program / "QOR_KONVERTER");
  EXPECT_EQ(settings.saved["LastExe"], (program / "QOR_VIEWER").string());
  EXPECT_TRUE(t.context.switches.closeWithoutQuestion);
  EXPECT_FALSE(shell.isVisible());
  // The order is part of the check: the global tables are closed before the temporary ones are
  // deleted.
  EXPECT_EQ(tables.calls, (std::vector<std::string>{"closeGlobalTables", "deleteTempTables"}));
  ASSERT_EQ(t.prompter.messages().size(), 1u);  // only the notice: no close question
  EXPECT_EQ(last().caption, "Zuzo-Datei-Ravavezur");
}

// The build puts the programs into one folder, as an installation has them: the viewer's menu finds and
// starts its siblings there.
struct SiblingInTheBuild {
  const char* command;
  const char* file;
  const char* noticeCaption;
};

// The shell fixture derives from the plain test class, so the parameter interface is added as a
// second base to provide GetParam().
struct ShellSiblingsInTheBuild : ShellOutsideCommands, ::testing::WithParamInterface<SiblingInTheBuild> {};

TEST_P(ShellSiblingsInTheBuild, MenuStartsTheBuiltProgram) {
  const fs::path built = QOR_VIEWER_DIR;
  ASSERT_TRUE(fs::exists(built / GetParam().file));
  EXPECT_NE(fs::status(built / GetParam().file).permissions() & fs::perms::owner_exec, fs::perms::none);
  t.context.folders.program = built / "";
  shell.show();
  shell.runCommand(GetParam().command);
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(last().caption, GetParam().noticeCaption);
  ASSERT_EQ(launcher.started.size(), 1u);
  // Both paths are resolved first, so links or a different spelling of the same folder do not
  // matter.
  EXPECT_EQ(fs::canonical(launcher.started[0].program), fs::canonical(built / GetParam().file));
}

INSTANTIATE_TEST_SUITE_P(Menu, ShellSiblingsInTheBuild,
                         ::testing::Values(SiblingInTheBuild{"RAVAVEZUR", "QOR_KONVERTER", "Zuzo-Datei-Ravavezur"},
                                           SiblingInTheBuild{"SYSTEMEINSTELLUNG", "QOR_SYSTEM",
                                                             "Systemeinstellungen"}));

TEST_F(ShellOutsideCommands, StartHelpAndWebPage) {
  std::ofstream(program / "StarthilfeQV.pdf") << "%PDF";
  shell.runCommand("STARTHILFE");
  EXPECT_EQ(launcher.locals, std::vector<fs::path>{program / "StarthilfeQV.pdf"});

  t.prompter.answer(true);
  shell.runCommand("INTSEITE");
  EXPECT_EQ(last().caption, "Wichtiger Hinweis");
  EXPECT_EQ(launcher.links, std::vector<std::string>{common::kProductPage});
  // Once a URL is stored, the question names it instead of the default page. The refusal then
  // leaves the count of opened links at one.
  common::SAVEREG_EINZELWERT(t.context, "HKCU", "", "URL", "https://www.example.de");
  t.prompter.answer(false);
  shell.runCommand("INTSEITE");
  EXPECT_NE(last().text.find("https://www.example.de"), std::string::npos);
  EXPECT_EQ(launcher.links.size(), 1u);
}

TEST_F(ShellOutsideCommands, TableEditorBehindThePasswordPrompt) {
  const fs::path file = table("LISTE.DBF");
  answerPrompt("falsch", Qt::Key_Escape);
  shell.runCommand("DATAWINDOW");  // Esc after a wrong entry: nothing follows (no file choice)
  EXPECT_TRUE(t.prompter.fileRequests().empty());

  t.prompter.clear();
  // The same path with the right password and Return leads on to the file choice.
  answerPrompt(QString::fromLatin1(common::kDefaultEditorPassword), Qt::Key_Return);
  // The second value is the read-only choice, which the editor has to take over.
  t.prompter.answerFiles(common::ChosenFiles{{file}, true});
  shell.runCommand("DATAWINDOW");
  ASSERT_EQ(t.prompter.fileRequests().size(), 1u);
  EXPECT_EQ(t.prompter.fileRequests()[0].caption, "DBase/Foxpro-Datei auswählen");
  EXPECT_TRUE(t.prompter.fileRequests()[0].offerReadOnly);
  EXPECT_EQ(t.prompter.fileRequests()[0].folder, data / "");
  ASSERT_EQ(shell.background().subWindowList().size(), 1);
  auto* editor = qobject_cast<viewer::STDDATAWINDOW*>(shell.background().subWindowList()[0]->widget());
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(editor->readOnly());
  EXPECT_TRUE(shell.GETCHILD("STDDATAWINDOW"));

  // "Neue Datei" of the editor's menu reaches the shell's file choice without a new prompt.
  t.prompter.answerFiles(common::ChosenFiles{{file}, false});
  editor->runCommand("FILEOPEN");
  EXPECT_EQ(shell.background().subWindowList().size(), 2);

  // The editor's window goes only after the deferred deletion, so the events are flushed before
  // counting. Of the two windows one remains.
  editor->runCommand("FILECLOSE");
  QTest::qWait(0);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(shell.background().subWindowList().size(), 1);
}

TEST_F(ShellOutsideCommands, TableEditorNeedsTheMainTablesFree) {
  const fs::path catalogue = table("QOR.DBF");
  // Stays open until the test ends and so keeps the table in use while the command checks its
  // access.
  std::unique_ptr<dbf::Table> held;
  ASSERT_TRUE(dbf::Table::open(catalogue, {}, held).isOk());
  shell.runCommand("DATAWINDOW");  // no prompt follows: a modal prompt would block here
  EXPECT_EQ(last().caption, "Zugriff-Prüfung");
}

TEST_F(ShellOutsideCommands, OnlyDbfFilesOpenInTheEditor) {
  // The file is never created, so the refusal rests on the name's extension, not on the content.
  shell.DOOPENFILE(QString::fromStdString((data / "LISTE.txt").string()), false);
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(last().caption, "Datei Öffnungs-Fehler");
  EXPECT_EQ(last().text, (data / "LISTE.txt").string() + " ist keine DBF-Datei");
  EXPECT_TRUE(shell.background().subWindowList().isEmpty());
}

TEST_F(ShellOutsideCommands, TakeOverWithOneEditionGreysItsItem) {
  shell.runCommand("UEBERNAHME");
  // rfind with start position 0 returns 0 only if the text begins with this sentence; whatever
  // follows it is left open. The fixture has just one data folder, DATEN_2324.
  EXPECT_EQ(last().text.rfind("Es ist nur 1 Jahresausgabe der QOR-Daten vorhanden.", 0), 0u);
  EXPECT_FALSE(shell.menuItem(29116)->isEnabled());
}

}  // namespace
