// The own purchase price: shown amounts, the price from a percentage and the stored forms.
#include "common/article/own_price.h"

#include <gtest/gtest.h>

#include "common/article/daily_quotation.h"

namespace {

TEST(OwnPrice, AmountsPercentagesAndStoredForms) {
  EXPECT_EQ(common::article::hundredthsText("1250", 9), "    12,50");
  EXPECT_EQ(common::article::hundredthsText("1000", 5), "10,00");
  EXPECT_EQ(common::article::ownPriceFromPercentage(12.5, 10), "13,75");
  EXPECT_EQ(common::article::ownPriceFromPercentage(12.5, -10), "11,25");
  EXPECT_EQ(common::article::ownPriceFromPercentage(12.5, 0), std::nullopt);
  EXPECT_EQ(common::article::ownPriceFromPercentage(0, 10), std::nullopt);

  const struct {
    const char* price;
    const char* discount;
    const char* EPRS;
    const char* ERBS;
  } cases[] = {
      {"13,756", "12,5", "1376,00", "1250"}, {"", "", "", ""},       {"abc", "", "0,00", ""},
      {"13.5", "-9,99", "1350,00", "-999"},  {"1", "99,99", "100,00", "9999"},
  };
  for (const auto& c : cases) {
    const auto stored = common::article::ownPriceToStore(c.price, c.discount);
    ASSERT_TRUE(stored) << c.price << " " << c.discount;
    EXPECT_EQ(stored->EPRS, c.EPRS) << c.price;
    EXPECT_EQ(stored->ERBS, c.ERBS) << c.discount;
  }
  for (const char* refused : {"100", "-10", "150,5"}) {
    EXPECT_FALSE(common::article::ownPriceToStore("1", refused)) << refused << " does not fit four characters";
  }
}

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
  EXPECT_EQ(common::article::takeOverQuotation(materials, "AL", 230), std::nullopt);
  EXPECT_EQ(common::article::takeOverQuotation(materials, "", 5), 2) << "no kinds: the first row without kind";
}

}  // namespace
