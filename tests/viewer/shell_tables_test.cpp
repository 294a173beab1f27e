// The shell's table commands and its clean-up on close, wired to the catalogue functions.
#include <gtest/gtest.h>

#include <QApplication>
#include <QStatusBar>
#include <algorithm>
#include <fstream>

#include "common/catalog/reindex.h"
#include "tests/support/temp_dir.h"
#include "tests/viewer/shell_fakes.h"
#include "ui/method_call.h"
#include "viewer/shell/shell_window.h"
#include "viewer/shell/table_housekeeping.h"

namespace {

namespace fs = std::filesystem;

// Gives the inherited context its own settings files and folders below dir. The constructor body
// runs after dir is built, although dir is declared last, so the paths are ready before a test
// creates its shell.
struct ShellTablesTest : testing_support::ShellFixture {
  ShellTablesTest() {
    context.store = platform::SettingsStore(dir / "user/registry.ini", dir / "machine/registry.ini");
    context.folders.data = dir / "DATEN_2526/";
    context.folders.temp = dir / "temp/";
    fs::create_directories(context.folders.data);
    fs::create_directories(context.folders.temp);
  }

  // Keeps only the captions of messages of kind Question, in the order they were asked. Notices
  // shown in between therefore don't disturb the comparison.
  std::vector<std::string> questions() const {
    std::vector<std::string> texts;
    for (const auto& m : prompter.messages()) {
      if (m.kind == common::MessageKind::Question) texts.push_back(m.caption);
    }
    return texts;
  }

  testing_support::TempDir dir;
};

TEST_F(ShellTablesTest, TheIndexCommandAsksForBothTableSets) {
  viewer::STANDARDSHELLWINDOW shell(context, settings, tables);
  // The answers are queued before the command runs, one refusal for each of the two questions.
  prompter.answer(false);
  prompter.answer(false);
  shell.runCommand("DBF_INDEX");
  EXPECT_EQ(questions(), (std::vector<std::string>{"Datenbank-Indizierung", "Datenbank-Indizierung"}));
  EXPECT_NE(prompter.messages().back().text.find("ELDANORM"), std::string::npos);
  EXPECT_TRUE((ui::hasMethod<bool, QString, QString, QString, bool>(&shell, "REINDEX")));
}

TEST_F(ShellTablesTest, TheDeleteCommandShowsItsStateInTheStatusBar) {
  viewer::STANDARDSHELLWINDOW shell(context, settings, tables);
  // Yes to the first question and no to the other two, so a single group is carried out and the
  // later ones are still asked about.
  for (bool yes : {true, false, false}) prompter.answer(yes);
  shell.runCommand("DBF_DELETE");
  EXPECT_EQ(questions(), (std::vector<std::string>{"Anfrage", "Anfrage", "Anfrage"}));
  EXPECT_EQ(shell.statusBar()->currentMessage(), QStringLiteral("Ende der Löschaktion ZVEHNORM"));
  // A null override cursor means that no busy cursor is left behind when the command ends.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  // The re-index after the first group finds no table in the empty folder.
  const auto& messages = prompter.messages();
  EXPECT_TRUE(std::any_of(messages.begin(), messages.end(), [](const auto& m) { return m.caption == "Problem !"; }));
}

TEST_F(ShellTablesTest, HousekeepingClosesTheGlobalTablesAndErasesTheTemporaryOnes) {
  std::ofstream(context.folders.temp / "S_TEMP.DBF") << "x";
  // Has the same extension as the temporary table but must survive, which shows that the clean-up
  // does not erase every table in the folder.
  std::ofstream(context.folders.temp / "keep.dbf") << "x";
  // Takes the place of the fixture's tables object, so DELETETEMPDBF works on the real files in
  // folders.temp.
  viewer::ContextHousekeeping housekeeping(context);
  viewer::STANDARDSHELLWINDOW shell(context, settings, housekeeping);
  shell.DELETETEMPDBF();
  EXPECT_FALSE(fs::exists(context.folders.temp / "S_TEMP.DBF"));
  EXPECT_TRUE(fs::exists(context.folders.temp / "keep.dbf"));
  housekeeping.closeGlobalTables();
  EXPECT_TRUE(prompter.messages().empty());
}

}  // namespace
