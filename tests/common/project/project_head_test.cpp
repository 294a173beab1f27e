// The head array and the rewrite of a project table's head rows.
#include "common/project/project_head.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "common/project/project_rows.h"
#include "common/tables/table_objects.h"
#include "tests/common/project/project_fixture.h"
#include "tests/dbf/dbfread_peer.h"
#include "tests/support/position_tables.h"
#include "tests/support/recording_waiter.h"
#include "tests/support/test_context.h"

namespace {

namespace fs = std::filesystem;
using common::project::HeadElement;
using common::project::ProjectHead;
using Rows = std::vector<std::pair<std::string, std::string>>;

// Binary mode keeps the bytes as they lie on disk, so two snapshots compare equal when nothing was
// written in between. A file that cannot be opened reads as an empty string.
std::string fileBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Each test writes a project table with writeProject, runs the command through rewrite(), and then
// compares the rows, the raw bytes or the prompter's messages. The members stand in the order they
// depend on each other: context is a reference into t, so t must come first.
struct ProjectHeadTest : ::testing::Test {
  ProjectHeadTest() {
    testing_support::makeFolders(context, t.dir.path());
    context.setWaiter(waiter);
  }

  fs::path path(const std::string& name) { return common::calc::projectTablePath(context, name); }

  // Opens the project as the window does and rewrites its head.
  bool rewrite(const std::string& name, ProjectHead head) {
    // A reference into the context, so the opened table sits in D_Server while the command runs.
    common::TableObject& table = context.tables.D_Server;
    table = common::OPEN_SERVER(t.prompter, context, path(name));
    EXPECT_TRUE(common::SERVER_OK(table));
    // The result is kept until the table is closed, so callers can read the file or open it again
    // after success and after failure.
    const bool done = common::project::PROJEKTTEMPDBF(t.prompter, context, *table, std::move(head));
    common::CLOSE_SERVER(t.prompter, table);
    return done;
  }

  // The eight elements become the rows *T01 to *T08. The code is element 3 and the counter element
  // 6, so their texts end up at indexes 2 and 5 of the written rows. "Schule" is given flag 1 on
  // purpose, to show what becomes of a flag within the first six.
  static ProjectHead head(const std::string& counter, const std::string& code = "ASCII") {
    return {{"17.12.2026", "0"}, {"QOR-Viewer", "0"}, {code, "0"}, {"P-1", "0"}, {"Schule", "1"},
            {counter, "0"},      {"Erste Zeile", "1"}, {"Letzte Zeile", "0"}};
  }

