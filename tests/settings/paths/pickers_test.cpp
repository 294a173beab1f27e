/*
 * The functions behind the path buttons are called directly, with a recording prompter in place of
 * the dialogs. A test queues the path to be chosen, or an empty choice for a cancelled dialog, and
 * the answer to any question that follows. FOLDER only returns its result, whereas the temp
 * folder, the viewer programs and the reset also write the setting and update the context's copy;
 * the tests check both places, since a program running on would otherwise use the old value.
 */
#include "settings/paths/pickers.h"

#include <gtest/gtest.h>

#include "common/programs/outside_programs.h"
#include "tests/settings/settings_fixture.h"

namespace {

using namespace settings_test;

struct Pickers : SettingsTest {};

TEST_F(Pickers, AChosenFolderGetsItsSeparatorAndANewFolderLeftUnnamedIsRefused) {
  struct Case {
    const char* chosen;
    const char* text;
    bool refused;
  };
  // A missing separator is added and an existing one is not doubled. The unnamed new folder is
  // recognised in either case and with or without a final separator, and the previous text /alt/
  // is then handed back.
  for (const Case& c : {Case{"/home/x/Data", "/home/x/Data/", false}, Case{"/home/x/Data/", "/home/x/Data/", false},
                        Case{"/home/x/neuer ordner", "/alt/", true}, Case{"/home/x/Neuer Ordner/", "/alt/", true}}) {
    t.prompter.clear();
    t.prompter.choose(fs::path(c.chosen));
    const settings::FolderChoice choice = settings::FOLDER(t.prompter, "/alt/");
    EXPECT_EQ(choice.text, c.text) << c.chosen;
    EXPECT_EQ(choice.refused, c.refused) << c.chosen;
    if (c.refused) {
      ASSERT_EQ(captions(), std::vector<std::string>{"Problem"});
      EXPECT_TRUE(last().text.ends_with("\r\nist ein ungültiger Pfadname für den Datenpfad!")) << last().text;
      // The message opens with the folder's own name without its path. It is compared in capitals
      // because the two refused cases spell it differently.
      EXPECT_TRUE(common::upper(last().text).starts_with("NEUER ORDNER\r\n")) << last().text;
    }
  }
}

TEST_F(Pickers, CancellingTheFolderDialogAsksWhetherToEmptyTheEntry) {
  for (const bool yes : {true, false}) {
    t.prompter.clear();
    // An empty optional stands for a cancelled dialog. Yes then gives an empty entry and No gives
    // back the old one.
    t.prompter.choose(std::nullopt);
    t.prompter.answer(yes);
    EXPECT_EQ(settings::FOLDER(t.prompter, "/alt/").text, yes ? "" : "/alt/");
    EXPECT_EQ(last().caption, "Anfrage");
    EXPECT_EQ(last().text,
              "Sie haben einen leeren oder unzulässigen Ordner ausgewählt.\r\n"
              "Möchten Sie den Eintrag löschen [JA] oder den vorherigen Ordner übernehmen [NEIN] ?");
  }
}

TEST_F(Pickers, TheTempFolderAndTheProgramsAreStoredAtOnceCancelEmptyingThem) {
  t.prompter.choose(fs::path("/var/tmp/qor"));
  // The old text only matters when nothing is chosen; here the choice replaces it, and its missing
  // separator is added.
  EXPECT_EQ(settings::chooseTempFolder(context, " /alt/ "), "/var/tmp/qor/");
  EXPECT_EQ(stored("TempPath"), "/var/tmp/qor/");
  EXPECT_EQ(context.folders.temp, "/var/tmp/qor/");

  t.prompter.choose(fs::path("/usr/bin/gedit"));
  EXPECT_EQ(settings::chooseViewerProgram(context, settings::ViewerProgram::Text), "/usr/bin/gedit");
  EXPECT_EQ(stored("TextProg"), "/usr/bin/gedit");
  t.prompter.choose(fs::path("/usr/bin/localc"));
  settings::chooseViewerProgram(context, settings::ViewerProgram::Table);
  EXPECT_EQ(stored("TabellenProg"), "/usr/bin/localc");
  EXPECT_EQ(context.settings.TabellenProg, "/usr/bin/localc");

  // No answer is queued here: cancelling a program choice returns an empty text and clears the
  // setting in the store and in the context.
  t.prompter.choose(std::nullopt);
  EXPECT_EQ(settings::chooseViewerProgram(context, settings::ViewerProgram::Text), "");
  EXPECT_EQ(stored("TextProg"), "");
  EXPECT_EQ(context.settings.TextProg, "");
}

TEST_F(Pickers, TheResetOffersTheMachinesPathAndStoresItOnYes) {
  // The folder has to exist, because the reset refuses an installation path that is not there.
  const std::string installed = (t.dir / "Installation/Daten_2425/").string();
  fs::create_directories(installed);
  // The installation's path lies under the machine's root, the user's InstallPath under the user's
  // own. The reset copies from the first to the second.
  common::SAVEREG_EINZELWERT(context, "HKLM", "", "Installpath", installed);
  // A third path, different from both stored ones, makes it visible that Yes really replaces the
  // context's folder.
  context.folders.data = "/anders/";
  t.prompter.answer(false);
  EXPECT_EQ(settings::resetDataPath(context), std::nullopt);
  EXPECT_EQ(last().caption, "Rücksetzen");
  EXPECT_EQ(last().text,
            "Der Server-Datenpfad wird auf den bei der Installation vorgegebenen ursprünglichen Datenpfad\r\n" +
                installed + "\r\nzurück gesetzt.");
  EXPECT_EQ(stored("InstallPath"), dataPath());

  t.prompter.answer(true);
  EXPECT_EQ(settings::resetDataPath(context), installed);
  EXPECT_EQ(stored("InstallPath"), installed);
  EXPECT_EQ(context.folders.data, installed);
  EXPECT_EQ(stored("PfadWechsel"), "") << "the reset marks no path change";
}

TEST_F(Pickers, AnInstallationPathThatDoesNotExistIsToldAndNeverStored) {
  // The fixture leaves the folder empty; it is set so that the checks below can show it unchanged.
  context.folders.data = dataPath();
  for (const std::string& path : {std::string(), (t.dir / "fehlt/Daten_2425/").string()}) {
    t.prompter.clear();
    // An empty entry and a missing folder are treated alike: one message, no question, and an
    // empty optional as the result.
    common::SAVEREG_EINZELWERT(context, "HKLM", "", "Installpath", path);
    EXPECT_EQ(settings::resetDataPath(context), std::nullopt) << path;
    ASSERT_EQ(t.prompter.messages().size(), 1u) << "no question";
    EXPECT_EQ(last().caption, "Benutzer-Datenpfad");
    EXPECT_EQ(last().text, "Der Pfad\r\n" + path +
                               "\r\nist nicht vorhanden oder kann nicht geöffnet werden.\r\n"
                               "Der bisherige Datenpfad bleibt eingestellt.");
    EXPECT_EQ(stored("InstallPath"), dataPath());
    EXPECT_EQ(context.folders.data, dataPath());
  }
}

TEST_F(Pickers, TheExplorerButtonsOpenTheFieldOrTheProgramFolder) {
  EXPECT_EQ(settings::explorerTarget(context, "/srv/qor/"), "/srv/qor/");
  // An empty field falls back to the program folder.
  EXPECT_EQ(settings::explorerTarget(context, ""), context.folders.program.string());
}

TEST_F(Pickers, ShellResultsWithoutTextOfTheirOwnNameTheirCode) {
  // Both codes get the general text, so the number in brackets is all that tells them apart.
  for (const int code : {4, 25}) {
    t.prompter.clear();
    const std::string text = common::SHELLEXECUTEERRMESSAGE(t.prompter, code, "/srv/qor/");
    EXPECT_EQ(text, "Ein unbekannter Fehler ist aufgetreten. (Fehlercode:" + std::to_string(code) + ")");
    EXPECT_EQ(last().caption, "Fehler bei Ausführung einer Datei");
  }
}

}  // namespace
