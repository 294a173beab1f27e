// The file steps of the project list commands.
#include "common/project/project_commands.h"

#include <gtest/gtest.h>

#include "common/tables/table_objects.h"
#include "tests/common/project/project_fixture.h"
#include "tests/support/position_tables.h"
#include "tests/support/test_context.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ProjectRow;

// Runs the rename, delete and merge steps of the project list on real tables in a temporary
// folder, then checks both the files and the messages recorded by the prompter. The tests write
// their tables with writeProject, set the prompter's answer before a call that asks, and read rows
// back through projectRows. The prompter keeps its messages across calls, so a test clears it
// before it checks for silence or looks at the first message of a new step.
struct ProjectCommandsTest : ::testing::Test {
  ProjectCommandsTest() { testing_support::makeFolders(context, t.dir.path()); }
  fs::path path(const std::string& name) { return common::calc::projectTablePath(context, name); }

  testing_support::TestContext t;
  common::Context& context = t.context;
};

TEST_F(ProjectCommandsTest, RenamingNeverReplacesAProject) {
  testing_support::writeProject(t.prompter, context, "ALT", {{.lposnr = "1", .info = "alt"}});
  testing_support::writeProject(t.prompter, context, "NEU", {{.lposnr = "2", .info = "neu"}});
  // "neu" has to count as taken although the file is NEU.DBF: names are compared without regard to
  // case, even where the file system would allow both files side by side.
  for (const char* taken : {"NEU", "neu"}) {
    EXPECT_FALSE(common::project::renameProject(t.prompter, context, "ALT", taken));
    EXPECT_EQ(t.prompter.messages().back().caption, "Umbenennen");
    EXPECT_EQ(t.prompter.messages().back().text, "Datei konnte nicht umbenannt werden !");
  }
  // Each table was given its own INFO text, so these two lines show that neither refused rename
  // moved or overwrote a table.
  EXPECT_EQ(testing_support::projectRows(context, "ALT").front().second, "alt");
  EXPECT_EQ(testing_support::projectRows(context, "NEU").front().second, "neu");

  t.prompter.clear();
  EXPECT_TRUE(common::project::renameProject(t.prompter, context, "ALT", "Anders"));
  // The path is spelled out here so that the case of the new name is checked as well; "Anders"
  // must not be turned into capitals.
  EXPECT_TRUE(fs::exists(context.folders.data / "Projekt" / "Anders.DBF"));
  EXPECT_FALSE(fs::exists(path("ALT")));
  EXPECT_TRUE(t.prompter.messages().empty());
}

TEST_F(ProjectCommandsTest, AProtectedProjectIsNotDeleted) {
  testing_support::writeProject(t.prompter, context, "FEST", {});
  // This replaces the whole mode, so no write permission is left, and that makes the project count
  // as protected.
  fs::permissions(path("FEST"), fs::perms::owner_read);
  EXPECT_FALSE(common::project::mayDeleteProjectFile(t.prompter, context, "FEST.DBF"));
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(t.prompter.messages()[0].caption, "Projekt löschen");
  EXPECT_EQ(t.prompter.messages()[0].text, "die geschützte Projektdatei \r\nFEST.DBF\r\n kann nicht gelöscht werden !  ");

  testing_support::writeProject(t.prompter, context, "WEG", {});
  // Drops the refusal for FEST.DBF, so that index 0 below is the question about WEG.DBF.
  t.prompter.clear();
  t.prompter.answer(true);
  EXPECT_TRUE(common::project::mayDeleteProjectFile(t.prompter, context, "WEG.DBF"));
  EXPECT_EQ(t.prompter.messages()[0].text, "Soll das Projekt WEG.DBF wirklich gelöscht werden ?");
  // A yes to the question does not remove the file by itself; the erase is a second call that the
  // caller has to make.
  EXPECT_TRUE(common::project::eraseProjectFile(t.prompter, context, "WEG.DBF"));
  EXPECT_FALSE(fs::exists(path("WEG")));
  EXPECT_FALSE(common::project::eraseProjectFile(t.prompter, context, "WEG.DBF"));
  EXPECT_EQ(t.prompter.messages().back().text, "Projektdatei WEG.DBF konnte nicht gelöscht werden !");
}

TEST_F(ProjectCommandsTest, MergingAppendsTheOtherLinesInTheirOrder) {
  std::vector<ProjectRow> a, b;
  // Twelve rows tell file order from text order: sorted as text, A9 would come last and stand at
  // index 11, where A12 is expected below.
  for (int i = 1; i <= 12; ++i) a.push_back({.lposnr = "A" + std::to_string(i)});
  for (int i = 1; i <= 7; ++i) b.push_back({.lposnr = "*T0" + std::to_string(i), .info = "Kopf"});
  for (int i = 1; i <= 3; ++i) b.push_back({.lposnr = "B" + std::to_string(i)});
  testing_support::writeProject(t.prompter, context, "A", a);
  testing_support::writeProject(t.prompter, context, "B", b);
  common::TableObject target = common::OPEN_SERVER(t.prompter, context, path("A"));
  ASSERT_TRUE(common::project::mergeProject(t.prompter, context, *target, path("B")));
  // Closed before projectRows opens the same path again, so the rows are read back from the file
  // and not from the object that received them.
  common::CLOSE_SERVER(t.prompter, target);
  const auto rows = testing_support::projectRows(context, "A");
  // 12 rows of A plus 10 of B make 22: A fills indexes 0 to 11, the head rows *T01 to *T07 12 to
  // 18, and B1 to B3 19 to 21.
  ASSERT_EQ(rows.size(), 22u);
  EXPECT_EQ(rows[11].first, "A12");
  EXPECT_EQ(rows[12].first, "*T01");
  EXPECT_EQ(rows[21].first, "B3");
  EXPECT_EQ(testing_support::projectRows(context, "B").size(), 10u) << "the chosen table is not changed";
}

TEST_F(ProjectCommandsTest, MergingIntoItselfIsRefusedByAnySpelling) {
  testing_support::writeProject(t.prompter, context, "SELBST", {});
  const fs::path folder = context.folders.data / "Projekt";
  // The three paths differ as text but mean the same table, so comparing the strings would let the
  // last two through. A result of true means that the merge is refused and the user has been told.
  for (const fs::path& chosen : {folder / "SELBST.DBF", folder / "selbst.dbf", folder / "." / "SELBST.DBF"}) {
    EXPECT_TRUE(common::project::mergesIntoItself(t.prompter, context, chosen, "SELBST")) << chosen;
    EXPECT_EQ(t.prompter.messages().back().caption, "Fehler");
    EXPECT_EQ(t.prompter.messages().back().text, "Die gleiche Datei kann nicht in sich selbst zugefügt werden !");
  }
  t.prompter.clear();
  testing_support::writeProject(t.prompter, context, "ANDERS", {});
  EXPECT_FALSE(common::project::mergesIntoItself(t.prompter, context, folder / "ANDERS.DBF", "SELBST"));
  EXPECT_TRUE(t.prompter.messages().empty());
}

}  // namespace
