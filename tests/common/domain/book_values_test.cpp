/*
 * Checks how the minutes and material value of a catalogue record are read as text, compared and
 * written back. The fixture opens a catalogue with one position holding 12.5 and 80, and stored()
 * reads the pair back, so a failed write shows as unchanged values. The recording prompter shows
 * whether the user was asked or told anything.
 */
#include "common/domain/book_values.h"

#include <gtest/gtest.h>

#include "tests/support/child_process.h"
#include "tests/support/position_tables.h"
#include "tests/support/recording_waiter.h"
#include "tests/support/test_context.h"

namespace {

class BookValues : public ::testing::Test {
 protected:
  BookValues() {
    testing_support::makeFolders(context, t.dir.path());
    testing_support::openCatalogue(context, {.number = "01.02.0030", .ae = 12.5, .mat = 80});
  }

  dbf::Table& catalogue() { return *context.tables.H_Server; }

  std::pair<double, double> stored() { return testing_support::storedBookValues(context); }

  testing_support::TestContext t;
  testing_support::RecordingWaiter waiter;
  common::Context& context = t.context;
};

TEST_F(BookValues, BookTextsAndTheComparisonByNumericValue) {
  const common::BookValueTexts book = common::readBookValues(catalogue());
  EXPECT_EQ(book.minutes, "12,50");
  EXPECT_EQ(book.material, "80,00");
  EXPECT_FALSE(common::bookValuesDiffer(book, "12,50", "80,00"));
  // The texts differ but the numbers do not: 12,5 equals 12,50 and 80 equals 80,00.
  EXPECT_FALSE(common::bookValuesDiffer({"12,5", "80"}, "12,50", "80,00"));
  EXPECT_TRUE(common::bookValuesDiffer(book, "12,51", "80,00"));
  EXPECT_TRUE(common::bookValuesDiffer(book, "12,50", "79,99"));
}

// 01:35:30 is 60 + 35 + 30/60 = 95,50 minutes. A decimal number is trimmed and keeps its own
// separator, and an empty text stays an empty text. A one-digit hour, a missing part or letters
// give no value at all.
TEST_F(BookValues, DurationsAreReadAsMinutes) {
  struct Case {
    const char* computed;
    std::optional<std::string> minutes;
  } cases[] = {
      {"12,50", "12,50"}, {" 7.25 ", "7.25"},   {"00:12:30", "12,50"}, {"01:35:30", "95,50"},
      {"1:30:30", {}},    {"00:12", {}},        {"aa:bb:cc", {}},      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(common::decimalMinutes(c.computed), c.minutes) << c.computed;
}

TEST_F(BookValues, TakeOverWritesBothValuesUnderTheRecordLock) {
  ASSERT_TRUE(common::writeBookValues(t.prompter, waiter, catalogue(), 14.25, 91.5));
  // Record 0 means that no lock is left behind after the write.
  EXPECT_EQ(catalogue().lockedRecord(), 0u);
  EXPECT_EQ(stored(), std::make_pair(14.25, 91.5));
  EXPECT_TRUE(t.prompter.messages().empty());
}

TEST_F(BookValues, LockHeldByAnotherProgramWritesNothing) {
  const auto path = context.folders.data / "QOR.DBF";
  testing_support::ChildProcess other([path] {
    // Static, so that the table stays open and the record locked in the child process after this
    // function has returned.
    static std::unique_ptr<dbf::Table> held;
    return dbf::Table::open(path, {}, held).isOk() && held->goTo(1).isOk() && held->lockRecord().isOk();
  });
  ASSERT_TRUE(other.ready());
  // The answer is set beforehand because the question about the locked record comes up inside the
  // call. Answering no ends the attempt.
  t.prompter.answer(false);
  EXPECT_FALSE(common::writeBookValues(t.prompter, waiter, catalogue(), 14.25, 91.5));
  other.release();
  EXPECT_EQ(stored(), std::make_pair(12.5, 80.0));
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(t.prompter.messages()[0].kind, common::MessageKind::Question);
}

// 14.25 would fit but 1e15 does not, and neither is stored: the two values are written together or
// not at all.
TEST_F(BookValues, AValueThatDoesNotFitLeavesTheRecordAsItWas) {
  EXPECT_FALSE(common::writeBookValues(t.prompter, waiter, catalogue(), 14.25, 1e15));
  EXPECT_EQ(stored(), std::make_pair(12.5, 80.0));
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(t.prompter.messages()[0].caption, "Buchwerte");
  EXPECT_EQ(t.prompter.messages()[0].text, "Die Buch-Werte konnten nicht gespeichert werden.");
}

}  // namespace
