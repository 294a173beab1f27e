/*
 * Checks the start of the programs that lie beside the viewer and the offer to restart the program
 * noted in the registry value LastExe. startSiblingProgram first looks for the file in the program
 * folder, then shows a notice, then starts it through the launcher; each step that fails ends the
 * run with its own boxes. offerLastProgramRestart asks a question instead of showing the notice.
 * The tests read the order of these steps from the recorded boxes and starts.
 */
#include "common/programs/sibling_programs.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>

#include "common/settings/registry.h"
#include "tests/support/recording_launcher.h"
#include "tests/support/test_context.h"

namespace {

struct SiblingPrograms : testing::Test {
  testing_support::TestContext t;
  testing_support::RecordingLauncher launcher;

  SiblingPrograms() {
    t.context.setLauncher(launcher);
    // The program folder is a new, empty one below the temporary folder, so a sibling program is
    // missing until a test writes its file there.
    t.context.folders.program = t.dir / "programm";
    std::filesystem::create_directories(t.context.folders.program);
  }
  // Dereferences the lookup directly, so pass only a command that has a program. For another one,
  // such as HELPABOUT, siblingProgram returns null.
  const common::SiblingProgram& program(const char* command) { return *common::siblingProgram(command); }
};

// One box in all: the search comes before the notice, so a user is not told that the viewer will
// close for a program that is not there.
TEST_F(SiblingPrograms, MissingProgramShowsOnlyItsNotFoundBox) {
  EXPECT_FALSE(common::startSiblingProgram(t.prompter, t.context, program("SYSTEMEINSTELLUNG")));
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(t.prompter.messages()[0].caption, "Systemeinstellungen");
  EXPECT_EQ(t.prompter.messages()[0].text,
            "Das Programm 'Systemeinstellungen' konnte nicht im Programmpfad gefunden werden !");
  EXPECT_TRUE(launcher.nothingStarted());
}

TEST_F(SiblingPrograms, NoticeThenStartOfTheProgramFoundWithoutRegardToCase) {
  std::ofstream(t.context.folders.program / "qor_konverter") << "x";
  // The user run comes first, so started[0] below belongs to it. The notice is the last box after
  // each call, which means that a successful start adds none.
  for (const bool admin : {false, true}) {
    t.context.settings.adminInstall = admin;
    EXPECT_TRUE(common::startSiblingProgram(t.prompter, t.context, program("RAVAVEZUR")));
    const auto& notice = t.prompter.messages().back();
    EXPECT_EQ(notice.caption, "Zuzo-Datei-Ravavezur");
    EXPECT_EQ(notice.text, std::string("Ravavezur wird als ") + (admin ? "Admin" : "User") +
                               " geladen.\r\nDer QOR-Viewer wird jetzt automatisch beendet.\r\n"
                               "Starten Sie ihn nach Beenden des Zuzo-Datei-Konverters erneut.");
  }
  ASSERT_EQ(launcher.started.size(), 2u);
  EXPECT_EQ(launcher.started[0].program, t.context.folders.program / "qor_konverter");
  EXPECT_TRUE(launcher.started[0].arguments.empty());
  // No QOR_VIEWER file was written in this test: the path is put together from the program folder
  // without needing the file to exist.
  EXPECT_EQ(common::mainProgramFile(t.context), t.context.folders.program / "QOR_VIEWER");
}

TEST_F(SiblingPrograms, FailedStartShowsTheErrorAndTheProgramsFailureBox) {
  std::ofstream(t.context.folders.program / "QOR_SERVICE.EXE") << "MZ";
  // The failure comes from this setting, not from the two bytes in the file. The boxes then follow
  // in a fixed order: the notice, the shell error for ENOEXEC, and the program's own failure text.
  launcher.startError = ENOEXEC;
  EXPECT_FALSE(common::startSiblingProgram(t.prompter, t.context, program("SERVICETOOL")));
  const auto& messages = t.prompter.messages();
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_EQ(messages[0].caption, "Servicetool");
  EXPECT_EQ(messages[1].caption, "Fehler bei Ausführung einer Datei");
  EXPECT_NE(messages[1].text.find("Ungültige ausführbare Datei."), std::string::npos);
  EXPECT_EQ(messages[2].caption, "Servicetool");
  EXPECT_EQ(messages[2].text, "Das Programm 'Servicetool' konnte nicht gestartet werden !");
}

TEST_F(SiblingPrograms, OnlyTheThreeCommandsStartPrograms) {
  EXPECT_STREQ(common::siblingProgram("SYSTEMEINSTELLUNG")->file, "QOR_SYSTEM");
  EXPECT_EQ(common::siblingProgram("HELPABOUT"), nullptr);
}

TEST_F(SiblingPrograms, TheRestartOfLastExeIsOfferedOnlyForAnExistingFileAndStartsItDirectly) {
  // The value stays in the registry for all three calls. At the first one the file it names does
  // not exist yet, so there is not even a question.
  common::SAVEREG_EINZELWERT(t.context, "HKCU", "", "LastExe", (t.context.folders.program / "QOR_VIEWER").string());
  EXPECT_FALSE(common::offerLastProgramRestart(t.prompter, t.context));
  EXPECT_TRUE(t.prompter.messages().empty());

  const std::filesystem::path viewer = t.context.folders.program / "QOR_VIEWER";
  std::ofstream(viewer) << "x";
  t.context.settings.adminInstall = true;
  t.prompter.answer(false);
  EXPECT_FALSE(common::offerLastProgramRestart(t.prompter, t.context));
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(t.prompter.messages()[0].caption, "QOR-Programm als Admin ausführen");
  EXPECT_EQ(t.prompter.messages()[0].text, "Möchten Sie das Programm\r\n" + viewer.string() + "\r\njetzt wieder starten ?");
  EXPECT_TRUE(launcher.nothingStarted());

  t.prompter.answer(true);
  EXPECT_TRUE(common::offerLastProgramRestart(t.prompter, t.context));
  // The question was the only box before the start, and the path goes to the launcher as stored,
  // without arguments. False from the calls above means either no file or a No.
  ASSERT_EQ(launcher.started.size(), 1u);
  EXPECT_EQ(launcher.started[0].program, viewer);
  EXPECT_TRUE(launcher.started[0].arguments.empty());
}

}  // namespace
