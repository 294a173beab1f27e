/*
 * Checks the sums under a bill and the texts they are shown as. billOf fills a real DBF table,
 * sumBill walks it and returns a BillTotals, and billTotalTexts turns that into strings with a
 * decimal comma. Rounding happens in both steps: on each line's minutes while summing, and on the
 * finished total for display.
 */
#include "common/position/bill_totals.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "common/catalog/structures.h"
#include "tests/support/temp_dir.h"

namespace {

// One bill line as stored: minutes and industrial minutes are per unit, whereas price and
// surcharge are already the line's amounts.
struct Line {
  double quantity, ae60, ae100, price, surcharge;
};

// Builds the bill in a fresh P_TEMP.DBF and returns it open. It is handed over straight after the
// last append, so sumBill has to find the first record by itself.
std::unique_ptr<dbf::Table> billOf(const std::filesystem::path& dir, const std::vector<Line>& lines) {
  const auto path = dir / "P_TEMP.DBF";
  std::filesystem::remove(path);
  EXPECT_TRUE(dbf::Table::create(path, common::catalog::pTempStructure(2), dbf::Driver::Cdx));
  std::unique_ptr<dbf::Table> table;
  EXPECT_TRUE(dbf::Table::open(path, {}, table));
  for (const Line& l : lines) {
    EXPECT_TRUE(table->appendBlank());
    EXPECT_TRUE(table->putNumber("M_MENGE", l.quantity));
    EXPECT_TRUE(table->putNumber("E_AE60", l.ae60));
    EXPECT_TRUE(table->putNumber("E_AE100", l.ae100));
    EXPECT_TRUE(table->putNumber("EL_PREIS", l.price));
    EXPECT_TRUE(table->putNumber("SUZUSCHLAG", l.surcharge));
  }
  return table;
}

TEST(BillTotalsTest, SumsEachLineAsShown) {
  testing_support::TempDir dir;
  // 1,5 × 2,33 = 3,495 is rounded to 3,50 before it is added; prices are added as stored.
  auto table = billOf(dir.path(), {{1.5, 2.33, 3.89, 12.34, 0.5}, {1.5, 10, 16.67, 100, 2.25}, {0, 4, 6.67, 0, 0}});
  // Industrial minutes show why lines are rounded first: 5.835 and 25.005 become 5.84 and 25.01,
  // together 30.85, while the unrounded sum would be 30.84. The third line has quantity 0, so it
  // adds no minutes but is counted and sets zeroQuantity.
  const common::BillTotals totals = common::sumBill(*table);
  EXPECT_EQ(totals.lines, 3u);
  EXPECT_DOUBLE_EQ(totals.realMinutes, 3.50 + 15.0);
  EXPECT_DOUBLE_EQ(totals.industrialMinutes, 5.84 + 25.01);
  EXPECT_DOUBLE_EQ(totals.material, 112.34);
  EXPECT_DOUBLE_EQ(totals.rawShare, 2.75);
  EXPECT_TRUE(totals.zeroQuantity);

  const common::BillTotalTexts texts = common::billTotalTexts(totals, 2);
  EXPECT_EQ(texts.realMinutes, "18,50");
  EXPECT_EQ(texts.industrialMinutes, "30,85");
  EXPECT_EQ(texts.material, "112,34");
  EXPECT_EQ(texts.rawShare, "2,75");
}

// A total that rounds to zero must appear without a minus sign. If the real minutes show as zero,
// the industrial ones do too, even at 5.5.
TEST(BillTotalsTest, NoTotalShowsANegativeZero) {
  const struct {
    const char* what;
    common::BillTotals totals;
    int decimals;
    const char* real;
    const char* industrial;
    const char* material;
  } cases[] = {
      {"tiny negative real minutes", {-0.001, 0.004, -0.002, 0}, 2, "0,00", "0,00", "0,00"},
      {"industrial minutes follow real zero", {0.001, 5.5, 1, 0}, 2, "0,00", "0,00", "1,00"},
      {"tiny negative industrial minutes", {2, -0.004, 1, 0}, 2, "2,00", "0,00", "1,00"},
      {"three decimals", {1, 1, 1.2345, 0}, 3, "1,00", "1,00", "1,235"},
      {"a total too wide for seven characters", {12345.678, 20576.13, 0, 0}, 2, "12345,68", "20576,13", "0,00"},
  };
  for (const auto& c : cases) {
    // The decimals apply to the material sum alone: with 3, 1.2345 reads "1,235" but minutes keep
    // two places. A wide total is printed in full, not cut.
    const common::BillTotalTexts texts = common::billTotalTexts(c.totals, c.decimals);
    EXPECT_EQ(texts.realMinutes, c.real) << c.what;
    EXPECT_EQ(texts.industrialMinutes, c.industrial) << c.what;
    EXPECT_EQ(texts.material, c.material) << c.what;
  }
}

TEST(BillTotalsTest, AnEmptyBillSumsToZero) {
  testing_support::TempDir dir;
  auto table = billOf(dir.path(), {});
  const common::BillTotals totals = common::sumBill(*table);
  EXPECT_EQ(totals.lines, 0u);
  // No lines is not the same as a line with quantity zero, so the flag stays off.
  EXPECT_FALSE(totals.zeroQuantity);
  EXPECT_EQ(common::billTotalTexts(totals, 2).realMinutes, "0,00");
}

}  // namespace
