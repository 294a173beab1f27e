/*
 * Drives the backup and restore dialog through its named controls and checks the option text, the
 * command line, the messages and the files that really end up on disk. A test calls SETUP with a
 * mode first, then queues the answers and folder choices in the prompter, and only then clicks,
 * because the click handlers ask while they run. The dialog, the prompter, the progress display
 * and the copy all work on one shared context. The restore tests add a shell as parent, since a
 * restore over the current data folder has to end the whole program when the dialog closes.
 */
#include "viewer/backup/sich_wnd.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <fstream>

#include "tests/support/file_text.h"
#include "tests/support/recording_launcher.h"
#include "tests/support/test_context.h"
#include "tests/viewer/main_tables.h"
#include "tests/viewer/shell_fakes.h"
#include "viewer/shell/shell_window.h"

namespace {
namespace fs = std::filesystem;

// The order of the members matters: test comes first because context, prompter and both paths are
// initialised from it.
struct SichWndTest : ::testing::Test {
  testing_support::TestContext test;
  common::Context& context = test.context;
  testing_support::RecordingPrompter& prompter = test.prompter;
  fs::path data = test.dir / "QOR" / "DATEN_2122";
  fs::path backup = test.dir / "SICHERUNG";
  testing_support::RecordingSettings settings;
  testing_support::RecordingTables tables;

  // Fills the data folder with the main tables and one extra file whose text shows later whether a
  // copy took place. The backup folder is deliberately not created, so a test can tell from its
  // existence whether something was copied.
  void SetUp() override {
    testing_support::createMainTables(data);
    std::ofstream(data / "STDPARAM.DAT") << "[PARAM]";
    fs::create_directories(test.dir / "temp");
    context.folders.data = data;
    context.folders.temp = test.dir / "temp";
  }

  // Finds a control by its object name. The default type is enough for checks such as isEnabled;
  // clicks and texts need the concrete class. EXPECT is used because ASSERT cannot stand in a
  // function that returns a value.
  template <class T = QWidget>
  static T* control(QWidget& window, const char* name) {
    T* found = window.findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }

