// The own purchase price: shown amounts, the price from a percentage and the stored forms.
#include "common/article/own_price.h"

#include <gtest/gtest.h>

#include "common/article/daily_quotation.h"
#include "common/strings/text.h"
#include "common/tables/table_fields.h"
#include "common/tables/table_objects.h"
#include "tests/support/child_process.h"
#include "tests/support/recording_waiter.h"
#include "tests/support/test_context.h"

namespace {

// Covers the conversions that need no table. Amounts are kept in hundredths: "1250" is shown as
// 12,50, padded on the left to the given width of 9. A price from a percentage is 12.5 * 1.1 =
// 13,75, and there is none when the price or the percentage is 0.
TEST(OwnPrice, AmountsPercentagesAndStoredForms) {
  EXPECT_EQ(common::article::hundredthsText("1250", 9), "    12,50");
  EXPECT_EQ(common::article::hundredthsText("1000", 5), "10,00");
  EXPECT_EQ(common::article::ownPriceFromPercentage(12.5, 10), "13,75");
  EXPECT_EQ(common::article::ownPriceFromPercentage(12.5, -10), "11,25");
  EXPECT_EQ(common::article::ownPriceFromPercentage(12.5, 0), std::nullopt);
  EXPECT_EQ(common::article::ownPriceFromPercentage(0, 10), std::nullopt);

  // A typed price is rounded to two decimals and stored times 100: 13,756 gives 13,76 and then
  // 1376,00. A point before exactly three digits separates thousands, so 1.500 is 1500, while in
  // 13.5 it is the decimal sign. Empty input stays empty and is kept apart from a typed 0.
  const struct {
    const char* price;
    const char* discount;
    const char* EPRS;
    const char* ERBS;
  } cases[] = {
      {"13,756", "12,5", "1376,00", "1250"}, {"", "", "", ""},           {"1.234,56", "", "123456,00", ""},
      {"13.5", "-9,99", "1350,00", "-999"},  {"1", "99,99", "100,00", "9999"}, {" 0 ", "0", "0,00", "0"},
      {"1.500", "", "150000,00", ""},        {"1.234", "", "123400,00", ""},
  };
  for (const auto& c : cases) {
    const auto stored = common::article::ownPriceToStore(c.price, c.discount);
    EXPECT_EQ(stored.refusal, "") << c.price << " " << c.discount;
    EXPECT_EQ(stored.values.EPRS, c.EPRS) << c.price;
    EXPECT_EQ(stored.values.ERBS, c.ERBS) << c.discount;
  }
  // The message quotes the input without its surrounding blanks, which is why the case below
  // starts with a blank that is missing here.
  const std::string noNumber =
      "Der eigene Preis >12,50 EUR< ist keine Zahl und wird nicht gespeichert.\r\n"
      "Geben Sie ihn mit Dezimalkomma ein, z. B. 12,50.";
  const std::string range(common::article::kOwnDiscountRange);
  // The discounts 100 and -10 lie just outside the accepted 99,99 and -9,99, whose stored forms
  // 9999 and -999 both take four characters. A discount that is no number gets the same range
  // message.
  const struct {
    const char* price;
    const char* discount;
    std::string refusal;
  } refused[] = {
      {" 12,50 EUR", "", noNumber}, {"1", "100", range}, {"1", "-10", range}, {"1", "150,5", range}, {"1", "zehn", range},
  };
  for (const auto& r : refused) {
    EXPECT_EQ(common::article::ownPriceToStore(r.price, r.discount).refusal, r.refusal) << r.price << " " << r.discount;
  }
}

TEST(OwnPrice, ARecordThatCannotTakeTheValuesIsNoSave) {
  testing_support::TestContext t;
  testing_support::RecordingWaiter waiter;
  t.context.setWaiter(waiter);
  const std::filesystem::path file = t.dir.path() / "ELDANORM.DBF";
  // A table of an older structure: ERBS is a number there.
  ASSERT_TRUE(dbf::Table::create(file, {{"EPRS", 'C', 10, 0}, {"ERBS", 'N', 4, 0}}, dbf::Driver::Cdx));
  common::TableObject articles = common::OPEN_SERVER(t.prompter, t.context, file);
  ASSERT_TRUE(articles && articles->appendBlank() && articles->goTo(1));
  // EPRS could take its value, but ERBS as a number field cannot take the text. The save has to
  // report this instead of claiming success.
  EXPECT_EQ(common::article::saveOwnPrice(t.prompter, t.context, *articles, {"1250,00", "500"}),
            common::article::OwnPriceSave::WriteFailed);
  // An empty discount fails in the same way, so an empty value is written too and not skipped.
  EXPECT_EQ(common::article::saveOwnPrice(t.prompter, t.context, *articles, {"1250,00", ""}),
            common::article::OwnPriceSave::WriteFailed);
}

// Plays two workstations on one record: a child process holds it while this process tries to save,
// then lets it go, and the same save is repeated.
TEST(OwnPrice, ARecordAnotherProgramHoldsIsNotWrittenUntilItIsFree) {
  testing_support::TestContext t;
  testing_support::RecordingWaiter waiter;
  t.context.setWaiter(waiter);
  const std::filesystem::path file = t.dir.path() / "ELDANORM.DBF";
  ASSERT_TRUE(dbf::Table::create(file, {{"EPRS", 'C', 10, 0}, {"ERBS", 'C', 4, 0}}, dbf::Driver::Cdx));
  {
    common::TableObject blank = common::OPEN_SERVER(t.prompter, t.context, file);
    // The appended record is unlocked and the table closed at the end of the block, so that the
    // only lock left to meet is the one of the child process.
    ASSERT_TRUE(blank && blank->appendBlank() && blank->putString("EPRS", "100") && blank->unlock());
  }
  common::TableObject articles = common::OPEN_SERVER(t.prompter, t.context, file);
  ASSERT_TRUE(articles && articles->goTo(1));

  // Another workstation edits the same article and holds its record.
  dbf::TableOptions shared;
  shared.driver = t.context.tables.defaultDriver;  // the same lock bytes as ours
  testing_support::ChildProcess other([&file, &shared] {
    static std::unique_ptr<dbf::Table> theirs;  // open and locked while the child waits
    return dbf::Table::open(file, shared, theirs).isOk() && theirs->goTo(1).isOk() && theirs->lockRecord().isOk();
  });
  // The child must hold its lock before the save starts, otherwise the save could simply succeed.
  ASSERT_TRUE(other.ready());
  t.prompter.answer(false);  // "Satz-Verriegelung": give up
  EXPECT_EQ(common::article::saveOwnPrice(t.prompter, t.context, *articles, {"1250,00", "500"}),
            common::article::OwnPriceSave::LockGivenUp);
  // Going to the record again before reading checks that the refused save left the old price 100
  // in place.
  ASSERT_TRUE(articles->goTo(1));
  EXPECT_EQ(common::alltrim(common::fieldText(*articles, "EPRS")), "100");

  other.release();
  EXPECT_EQ(common::article::saveOwnPrice(t.prompter, t.context, *articles, {"1250,00", "500"}),
            common::article::OwnPriceSave::Saved);
  // A second handle reads the values from the file, so the check does not depend on what the
  // saving table object still holds.
  std::unique_ptr<dbf::Table> reread;
  ASSERT_TRUE(dbf::Table::open(file, shared, reread) && reread->goTo(1));
  EXPECT_EQ(common::alltrim(common::fieldText(*reread, "EPRS")), "1250,00");
  EXPECT_EQ(common::alltrim(common::fieldText(*reread, "ERBS")), "500");
}

// Only the filled rows 1 and 3 become kinds, so the position in the list and the row number differ
// from the second entry on. Rows are counted from 1, the arrays from 0: row 1 is quotations[0].
TEST(DailyQuotation, KindsOfFilledRowsAndTakingOver) {
  common::RawMaterials materials;
  materials.basis = {{{"CU", "150"}, {"", ""}, {"PB", "90"}, {"", ""}}};
  materials.quotations = {{{"CU", 712.5}, {"", 0}, {"PB", 90}, {"", 0}}};
  const auto kinds = common::article::quotationKinds(materials);
  ASSERT_EQ(kinds.size(), 2u);
  EXPECT_EQ(kinds[1].kind, "PB");
  EXPECT_EQ(kinds[1].row, 3) << "the second entry shows row 3";
  EXPECT_EQ(common::article::quotationText(materials, 1), "712,5");
  EXPECT_EQ(common::article::takeOverQuotation(materials, "CU", 850), 1);
  EXPECT_EQ(materials.quotations[0].quotation, 850);
  // A kind that no row carries is not put into a free row; the result is empty and the caller has
  // to deal with that.
  EXPECT_EQ(common::article::takeOverQuotation(materials, "AL", 230), std::nullopt);
  EXPECT_EQ(common::article::takeOverQuotation(materials, "", 5), 2) << "no kinds: the first row without kind";
}

}  // namespace