  testing_support::TestContext t;
  testing_support::RecordingWaiter waiter;
  common::Context& context = t.context;
};

TEST_F(ProjectHeadTest, HeadRowNumbersAndKinds) {
  // Numbers are padded to two digits but not cut to two: 1 gives *T01 and 100 gives *T100.
  EXPECT_EQ(common::project::headRowNumber(1), "*T01");
  EXPECT_EQ(common::project::headRowNumber(99), "*T99");
  EXPECT_EQ(common::project::headRowNumber(100), "*T100");
  EXPECT_TRUE(common::project::isHeadRow("*T07"));
  // The characters after *T need not be digits, while a leading blank or a lone asterisk
  // disqualifies the row.
  EXPECT_TRUE(common::project::isHeadRow("*TEXT"));
  EXPECT_FALSE(common::project::isHeadRow(" *T01"));
  EXPECT_FALSE(common::project::isHeadRow("*"));
}

TEST_F(ProjectHeadTest, TheRewriteCountsThePositionsAndDropsScatteredHeadRows) {
  std::vector<testing_support::ProjectRow> rows{{.lposnr = "*T01", .info = "alt"}};
  for (int i = 1; i <= 7; ++i) {
    rows.push_back({.lposnr = "01.02." + std::to_string(i), .info = "Zeile " + std::to_string(i)});
    // A second head row between positions 3 and 4, as a merged project would have it.
    if (i == 3) rows.push_back({.lposnr = "*T01", .info = "zusammengeführt"});
  }
  testing_support::writeProject(t.prompter, context, "BAU", rows);
  ASSERT_TRUE(rewrite("BAU", head("1")));
  EXPECT_TRUE(t.prompter.messages().empty());

  const Rows written = testing_support::projectRows(context, "BAU");
  // 8 new head rows and 7 positions; both old *T01 rows are gone.
  ASSERT_EQ(written.size(), 15u);
  // The head was passed with "ASCII" as its code and is stored as "ANSI".
  EXPECT_EQ(written[2], (std::pair<std::string, std::string>{"*T03", "ANSI"}));
  // The passed counter "1" gives way to the number of position rows.
  EXPECT_EQ(written[5], (std::pair<std::string, std::string>{"*T06", "7"}));
  EXPECT_EQ(written[7], (std::pair<std::string, std::string>{"*T08", "Letzte Zeile"}));
  // The last head row is at index 7, so position i is at 7 + i.
  for (int i = 1; i <= 7; ++i) EXPECT_EQ(written[7 + i].second, "Zeile " + std::to_string(i));

  common::TableObject table = common::OPEN_SERVER(t.prompter, context, path("BAU"));
  const ProjectHead read = common::project::readProjectHead(*table);
  ASSERT_EQ(read.size(), 8u);
  EXPECT_EQ(read[4], (HeadElement{"Schule", "0"})) << "elements 1 to 6 carry flag 0";
  EXPECT_EQ(read[6], (HeadElement{"Erste Zeile", "1"}));
  EXPECT_EQ(read[7], (HeadElement{"Letzte Zeile", "0"}));
  common::CLOSE_SERVER(t.prompter, table);
  dbf_test::expectSameAsDbfread(path("BAU"));
  EXPECT_FALSE(fs::exists(path("BAU").parent_path() / common::project::kHeadWorkTable));
}

TEST_F(ProjectHeadTest, AnEmptyHeadLeavesThePositionRowsInOrder) {
  testing_support::writeProject(t.prompter, context, "OHNE",
                                {{.lposnr = "*T01", .info = "x"}, {.lposnr = "2", .info = "b"}, {.lposnr = "1", .info = "a"}});
  // With no elements there is nothing to put in place of the old *T01, which is dropped all the
  // same. The positions keep the table's order, 2 before 1, and are not sorted by LPOSNR.
  ASSERT_TRUE(rewrite("OHNE", {}));
  EXPECT_EQ(testing_support::projectRows(context, "OHNE"), (Rows{{"2", "b"}, {"1", "a"}}));
}

TEST_F(ProjectHeadTest, AProjectNamedTempKeepsItsLines) {
  testing_support::writeProject(t.prompter, context, "Temp", {{.lposnr = "9", .info = "bleibt"}});
  testing_support::writeProject(t.prompter, context, "ANDERS", {{.lposnr = "1", .info = "a"}});
  // The work table's name also begins with "Temp". Rewriting another project in the same folder,
  // and then Temp itself, must not cost that project its line.
  ASSERT_TRUE(rewrite("ANDERS", head("0")));
  ASSERT_TRUE(rewrite("Temp", head("0")));
  EXPECT_EQ(testing_support::projectRows(context, "Temp").back(), (std::pair<std::string, std::string>{"9", "bleibt"}));
  // 8 head rows and 1 position, counted after the rewrite of Temp as well.
  EXPECT_EQ(testing_support::projectRows(context, "ANDERS").size(), 9u);
}

TEST_F(ProjectHeadTest, AFailureBeforeTheRenameLeavesTheProjectAsItWas) {
  testing_support::writeProject(t.prompter, context, "FEST", {{.lposnr = "1", .info = "a"}});
  const std::string before = fileBytes(path("FEST"));
  // A folder where the work table must go: it cannot be written.
  fs::create_directory(path("FEST").parent_path() / common::project::kHeadWorkTable);
  // The entry inside matters: an empty folder could be removed like a file, a filled one cannot.
  fs::create_directory(path("FEST").parent_path() / common::project::kHeadWorkTable / "x");
  EXPECT_FALSE(rewrite("FEST", head("1")));
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(t.prompter.messages()[0].caption, "Problem");
  EXPECT_EQ(t.prompter.messages()[0].text, "Die temporäre Datei\r\nTemp..~\r\nkonnte nicht gelöscht werden !");
  EXPECT_EQ(fileBytes(path("FEST")), before);
}

TEST_F(ProjectHeadTest, ALockThatIsNotHadLeavesTheProjectAsItWas) {
  testing_support::writeProject(t.prompter, context, "GESPERRT", {{.lposnr = "1", .info = "a"}});
  const std::string before = fileBytes(path("GESPERRT"));
  // A second handle on the same file, whose file lock lasts to the end of the test.
  std::unique_ptr<dbf::Table> other;
  ASSERT_TRUE(dbf::Table::open(path("GESPERRT"), {}, other));
  ASSERT_TRUE(other->lockFile());
  t.prompter.answer(false);  // no more tries
  EXPECT_FALSE(rewrite("GESPERRT", head("1")));
  // The question about another try may come first, so the last message is the one checked.
  ASSERT_FALSE(t.prompter.messages().empty());
  EXPECT_EQ(t.prompter.messages().back().caption, "Problem");
  EXPECT_EQ(t.prompter.messages().back().text, "Die Projektdatei\r\nGESPERRT\r\nkonnte nicht gezappt werden.!");
  EXPECT_EQ(fileBytes(path("GESPERRT")), before);
  EXPECT_FALSE(fs::exists(path("GESPERRT").parent_path() / common::project::kHeadWorkTable));
}

}  // namespace
