/*
 * Checks which amount texts readAmount accepts and with what value, and when
 * withoutThousandsPoints removes points.
 */
#include "common/strings/amount_text.h"

#include <gtest/gtest.h>

namespace {

TEST(AmountText, ThousandsPointsBeforeACommaAndRefusedTexts) {
  const struct {
    const char* text;
    double amount;
  } read[] = {
      {"1.234,56", 1234.56}, {"12.345.678,9", 12345678.9}, {"12.5", 12.5},  {"12,5", 12.5}, {" -1.234,5 ", -1234.5},
      {"+7", 7},             {",5", 0.5},                  {"1.234,", 1234}, {"", 0},        {"   ", 0},
      // A lone point before exactly three digits is a thousands point.
      {"1.500", 1500},       {"1.234", 1234},              {"-1.500", -1500}, {"999.999", 999999},
      {"12.50", 12.5},       {"1.5000", 1.5},
  };
  for (const auto& r : read) {
    const auto amount = common::readAmount(r.text);
    ASSERT_TRUE(amount) << r.text;
    EXPECT_DOUBLE_EQ(*amount, r.amount) << r.text;
  }
  // Refused texts give nullopt, not 0, which stands for an empty text. Grouping has to be regular:
  // "1234.567" has four digits before its point, "0.500" starts a group with zero, and "1.234.567"
  // has several points but no comma to settle their meaning.
  for (const char* refused : {"abc", "12a", "1,2,3", "1.234.567", "1,234.5", "-", "12 345", "EUR 5", "--5", "0.500",
                              "1234.567", ".500", "1.5a0"}) {
    EXPECT_EQ(common::readAmount(refused), std::nullopt) << refused;
  }
  std::string scratch;
  EXPECT_EQ(common::withoutThousandsPoints("1.234.567,8", scratch), "1234567,8");
  EXPECT_EQ(common::withoutThousandsPoints("1.5", scratch), "1.5") << "no comma: the point is the decimal point";
}

}  // namespace