  // Joins the numbers of the checked boxes CHK1 to CHK8 into one string: with boxes 2, 4, 5, 6 and
  // 7 checked the result is "24567". A single comparison thus covers all eight boxes.
  static std::string checkedNames(QWidget& window) {
    std::string names;
    for (int i = 1; i <= 8; ++i) {
      if (control<QCheckBox>(window, QStringLiteral("CHK%1").arg(i).toUtf8().constData())->isChecked()) {
        names += std::to_string(i);
      }
    }
    return names;
  }
};

TEST_F(SichWndTest, ProgramsAndBoxesBuildTheOptionText) {
  viewer::SICH_WND window(nullptr, context);
  ASSERT_TRUE(window.SETUP(common::BackupMode::Backup));
  EXPECT_EQ(window.windowTitle(), "QOR-Sicherung-Import-Export");
  EXPECT_EQ(control<QPlainTextEdit>(window, "MLE1")->toPlainText().toStdString(), data.string());
  EXPECT_TRUE(control(window, "PSHEXPLORER1")->isEnabled());
  EXPECT_FALSE(control(window, "PSHEXPLORER2")->isEnabled());
  EXPECT_FALSE(control(window, "PSHOK")->isEnabled());
  // No program button has been clicked yet, so these are the defaults of xCopy, the program the
  // dialog starts with.
  EXPECT_EQ(window.optionText(), " /E /Y /V /H /R");
  EXPECT_EQ(checkedNames(window), "24567");
  EXPECT_FALSE(control(window, "CHK1")->isEnabled());
  testing_support::RecordingLauncher launcher;
  context.setLauncher(launcher);
  control<QPushButton>(window, "PSHEXPLORER1")->click();
  EXPECT_EQ(launcher.locals, std::vector<fs::path>{data}) << "the folder goes to the desktop";

  // Choosing Robocopy replaces the whole option set: /MIR and a log file in the temp folder come
  // in, and boxes 4 to 7 no longer apply.
  control<QRadioButton>(window, "RDB1")->click();
  EXPECT_EQ(window.optionText(), " /MIR /LOG:\"" + (test.dir / "temp" / "Robo.TXT").string() + "\"");
  for (const char* disabled : {"CHK4", "CHK5", "CHK6", "CHK7"}) EXPECT_FALSE(control(window, disabled)->isEnabled());
  control<QCheckBox>(window, "CHK8")->click();
  EXPECT_EQ(window.optionText(), " /MIR") << "without /LOG: no log path";
  // Clearing the /MIR box falls back to /E, so subfolders are still copied but the text no longer
  // asks for a mirror.
  control<QCheckBox>(window, "CHK1")->click();
  EXPECT_EQ(window.optionText(), " /E");

  // The third program has its own order of options and locks boxes 1 and 8 again, the two that
  // belong to /MIR and /LOG.
  control<QRadioButton>(window, "RDB2")->click();
  EXPECT_EQ(window.optionText(), " /E /H /R /Y /V");
  EXPECT_FALSE(control(window, "CHK1")->isEnabled());
  EXPECT_FALSE(control(window, "CHK8")->isEnabled());
  // /E and /S exclude each other and one of them stays on: clearing box 2 turns "24567" into
  // "34567", and clearing box 3 turns it back.
  control<QCheckBox>(window, "CHK2")->click();
  EXPECT_EQ(checkedNames(window), "34567") << "unchecking /E checks /S";
  control<QCheckBox>(window, "CHK3")->click();
  EXPECT_EQ(checkedNames(window), "24567") << "unchecking /S checks /E";
  // Box 5 stands for /R here, so exactly that option leaves the text while the others keep their
  // order.
  control<QCheckBox>(window, "CHK5")->click();
  EXPECT_EQ(window.optionText(), " /E /H /Y /V");
}

TEST_F(SichWndTest, BackupRunsBehindTheSafetyQuestion) {
  viewer::SICH_WND window(nullptr, context);
  ASSERT_TRUE(window.SETUP(common::BackupMode::Backup));
  // An empty choice stands for a cancelled folder dialog. With no earlier target there is nothing
  // to keep, so the field stays empty and no message appears.
  prompter.choose(std::nullopt);
  control<QPushButton>(window, "PSHWAHLZIEL")->click();
  EXPECT_TRUE(control<QPlainTextEdit>(window, "MLE2")->toPlainText().isEmpty()) << "no old path: nothing asked";
  prompter.choose(backup);
  control<QPushButton>(window, "PSHWAHLZIEL")->click();
  // The field shows the chosen folder with a closing slash, while the question and the command
  // line further down carry the path without it.
  EXPECT_EQ(control<QPlainTextEdit>(window, "MLE2")->toPlainText().toStdString(), backup.string() + "/");
  ASSERT_TRUE(control(window, "PSHOK")->isEnabled());

  // A refusal must copy nothing, hence the check that the backup folder still doesn't exist.
  prompter.answer(false);
  control<QPushButton>(window, "PSHOK")->click();
  EXPECT_FALSE(control(window, "PSHOK")->isEnabled()) << "No leaves OK disabled";
  EXPECT_FALSE(fs::exists(backup));
  ASSERT_EQ(prompter.messages().size(), 1u);
  EXPECT_EQ(prompter.messages()[0].caption, "nochmalige Anfrage zur Sicherheit");
  EXPECT_EQ(prompter.messages()[0].text, "Alle Dateien des QOR-Datenpfad\r\n" + data.string() +
                                             "\r\nwerden in den ausgewählten Sicherungspfad kopiert.\r\n" +
                                             backup.string() + "\r\n\r\nSind diese Angaben richtig (Befehl ausführen) ?");

  // Cancelling the choice when a target is already set leads to a question instead. Yes keeps the
  // old path and enables OK again, which the refusal above had disabled; without this step the
  // next click on PSHOK would do nothing.
  prompter.choose(std::nullopt);
  prompter.answer(true);
  control<QPushButton>(window, "PSHWAHLZIEL")->click();
  EXPECT_EQ(prompter.messages().back().caption, "Verzeichnis-Auswahl");
  EXPECT_TRUE(control(window, "PSHOK")->isEnabled()) << "the old path was kept";

  // Empties the recorded messages so that the count of two below covers this run alone: the safety
  // question and the closing notice.
  prompter.clear();
  prompter.answer(true);
  control<QPushButton>(window, "PSHOK")->click();
  EXPECT_EQ(window.lastCommandLine(),
            "xCopy \"" + data.string() + "/*.*\"  \"" + backup.string() + "/*.*\" /E /Y /V /H /R");
  ASSERT_EQ(prompter.messages().size(), 2u);
  EXPECT_EQ(prompter.messages()[1].caption, "Hinweis");
  EXPECT_EQ(prompter.messages()[1].text, "Der XCopy-Prozess wurde durchgeführt.");
  EXPECT_EQ(testing_support::fileText(backup / "STDPARAM.DAT"), "[PARAM]");
  EXPECT_EQ(test.progress.captions(), std::vector<std::string>{"QOR-Sicherung-Import-Export"});
  EXPECT_FALSE(test.progress.cancelAllowed()) << "a copy cannot be stopped half-way";
  // The total counts files: 10 + 1 = 11. The last position must reach the same number, otherwise
  // the display would stop short of the end.
  EXPECT_EQ(test.progress.total(), 11) << "ten main tables and STDPARAM.DAT";
  EXPECT_EQ(test.progress.positions().back(), 11);
  EXPECT_TRUE(test.progress.finished());
  EXPECT_TRUE(control(window, "PSHOK")->isEnabled());
  // The xCopy options name no log file, so there is no protocol to open.
  EXPECT_FALSE(control(window, "PSHPROTOKOLL")->isEnabled());
}

TEST_F(SichWndTest, AFailedRestoreSaysSoAndDoesNotEndTheProgram) {
  // A restore needs a source, so a real backup is made first, directly through runBackup and
  // without the dialog.
  ASSERT_TRUE(common::runBackup(common::BackupMode::Backup,
                                common::copyCommandLine(common::CopyProgram::XCopy, data.string(), backup.string(),
                                                        " /E /Y /V /H /R"))
                  .ok);
  // Makes the data differ from the backup. If the text is "[PARAM]" afterwards the restore has
  // written the file; if it is still "changed since" it has not.
  std::ofstream(data / "STDPARAM.DAT") << "changed since";
  platform::CopyHooks failing;
  // Lets each file copy fail with an I/O error, which reaches the dialog through setCopyHooks and
  // has to be set before PSHOK is clicked.
  failing.copyFile = [](const fs::path&, const fs::path&) { return std::make_error_code(std::errc::io_error); };

  viewer::STANDARDSHELLWINDOW shell(context, settings, tables);
  auto* window = new viewer::SICH_WND(&shell, context);
  ASSERT_TRUE(window->SETUP(common::BackupMode::Restore));
  // In restore mode the data folder is filled in as the target, in backup mode as the source. Only
  // the source remains to be chosen here.
  EXPECT_EQ(control<QPlainTextEdit>(*window, "MLE2")->toPlainText().toStdString(), data.string());
  window->setCopyHooks(failing);
  prompter.choose(backup);
  control<QPushButton>(*window, "PSHWAHLQUELLE")->click();
  prompter.answer(true);
  control<QPushButton>(*window, "PSHOK")->click();
  ASSERT_EQ(prompter.messages().size(), 2u);
  EXPECT_EQ(prompter.messages()[1].caption, "Fehler");
  const std::string& text = prompter.messages()[1].text;
  // Only the start and the end of the message are compared; the text between them is left open.
  EXPECT_TRUE(text.starts_with("Der XCopy-Prozess konnte nicht korrekt durchgeführt werden.\r\nExit-Fehler = 5\r\n"));
  EXPECT_TRUE(text.ends_with("\r\n\r\nDas Ziel-Verzeichnis wurde nicht verändert.")) << text;
  EXPECT_EQ(testing_support::fileText(data / "STDPARAM.DAT"), "changed since");

  prompter.clear();
  control<QPushButton>(*window, "PSHCANCEL")->click();
  // Runs events that are still queued, so an end command posted by the dialog would take effect
  // before the checks.
  QApplication::processEvents();
  EXPECT_TRUE(prompter.messages().empty());
  EXPECT_FALSE(context.switches.closeWithoutQuestion);
  // The window is a child of the shell. Deleting it here removes it from its parent, so the
  // shell's destructor does not delete it a second time.
  delete window;
}

TEST_F(SichWndTest, ARestoreEndsTheProgramWhenTheDialogCloses) {
  ASSERT_TRUE(common::runBackup(common::BackupMode::Backup,
                                common::copyCommandLine(common::CopyProgram::XCopy, data.string(), backup.string(),
                                                        " /E /Y /V /H /R"))
                  .ok);
  std::ofstream(data / "STDPARAM.DAT") << "changed since";
  viewer::STANDARDSHELLWINDOW shell(context, settings, tables);
  shell.show();
  auto* window = new viewer::SICH_WND(&shell, context);
  ASSERT_TRUE(window->SETUP(common::BackupMode::Restore));
  control<QRadioButton>(*window, "RDB1")->click();
  prompter.choose(backup);
  control<QPushButton>(*window, "PSHWAHLQUELLE")->click();
  prompter.answer(true);
  control<QPushButton>(*window, "PSHOK")->click();
  EXPECT_EQ(window->lastCommandLine(), "Robocopy \"" + backup.string() + "\" \"" + data.string() + "\" /MIR /LOG:\"" +
                                           (test.dir / "temp" / "Robo.TXT").string() + "\"");
  ASSERT_EQ(prompter.messages().size(), 2u) << "no project folder beside the backup: nothing moved, nothing said";
  EXPECT_EQ(prompter.messages()[1].text, "Der RoboCopy-Prozess wurde durchgeführt.");
  EXPECT_EQ(testing_support::fileText(data / "STDPARAM.DAT"), "[PARAM]");
  EXPECT_TRUE(control(*window, "PSHPROTOKOLL")->isEnabled()) << "Robo.TXT was written";

  prompter.clear();
  // Closing after a successful restore into the data folder shows one notice and sets
  // closeWithoutQuestion, so that the shell can close without asking the user.
  control<QPushButton>(*window, "PSHCANCEL")->click();
  ASSERT_EQ(prompter.messages().size(), 1u);
  EXPECT_EQ(prompter.messages()[0].text,
            "Indexe wurden gelöscht, Programm bitte neu starten !\r\nDas Programm wird jetzt beendet.");
  EXPECT_TRUE(context.switches.closeWithoutQuestion);
  QApplication::processEvents();
  EXPECT_FALSE(shell.isVisible()) << "the shell's end command ran";
  // The order is part of the check: the global tables are closed before the temporary ones are
  // deleted, each exactly once.
  EXPECT_EQ(tables.calls, (std::vector<std::string>{"closeGlobalTables", "deleteTempTables"}));
  delete window;
}

TEST_F(SichWndTest, ARestoreIntoAnotherFolderDoesNotEndTheProgram) {
  ASSERT_TRUE(common::runBackup(common::BackupMode::Backup,
                                common::copyCommandLine(common::CopyProgram::XCopy, data.string(), backup.string(),
                                                        " /E /Y /V /H /R"))
                  .ok);
  const fs::path other = test.dir / "ANDERS";
  fs::create_directories(other);
  viewer::STANDARDSHELLWINDOW shell(context, settings, tables);
  shell.show();
  auto* window = new viewer::SICH_WND(&shell, context);
  ASSERT_TRUE(window->SETUP(common::BackupMode::Restore));
  prompter.choose(backup);
  control<QPushButton>(*window, "PSHWAHLQUELLE")->click();
  prompter.choose(other);
  // Replaces the target that SETUP had filled in. The program's own data folder is then untouched,
  // so its tables remain valid and the shell stays open after the dialog closes.
  control<QPushButton>(*window, "PSHWAHLZIEL")->click();
  prompter.answer(true);
  control<QPushButton>(*window, "PSHOK")->click();
  EXPECT_EQ(testing_support::fileText(other / "STDPARAM.DAT"), "[PARAM]");

  prompter.clear();
  control<QPushButton>(*window, "PSHCANCEL")->click();
  QApplication::processEvents();
  EXPECT_TRUE(prompter.messages().empty());
  EXPECT_FALSE(context.switches.closeWithoutQuestion);
  EXPECT_TRUE(shell.isVisible());
  delete window;
}

TEST_F(SichWndTest, AMirrorBackupNamesWhatItWouldDelete) {
  // The only entry in the backup folder, and one the data folder lacks. A mirror run would delete
  // it, which gives the 1 in the expected warning.
  testing_support::writeFileText(backup / "FOTO.JPG", "a file of the stick");
  viewer::SICH_WND window(nullptr, context);
  ASSERT_TRUE(window.SETUP(common::BackupMode::Backup));
  control<QRadioButton>(window, "RDB1")->click();
  prompter.choose(backup);
  control<QPushButton>(window, "PSHWAHLZIEL")->click();
  // The refusal shows that the warning comes before anything is deleted: FOTO.JPG must still be
  // there.
  prompter.answer(false);
  control<QPushButton>(window, "PSHOK")->click();
  ASSERT_EQ(prompter.messages().size(), 1u);
  EXPECT_EQ(prompter.messages()[0].text,
            "Alle Dateien des QOR-Datenpfad\r\n" + data.string() + "\r\nwerden in den ausgewählten Sicherungspfad "
            "kopiert.\r\n" + backup.string() + "\r\n\r\nACHTUNG: Dabei werden im Sicherungspfad 1 Einträge gelöscht, "
            "die im QOR-Datenpfad fehlen !\r\n\r\nSind diese Angaben richtig (Befehl ausführen) ?");
  EXPECT_TRUE(fs::exists(backup / "FOTO.JPG"));
}

TEST_F(SichWndTest, ABusyTableKeepsTheDialogClosed) {
  // Holds QOR.DBF open exclusively until the test ends. SETUP must notice this, show one message
  // and return false, so that the caller does not open the dialog.
  std::unique_ptr<dbf::Table> held;
  dbf::TableOptions exclusive;
  exclusive.exclusive = true;
  ASSERT_TRUE(dbf::Table::open(data / "QOR.DBF", exclusive, held).isOk());
  viewer::SICH_WND window(nullptr, context);
  EXPECT_FALSE(window.SETUP(common::BackupMode::Backup));
  ASSERT_EQ(prompter.messages().size(), 1u);
  EXPECT_EQ(prompter.messages()[0].caption, "Zugriff-Prüfung");
}

}  // namespace
