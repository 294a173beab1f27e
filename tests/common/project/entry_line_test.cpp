// The project lines of the entry windows: the rate choice, the quantity bounds, the row and its price,
// and the range and chapter runs.
#include "common/project/entry_line.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "common/calc/project_transfer.h"
#include "common/project/entry_run.h"
#include "common/tables/table_fields.h"
#include "common/tables/table_objects.h"
#include "tests/common/project/entry_fixture.h"
#include "tests/common/project/project_fixture.h"
#include "tests/support/position_tables.h"
#include "tests/support/recording_waiter.h"
#include "tests/support/test_context.h"

namespace {

using common::project::LineChoice;
using Messages = std::vector<std::pair<std::string, std::string>>;

// Puts the two wage rates at indexes 1 and 3 and the two surcharges at 4 and 5. The range "01" to
// "01" makes the row apply to positions of chapter 01, such as 01.01.02.
common::WageParameterRow rowWith(const char* lohn1, const char* lohn2, const char* zu1, const char* zu2) {
  common::WageParameterRow row;
  row.rates = {"", lohn1, "", lohn2, zu1, zu2};
  row.ablpos = "01";
  row.bislpos = "01";
  return row;
}

// Opens a project that already holds one heading row, so the first line entered is record 2. The
// catalogue stands ready in H_Server, and rows is empty until a test fills it, which means the
// rates come from the settings.
class EntryLine : public ::testing::Test {
 protected:
  EntryLine() {
    testing_support::prepareEntry(context, t.dir.path());
    context.setWaiter(waiter);
    testing_support::writeProject(t.prompter, context, "BAU", {{.lposnr = "*T01", .info = "Kopf", .pproz = "0"}});
    project = common::OPEN_SERVER(t.prompter, context, common::calc::projectTablePath(context, "BAU"));
  }

  dbf::Table& catalogue() { return *context.tables.H_Server; }
  // Needs an active order and accepts the beginning of a number: "01.02" stops at 01.02.01. The
  // assertion leaves only this helper, so a test runs on after a failed seek.
  void at(const char* number) { ASSERT_TRUE(common::seekKey(&catalogue(), number)); }
  // Takes the position from the catalogue's current record, so at() or goTo() has to come first.
  // By default the first rate and the first surcharge apply.
  bool append(double quantity, LineChoice choice = {}) {
    return common::project::appendEntryLine(t.prompter, waiter, *project, common::project::readEntryPosition(catalogue()), quantity,
                                            {rows, context.settings, choice});
  }
  // Moves the project's record pointer and leaves it there, as text() does too.
  double number(std::uint32_t recno, const char* field) {
    EXPECT_TRUE(project->goTo(recno));
    return common::fieldNumber(*project, field);
  }
  std::string text(std::uint32_t recno, const char* field) {
    EXPECT_TRUE(project->goTo(recno));
    return common::alltrim(common::fieldText(*project, field));
  }
  Messages messages() const {
    Messages out;
    for (const auto& m : t.prompter.messages()) out.emplace_back(m.caption, m.text);
    return out;
  }

