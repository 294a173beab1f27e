// The line commands of the project window on the project table.
#include "common/project/project_lines.h"

#include <gtest/gtest.h>

#include "common/tables/table_fields.h"
#include "common/tables/table_objects.h"
#include "tests/common/project/project_fixture.h"
#include "tests/support/child_process.h"
#include "tests/support/position_tables.h"
#include "tests/support/recording_waiter.h"
#include "tests/support/test_context.h"

namespace {

using testing_support::ProjectRow;

// openProject() writes project P and leaves it open in D_Server. The tests call the line commands
// on that open table and read the result through field() and record(), while otherHolding() plays
// a second program that competes for the file.
struct ProjectLinesTest : ::testing::Test {
  ProjectLinesTest() {
    testing_support::makeFolders(context, t.dir.path());
    context.setWaiter(waiter);
  }

  // Lines "*T01" and "01.01.0010" ... with MENGE n, EP 10 × n and RECNO n; open shared in D_Server.
  void openProject(int lines) {
    std::vector<ProjectRow> rows{{.lposnr = "*T01", .info = "Kopf"}};
    // Counting starts at 2 because the head row is record 1, so n is also the record number. For n
    // = 2 the line is 01.01.0020 with MENGE 2 and EP 20.
    for (int n = 2; n <= lines; ++n) {
      rows.push_back({.lposnr = "01.01.00" + std::to_string(n * 10), .menge = double(n), .ep = 10.0 * n,
                      .info = "Zeile " + std::to_string(n), .pproz = "1"});
    }
    testing_support::writeProject(t.prompter, context, "P", rows);
    context.tables.D_Server = common::OPEN_SERVER(t.prompter, context, common::calc::projectTablePath(context, "P"));
    ASSERT_TRUE(common::SERVER_OK(context.tables.D_Server));
    // RECNO is filled in a second pass over the records, the head row included, so that each row
    // carries a value of its own to recognise it by.
    for (int n = 1; n <= lines; ++n) {
      ASSERT_TRUE(table().goTo(n));
      ASSERT_TRUE(table().putNumber("RECNO", n));
    }
    ASSERT_TRUE(table().commit());
  }
  // Looks D_Server up at each call, so it still gives the current table after deleteLine, which is
  // handed D_Server itself.
  dbf::Table& table() { return *context.tables.D_Server; }
  // Moves the record pointer to recno and leaves it there. A test about the pointer must therefore
  // check recno() before it calls field() or record().
  std::string field(std::uint32_t recno, const char* name) {
    EXPECT_TRUE(table().goTo(recno));
    std::string text;
    EXPECT_TRUE(table().getString(name, text));
    return text;
  }
  // Takes RECNO along, so a row that moved can be told from one whose visible fields happen to
  // match.
  std::vector<std::string> record(std::uint32_t recno) {
    std::vector<std::string> values;
    for (const char* name : {"LPOSNR", "MENGE", "EP", "INFO", "PPROZ", "RECNO"}) values.push_back(field(recno, name));
    return values;
  }
  // Another program holding the project table open, with its file lock when asked.
  std::unique_ptr<testing_support::ChildProcess> otherHolding(bool fileLock) {
    const std::filesystem::path path = common::calc::projectTablePath(context, "P");
    auto child = std::make_unique<testing_support::ChildProcess>([path, fileLock] {
      // Static, so that the table and its lock stay held in the child after this function has
      // returned; a local would close them on return.
      static std::unique_ptr<dbf::Table> held;
      dbf::TableOptions options;
      options.driver = dbf::Driver::Cdx;
      if (!dbf::Table::open(path, options, held)) return false;
      // Without fileLock a successful open is enough; otherwise the lock must be had too.
      return !fileLock || held->lockFile().isOk();
    });
    EXPECT_TRUE(child->ready());
    return child;
  }

