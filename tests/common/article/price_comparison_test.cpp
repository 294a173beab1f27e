/*
 * Checks the greatest price difference among compared articles, given as money and as percentages
 * of the lowest and the highest price.
 */
#include "common/article/price_comparison.h"

#include <gtest/gtest.h>

namespace {

std::vector<common::article::ComparisonRow> rowsWithPrices(std::initializer_list<const char*> prices) {
  std::vector<common::article::ComparisonRow> rows;
  for (const char* price : prices) {
    common::article::ComparisonRow row;
    row.unitPrice = price;
    rows.push_back(row);
  }
  return rows;
}

// The order of the rows does not matter: 12,50 - 10,00 = 2,50, which is 25 percent of the lowest
// and 20 percent of the highest price.
TEST(PriceDifference, TheHighestDifferenceInMoneyAndPercent) {
  const auto difference = common::article::priceDifference(rowsWithPrices({"12,50", "10,00", "11,00"}));
  ASSERT_TRUE(difference);
  EXPECT_EQ(difference->money, "2,50");
  EXPECT_EQ(difference->ofLowest, "25,00");
  EXPECT_EQ(difference->ofHighest, "20,00");
  EXPECT_FALSE(common::article::priceDifference(rowsWithPrices({"10,00"}))) << "one row has nothing to compare";
  EXPECT_FALSE(common::article::priceDifference(rowsWithPrices({"0,00", "10,00"}))) << "a price of 0";
  EXPECT_FALSE(common::article::priceDifference({}));
}

}  // namespace