  // The order of the members matters: context refers into t, so t has to be built first, and
  // project, declared last, is closed before the waiter and the temporary folder go.
  testing_support::TestContext t;
  testing_support::RecordingWaiter waiter;
  common::Context& context = t.context;
  std::vector<common::WageParameterRow> rows;
  common::TableObject project;
};

TEST_F(EntryLine, RatesComeFromTheRowOrTheSettingsByTheBoxes) {
  const auto row = rowWith("58,10", "59,00", "15", "18");
  struct Case {
    bool withRow;
    LineChoice choice;
    double rate;
    double surcharge;
  };
  const Case cases[] = {{true, {false, false}, 58.10, 15}, {true, {true, true}, 59.00, 18},
                        {false, {false, false}, 45.74, 20}, {false, {true, false}, 50.00, 20},
                        {false, {false, true}, 45.74, 25}};
  for (const Case& c : cases) {
    const auto rates = common::project::chooseLineRates(context.settings, c.withRow ? std::optional(row) : std::nullopt,
                                                         c.choice);
    EXPECT_DOUBLE_EQ(rates.rate, c.rate);
    EXPECT_DOUBLE_EQ(rates.surcharge, c.surcharge);
  }
}

// With three decimals, both limits, 9999.999 and -999.999, take eight characters; 10000 and -1000
// would need nine. Comma and point are both read as the decimal sign. Text that is no number
// counts as 0 without a message, so only nullopt means that the input was refused.
TEST_F(EntryLine, QuantitiesMustFitTheirField) {
  struct Case {
    const char* typed;
    std::optional<double> quantity;
    const char* caption;
  };
  const Case cases[] = {{"10000", std::nullopt, "Projektdaten"}, {"9999.999", 9999.999, nullptr},
                        {"9999,999", 9999.999, nullptr},         {"viel", 0, nullptr},
                        {"-999,999", -999.999, nullptr},         {"-1000", std::nullopt, "Eingabewert"}};
  for (const Case& c : cases) {
    t.prompter.clear();
    EXPECT_EQ(common::project::checkedQuantity(t.prompter, c.typed), c.quantity) << c.typed;
    EXPECT_EQ(t.prompter.messages().size(), c.caption ? 1u : 0u) << c.typed;
    if (c.caption && !t.prompter.messages().empty()) {
      EXPECT_EQ(t.prompter.messages()[0].caption, c.caption);
    }
  }
}

TEST_F(EntryLine, TheRowCarriesThePositionAndItsPriceWithTheBasePrice) {
  at("01.01.01");
  ASSERT_TRUE(append(2.5));
  at("01.01.02");
  ASSERT_TRUE(append(1));
  at("01.01.01");
  ASSERT_TRUE(append(2.5, {true, true}));
  EXPECT_TRUE(messages().empty());
  ASSERT_EQ(project->recordCount(), 4u) << "the same position twice gives two rows";
  EXPECT_EQ(text(1, "LPOSNR"), "*T01");
  EXPECT_EQ(text(1, "INFO"), "Kopf");

  EXPECT_EQ(text(2, "LPOSNR"), "01.01.01");
  EXPECT_EQ(text(2, "INFO"), "Abzweigdose");
  EXPECT_DOUBLE_EQ(number(2, "MENGE"), 2.5);
  EXPECT_DOUBLE_EQ(number(2, "AE60"), 30);
  EXPECT_DOUBLE_EQ(number(2, "MAT"), 10);
  EXPECT_DOUBLE_EQ(number(2, "LOHNSTD"), 45.74);
  EXPECT_DOUBLE_EQ(number(2, "MATPROZ"), 20);
  // 30 minutes at 45.74 an hour are 22.87, and 10 plus 20 percent is 12, together 34.87. The price
  // is for one unit: the quantity 2.5 does not enter it.
  EXPECT_DOUBLE_EQ(number(2, "EP"), 34.87);
  // The markers record which rate and which surcharge were chosen; the row with both boxes set
  // carries "2" in each.
  EXPECT_EQ(text(2, "PLOHN"), "1");
  EXPECT_EQ(text(2, "PPROZ"), "1");
  // The record number of the position in the catalogue, not that of the project row: 01.01.01 is
  // the first record there.
  EXPECT_DOUBLE_EQ(number(2, "RECNO"), 1);

  // GRUND 5 goes into the price only: 22.87 + 15 × 1.2.
  EXPECT_DOUBLE_EQ(number(3, "MAT"), 10);
  EXPECT_DOUBLE_EQ(number(3, "EP"), 40.87);
  EXPECT_DOUBLE_EQ(number(3, "RECNO"), 2);

  // The second rate and surcharge: 30 × 50 / 60 + 10 × 1.25.
  EXPECT_DOUBLE_EQ(number(4, "LOHNSTD"), 50);
  EXPECT_DOUBLE_EQ(number(4, "MATPROZ"), 25);
  EXPECT_DOUBLE_EQ(number(4, "EP"), 37.5);
  EXPECT_EQ(text(4, "PLOHN"), "2");
  EXPECT_EQ(text(4, "PPROZ"), "2");
}

// The row's range covers chapter 01, so its first rate and surcharge replace those of the
// settings: 30 × 60 / 60 = 30, and (10 + 5) × 1.1 = 16.5, the 5 being the base price. From the
// settings the same position would cost 40.87.
TEST_F(EntryLine, TheWageRowOfThePositionSetsItsRates) {
  rows = {rowWith("60,00", "61,00", "10", "12")};
  at("01.01.02");
  ASSERT_TRUE(append(1));
  EXPECT_DOUBLE_EQ(number(2, "LOHNSTD"), 60);
  EXPECT_DOUBLE_EQ(number(2, "MATPROZ"), 10);
  EXPECT_DOUBLE_EQ(number(2, "EP"), 30 + 16.5);
}

// The table is built from the current structure without PLOHN and PPROZ. A missing marker field
// must not make the line fail. The table starts without a heading, so the line is record 1 here.
TEST_F(EntryLine, OldTablesWithoutMarkersTakeTheRowWithoutThem) {
  project.reset();
  const std::filesystem::path file = common::calc::projectTablePath(context, "ALT");
  dbf::Structure old;
  for (const auto& field : common::catalog::projectStructure()) {
    if (field.name != "PLOHN" && field.name != "PPROZ") old.push_back(field);
  }
  ASSERT_TRUE(dbf::Table::create(file, old, dbf::Driver::Cdx));
  project = common::OPEN_SERVER(t.prompter, context, file);
  at("01.01.01");
  ASSERT_TRUE(append(1));
  EXPECT_DOUBLE_EQ(number(1, "EP"), 34.87);
}

// The catalogue can store this material value, but the project row cannot hold what follows from
// it. The record has been appended by then, so taking it back means marking it as deleted: the
// count still rises to 2, and readers have to look at the deleted mark.
TEST_F(EntryLine, ARowThatCannotHoldItsValuesIsTakenBack) {
  ASSERT_TRUE(catalogue().goTo(1));
  ASSERT_TRUE(catalogue().putNumber("MAT", 12345678));
  ASSERT_TRUE(catalogue().commit());
  EXPECT_FALSE(append(1));
  EXPECT_EQ(messages(), (Messages{{"Projektdaten", "Daten konnten nicht gespeichert werden !"}}));
  ASSERT_EQ(project->recordCount(), 2u);
  ASSERT_TRUE(project->goTo(2));
  EXPECT_TRUE(project->deleted());
}

// A program killed while it enters lines never leaves a blank one: each line reaches the file with its fields.
TEST_F(EntryLine, AKilledEntryLeavesNoBlankLine) {
  const std::filesystem::path file = common::calc::projectTablePath(context, "BAU");
  at("01.01.01");
  // The fixed seed gives the same series of waiting times in each run of the test.
  std::mt19937 random(12);
  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const pid_t pid = fork();
    // Has to be checked before the kill below: after a failed fork pid is -1, and kill(-1, ...)
    // would signal every process the user may reach.
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // Its own opening of the project, so that its locks end with it.
      common::TableObject own = common::OPEN_SERVER(t.prompter, context, file);
      const common::project::EntryPosition position = common::project::readEntryPosition(catalogue());
      while (own && common::project::appendEntryLine(t.prompter, waiter, *own, position, 1, {rows, context.settings, {}})) {
      }
      // Reached only if the opening or an append fails. _exit ends the child without running the
      // test framework's cleanup or the destructors of objects it shares with the parent. The
      // parent then sees a normal exit and reports it through WIFSIGNALED.
      _exit(1);
    }
    // Waits between 5 and 44 milliseconds, so that the kill hits the loop at different points.
    std::this_thread::sleep_for(std::chrono::milliseconds(5 + random() % 40));
    kill(pid, SIGKILL);
    int status = 0;
    // Waits until the child is really gone, so that it no longer writes or holds locks when the
    // table is opened below.
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the entry failed before it was killed";
    const common::TableObject other = common::OPEN_SERVER(t.prompter, context, file);
    // Reads from the first record on, since the lines of earlier rounds stay in the table.
    for (std::uint32_t r = 1; r <= other->recordCount(); ++r) {
      ASSERT_TRUE(other->goTo(r));
      EXPECT_NE(common::alltrim(common::fieldText(*other, "LPOSNR")), "") << "line " << r;
    }
  }
}

