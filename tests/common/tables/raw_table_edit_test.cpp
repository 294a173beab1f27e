/*
 * Drives the editing of single fields and records in a real DBF file: typed text goes in through a
 * put, comes back as editable text, and is checked through a second open of the same file. That
 * second open shows what truly reached the file and also plays the other program that holds a
 * record lock. Waiting and questions run through recording doubles, so lock conflicts are played
 * through without real pauses or dialogs.
 */
#include "common/tables/raw_table_edit.h"

#include <gtest/gtest.h>

#include "common/tables/table_objects.h"
#include "tests/support/recording_waiter.h"
#include "tests/support/test_context.h"

namespace {

namespace fs = std::filesystem;

// Gives each test a fresh table with one blank record and one field of each type C, N, D, L and M.
// Tests name fields by their index from 0, while record numbers start at 1.
struct RawTableEdit : testing::Test {
  testing_support::TestContext t;
  testing_support::RecordingWaiter waiter;
  fs::path file = t.dir / "LISTE.DBF";
  common::TableObject table;

  RawTableEdit() {
    t.context.setWaiter(waiter);
    const dbf::Structure structure = {{"NAME", 'C', 8, 0}, {"MENGE", 'N', 7, 2}, {"DATUM", 'D', 8, 0},
                                      {"AKTIV", 'L', 1, 0}, {"TEXT", 'M', 10, 0}};
    EXPECT_TRUE(dbf::Table::create(file, structure, dbf::Driver::Cdx).isOk());
    table = common::OPEN_SERVER(t.prompter, t.context, file);
    EXPECT_EQ(common::appendRecord(t.prompter, t.context, *table), 1u);
  }
  std::string text(std::size_t field) { return common::editableText(*table, 1, field); }
  bool put(std::size_t field, const std::string& value) {
    return common::putFieldText(t.prompter, t.context, *table, 1, field, value);
  }
  // The table as another program sees it.
  std::string fromOutside(const char* field) {
    // Opened anew on each call, so no older buffer can hide what the file holds. The value keeps
    // the padding of the field: "Meier" would come back with three blanks.
    std::unique_ptr<dbf::Table> other;
    EXPECT_TRUE(dbf::Table::open(file, {}, other).isOk());
    other->goTo(1);
    std::string value;
    other->getString(field, value);
    return value;
  }
};

TEST_F(RawTableEdit, FieldsTakeTheTextOfTheirType) {
  const struct {
    // Text too long for a C field is cut to its 8 characters, and a number may be typed with comma
    // or point but is shown with a point and two decimals. Empty input is valid for the number and
    // the date.
    std::size_t field;
    const char* typed;
    const char* shown;
  } cases[] = {
      {0, "Meier", "Meier"},          {0, "Zu langer Name", "Zu lange"}, {1, "12,5", "12.50"},
      {1, "-3.25", "-3.25"},          {1, "", "0.00"},                   {2, "24.12.2024", "24.12.2024"},
      {2, "", ""},                    {3, "j", "T"},                     {3, "N", "F"},
      {4, "Zeile 1\r\nZeile 2", "Zeile 1\r\nZeile 2"},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(put(c.field, c.typed)) << c.typed;
    EXPECT_EQ(text(c.field), c.shown) << c.typed;
  }
  EXPECT_TRUE(t.prompter.messages().empty());
  EXPECT_EQ(table->lockedRecord(), 0u);  // every lock released
  EXPECT_EQ(fromOutside("NAME"), "Zu lange");
}

TEST_F(RawTableEdit, TextThatDoesNotFitIsRefusedUnchanged) {
  ASSERT_TRUE(put(1, "7"));
  // Unlike text, a number too wide for its field is refused rather than cut, and "1,2,3" is not
  // read up to the second comma.
  for (const auto& [field, typed] : std::vector<std::pair<std::size_t, std::string>>{
           {1, "zwölf"}, {1, "1,2,3"}, {1, "123456789"}, {2, "31.02.2024"}, {3, "vielleicht"}}) {
    // Cleared for each entry, so that exactly one message belongs to it; after the loop the
    // message of the last entry is left for the check of the full text.
    t.prompter.clear();
    EXPECT_FALSE(put(field, typed)) << typed;
    ASSERT_EQ(t.prompter.messages().size(), 1u) << typed;
    EXPECT_EQ(t.prompter.messages()[0].caption, "Eingabe");
  }
  EXPECT_EQ(t.prompter.messages()[0].text, "Der Inhalt\r\nvielleicht\r\npasst nicht in das Feld AKTIV (Typ L).");
  EXPECT_EQ(text(1), "7.00");
}

TEST_F(RawTableEdit, ARecordHeldByAnotherProgramIsWaitedForAndNothingIsLost) {
  std::unique_ptr<dbf::Table> other;
  ASSERT_TRUE(dbf::Table::open(file, {}, other).isOk());
  ASSERT_TRUE(other->goTo(1).isOk());
  ASSERT_TRUE(other->lockRecord().isOk());
  ASSERT_TRUE(other->putString("NAME", "Andere").isOk());
  // The other program lets go during the second wait, so the put must try again and then succeed
  // after exactly two waits.
  waiter.onWait([&](std::size_t waits) {
    if (waits == 2) other->unlock();
  });
  // The put changes AKTIV, while NAME was changed by the other program in the meantime. Writing
  // back a record image read before the lock was gained would lose "Andere".
  EXPECT_TRUE(put(3, "T"));
  EXPECT_EQ(waiter.waits().size(), 2u);
  EXPECT_EQ(fromOutside("NAME"), "Andere  ");  // the other program's change is kept
  EXPECT_EQ(fromOutside("AKTIV"), "T");

  // Given up after the question: nothing written.
  ASSERT_TRUE(other->lockRecord().isOk());
  // With no callback nobody releases the lock, so the put ends in the question, which is answered
  // with no.
  waiter.onWait({});
  t.prompter.answer(false);
  EXPECT_FALSE(put(0, "Meier"));
  EXPECT_EQ(fromOutside("NAME"), "Andere  ");
}

TEST_F(RawTableEdit, AppendAndDelete) {
  EXPECT_EQ(common::appendRecord(t.prompter, t.context, *table), 2u);
  EXPECT_TRUE(common::deleteRecord(t.prompter, t.context, *table, 1));
  std::unique_ptr<dbf::Table> other;
  ASSERT_TRUE(dbf::Table::open(file, {}, other).isOk());
  // Deleting only marks the record: the count stays 2 and record 1 can still be read.
  EXPECT_EQ(other->recordCount(), 2u);
  other->goTo(1);
  EXPECT_TRUE(other->deleted());
}

TEST_F(RawTableEdit, AReadOnlyTableRefusesChanges) {
  // The writable open is closed first; the last flag of the new one asks for read-only. Refusal
  // shows as false, or as record number 0 when appending.
  table->close();
  table = common::OPEN_SERVER(t.prompter, t.context, file, true, true);
  EXPECT_FALSE(put(0, "Meier"));
  EXPECT_EQ(common::appendRecord(t.prompter, t.context, *table), 0u);
  EXPECT_FALSE(common::deleteRecord(t.prompter, t.context, *table, 1));
  EXPECT_EQ(fromOutside("NAME"), "        ");
}

}  // namespace