  testing_support::TestContext t;
  testing_support::RecordingWaiter waiter;
  common::Context& context = t.context;
};

TEST_F(ProjectLinesTest, QuantitiesMengeCannotHoldAreRefused) {
  struct Case {
    const char* typed;
    // Empty stands for a refused input, which is different from the value 0.
    std::optional<double> read;
  };
  // The limits follow from eight characters with three decimals: 9999.999 and -999.999 both fill
  // them, and the minus sign costs one digit in front. Comma and point are both taken as the
  // decimal sign, and an empty input counts as 0.
  for (const Case& c : {Case{"100000", {}}, Case{"10000", {}}, Case{"-1000", {}}, Case{"9999,999", 9999.999},
                        Case{"-999,999", -999.999}, Case{"0", 0}, Case{"", 0}, Case{"2.5", 2.5}}) {
    // Cleared for each case, so that the single message counted below belongs to this input.
    t.prompter.clear();
    EXPECT_EQ(common::project::readQuantity(t.prompter, c.typed), c.read) << c.typed;
    if (c.read) continue;
    ASSERT_EQ(t.prompter.messages().size(), 1u);
    EXPECT_EQ(t.prompter.messages()[0].caption, "Eingabewert");
    EXPECT_EQ(t.prompter.messages()[0].text, "Der eingegebene Wert ist nicht erfassbar.");
  }
}

TEST_F(ProjectLinesTest, AStoredQuantityLeavesTheUnitPrice) {
  openProject(3);
  // storeQuantity is given no record number; it writes to the record the table stands on.
  ASSERT_TRUE(table().goTo(2));
  EXPECT_TRUE(common::project::storeQuantity(t.prompter, context, table(), 9999.999));
  EXPECT_EQ(common::alltrim(field(2, "MENGE")), "9999.999");
  // Still 10 × 2 from openProject, although MENGE is no longer 2.
  EXPECT_EQ(common::alltrim(field(2, "EP")), "20.0000");

  auto other = otherHolding(true);
  // Declines the question that comes up when the lock is not had, so the call gives up and returns
  // false.
  t.prompter.answer(false);
  ASSERT_TRUE(table().goTo(3));
  EXPECT_FALSE(common::project::storeQuantity(t.prompter, context, table(), 7));
  EXPECT_EQ(common::alltrim(field(3, "MENGE")), "3.000");
}

TEST_F(ProjectLinesTest, AnExchangeSwapsEveryFieldAndKeepsThePointer) {
  openProject(6);
  const auto fourth = record(4);
  const auto fifth = record(5);
  EXPECT_EQ(common::project::exchangeLines(t.prompter, context, table(), 5, 4),
            common::project::ExchangeResult::Exchanged);
  // Checked before record() moves the pointer. It stands on 5, the first of the two numbers
  // passed.
  EXPECT_EQ(table().recno(), 5u);
  // RECNO is among the compared fields, so it changes places with the rest.
  EXPECT_EQ(record(4), fifth);
  EXPECT_EQ(record(5), fourth);
  EXPECT_FALSE(table().hasFileLock());
  EXPECT_TRUE(t.prompter.messages().empty());
}

TEST_F(ProjectLinesTest, AnExchangeOntoAHeadRowOrUnderAnotherLockChangesNothing) {
  openProject(4);
  const auto first = record(1);
  const auto second = record(2);
  // Record 1 is the *T01 row and cannot be the target.
  EXPECT_EQ(common::project::exchangeLines(t.prompter, context, table(), 2, 1),
            common::project::ExchangeResult::OntoHeadRow);
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(t.prompter.messages()[0].caption, "SatzTausch");
  EXPECT_EQ(t.prompter.messages()[0].text, "Position kann nicht in ein Textfeld verschoben werden!");
  // record(2) above left the pointer here, and the refused exchange has not moved it.
  EXPECT_EQ(table().recno(), 2u);

  const auto third = record(3);
  auto other = otherHolding(true);
  t.prompter.answer(false);
  // Both rows are positions this time, so the other program's lock is what stands in the way.
  EXPECT_EQ(common::project::exchangeLines(t.prompter, context, table(), 2, 3),
            common::project::ExchangeResult::Refused);
  other->release();
  // The comparison covers both refused calls, so a half-done swap would show here.
  EXPECT_EQ(record(1), first);
  EXPECT_EQ(record(2), second);
  EXPECT_EQ(record(3), third);
}

TEST_F(ProjectLinesTest, DeletingALinePacksTheTable) {
  openProject(10);
  t.prompter.answer(true);
  EXPECT_TRUE(common::project::askDeleteLine(t.prompter, 3));
  EXPECT_EQ(t.prompter.messages()[0].text, "Soll die aktuelle Zeile (3) wirklich gelöscht werden ?");
  // Taken beforehand, because this row has to turn up as record 3 afterwards.
  const auto fourth = record(4);
  EXPECT_EQ(common::project::deleteLine(t.prompter, context, context.tables.D_Server, "P", 3),
            common::project::DeleteResult::Deleted);
  // A mere deletion mark would leave the old fourth line at record 4. Here the later rows have
  // moved up by one, from 10 records to 9, and D_Server is open again for reading.
  EXPECT_EQ(table().recordCount(), 9u);
  EXPECT_EQ(record(3), fourth);
}

TEST_F(ProjectLinesTest, ATableHeldElsewhereIsNotDeletedFrom) {
  openProject(5);
  // No file lock is taken: that the other program has the table open is enough to stop the
  // deletion.
  auto other = otherHolding(false);
  EXPECT_EQ(common::project::deleteLine(t.prompter, context, context.tables.D_Server, "P", 3),
            common::project::DeleteResult::NotOpened);
  other->release();
  // D_Server is left without a usable table after NotOpened, so a caller must not go on reading
  // from it.
  EXPECT_FALSE(common::SERVER_OK(context.tables.D_Server));
  // Read from the file anew: the head row and the four lines are still there.
  EXPECT_EQ(testing_support::projectRows(context, "P").size(), 5u);
}

TEST_F(ProjectLinesTest, TheLineChangeWindowStartsFromTheLine) {
  testing_support::writeProject(t.prompter, context, "P",
                                {{.lposnr = "01.02.0030", .menge = 2, .ae60 = 30, .lohnstd = 45.5, .mat = 10.25,
                                  .matproz = 20, .pproz = "2"}});
  context.tables.D_Server = common::OPEN_SERVER(t.prompter, context, common::calc::projectTablePath(context, "P"));
  ASSERT_TRUE(table().goTo(1));
  // LPOSNR keeps its blanks up to 20 characters. Numbers come with a decimal comma and no trailing
  // zeros, so 45.5 reads "45,5" and 20 reads "20". The last value is the project name as passed
  // in.
  const std::array<std::string, 9> expected{
      "01.02.0030          ", "45,5", "20", "2", "30", "10,25", " ", "2", "P"};
  EXPECT_EQ(common::project::lineChangeValues(table(), "P"), expected);
}

TEST_F(ProjectLinesTest, TheBillTextListsEveryRow) {
  // The notice for an empty bill has no closing line break, whereas each listed row ends with one.
  EXPECT_EQ(common::project::billText({}),
            "Artikel|Menge|Bezeichnung1|Type|Preis|AE60\r\nDiese Position hat keine Stückliste");
  common::calc::BillListRow row;
  // Blanks at the ends are trimmed but the two inside the article number stay, giving "DXL  4711".
  row.article = "DXL  4711 ";
  row.quantity = 2;
  row.description = " Kabel ";
  row.type = "NYM ";
  row.price = 12.5;
  row.unitMinutes = 3.25;
  // The same row passed twice is listed twice; equal articles are not added up.
  EXPECT_EQ(common::project::billText({row, row}),
            "Artikel|Menge|Bezeichnung1|Type|Preis|AE60\r\n"
            "DXL  4711|2|Kabel|NYM|12,5|3,25\r\nDXL  4711|2|Kabel|NYM|12,5|3,25\r\n");
}

}  // namespace