// The limits compare by the beginning of the number and include the upper one: "02." as the end
// still takes 02.01.01 and 02.03.01 but not 03.01.01. With the flag set, the last value names the
// chapter to take. A run begins at the current catalogue record, so a start at 03 outside the
// limits 01. to 02. ends at once with no line.
TEST_F(EntryLine, RunsTakeEveryPositionInsideTheirBounds) {
  struct Case {
    const char* start;
    common::project::RunBounds bounds;
    std::vector<std::string> numbers;
  };
  const Case cases[] = {
      {"01", {false, "01.", "02.", ""}, {"01.01.01", "01.01.02", "01.02.01", "01.05.01", "01.05.02", "02.01.01", "02.03.01"}},
      {"01.02", {false, "01.02.", "01.05.", ""}, {"01.02.01", "01.05.01", "01.05.02"}},
      {"02", {true, "", "", "02"}, {"02.01.01", "02.03.01"}},
      {"03", {false, "01.", "02.", ""}, {}}};
  for (const Case& c : cases) {
    // Closes the previous table before the project is written anew. Without a heading row the
    // lines start at record 1 and can be compared directly with the expected numbers.
    project.reset();
    testing_support::writeProject(t.prompter, context, "RUN", {});
    project = common::OPEN_SERVER(t.prompter, context, common::calc::projectTablePath(context, "RUN"));
    at(c.start);
    const auto result = common::project::runEntry(t.prompter, waiter, *project, catalogue(), c.bounds,
                                                  {rows, context.settings, {}});
    EXPECT_EQ(result.written, c.numbers.size()) << c.start;
    std::vector<std::string> numbers;
    for (std::uint32_t r = 1; r <= project->recordCount(); ++r) {
      numbers.push_back(text(r, "LPOSNR"));
      EXPECT_DOUBLE_EQ(number(r, "MENGE"), 1);
    }
    EXPECT_EQ(numbers, c.numbers) << c.start;
  }
}

TEST_F(EntryLine, ARunInBookOrderFollowsTheRecords) {
  // The book order differs from the number order: 01.05.01 stands first.
  testing_support::writeEntryCatalogue(context, {{"01.05.01"}, {"01.01.01"}, {"01.01.02"}, {"02.01.01"}});
  at("01.05.01");
  // Order 0 is the plain record order. The seek has to come before it, because it needs the index.
  // In index order a run from 01.05.01 would write only this one position, since it is the last of
  // chapter 01; by records it goes on with 01.01.01 and 01.01.02 and stops at 02.01.01.
  ASSERT_TRUE(catalogue().setOrder(0));
  const auto result = common::project::runEntry(t.prompter, waiter, *project, catalogue(), {true, "", "", "01"},
                                                {rows, context.settings, {}});
  EXPECT_EQ(result.written, 3u);
  EXPECT_EQ(text(2, "LPOSNR"), "01.05.01");
  EXPECT_EQ(text(4, "LPOSNR"), "01.01.02");
}

TEST_F(EntryLine, ARunTellsItsRefusedLinesOnceItsRowsAreWritten) {
  // Record 2 is 01.01.02, the second of the two positions inside the limits, so one line is
  // written before one is refused.
  ASSERT_TRUE(catalogue().goTo(2));
  ASSERT_TRUE(catalogue().putNumber("MAT", 12345678));
  ASSERT_TRUE(catalogue().commit());
  at("01.01");
  const auto result = common::project::runEntry(t.prompter, waiter, *project, catalogue(), {false, "01.01.", "01.01.", ""},
                                                {rows, context.settings, {}});
  EXPECT_EQ(result.written, 1u);
  EXPECT_EQ(result.failed, 1u);
  EXPECT_EQ(messages(), (Messages{{"Projektdaten", "Daten konnten nicht gespeichert werden !"}}));
  // The run locks the whole project file while it writes and has to release it at its end. The
  // second opening below then shows that the rows have reached the file and not only this table
  // object.
  EXPECT_FALSE(project->hasFileLock());
  const auto other = common::OPEN_SERVER(t.prompter, context, common::calc::projectTablePath(context, "BAU"));
  ASSERT_EQ(other->recordCount(), 3u);
  ASSERT_TRUE(other->goTo(2));
  EXPECT_EQ(common::alltrim(common::fieldText(*other, "LPOSNR")), "01.01.01");
  ASSERT_TRUE(other->goTo(3));
  EXPECT_TRUE(other->deleted()) << "the line that could not hold its values";
}

TEST_F(EntryLine, ARunWithoutTheProjectsFileLockWritesNothing) {
  const auto other = common::OPEN_SERVER(t.prompter, context, common::calc::projectTablePath(context, "BAU"));
  ASSERT_TRUE(other->goTo(1));
  // One locked record in another opening is enough to deny the file lock. The variable has to live
  // until the end of the test, because the lock goes with it.
  ASSERT_TRUE(other->lockRecord());
  // Says No to the question about another try, which ends the attempt to lock.
  t.prompter.answer(false);
  at("01");
  const auto result = common::project::runEntry(t.prompter, waiter, *project, catalogue(), {true, "", "", "01"},
                                                {rows, context.settings, {}});
  EXPECT_EQ(result.written, 0u);
  // All five positions of chapter 01 count as failed although none was tried singly, and they
  // share one message after the lock question. The project keeps just its heading row.
  EXPECT_EQ(result.failed, 5u);
  const Messages expected = {
      {"Datei-Verriegelung", "Die Datei konnte zur Speicherung nicht verriegelt werden \r\n\r\nMöchten Sie es erneut versuchen ?"},
      {"Projektdaten", "Daten konnten nicht gespeichert werden !"}};
  EXPECT_EQ(messages(), expected);
  EXPECT_EQ(project->recordCount(), 1u);
}

}  // namespace
