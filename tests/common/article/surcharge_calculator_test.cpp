/*
 * Runs RECHNE over a table of inputs given as text with decimal commas and compares five result
 * fields, which come back as text too.
 */
#include "common/article/surcharge_calculator.h"

#include <gtest/gtest.h>

namespace {

TEST(SurchargeCalculator, Rechne) {
  // First row: 700 plus 1 % is 707, less 150 gives 557; a hundredth of it is 5,57, a thousandth of
  // that 0,00557, and times 96 it is 0,5347. Needing 250 instead of 100 gives 1,34. A sixth input
  // of 0 or blank leaves the last result empty.
  const struct {
    common::article::SurchargeInput in;
    common::article::SurchargeResult out;
  } cases[] = {
      {{"150", "700", "1", true, "96", "100", "100"}, {"557", "5,57", "0,00557", "0,5347", "0,53"}},
      {{"150", "700", "1", true, "96", "100", "250"}, {"557", "5,57", "0,00557", "0,5347", "1,34"}},
      {{"150", "150", "1", false, "96", "100", "100"}, {"0", "0", "0", "", ""}},
      {{"150", "100", "1", false, "96", "100", "100"}, {"-50", "-0,5", "-0,0005", "-0,048", "-0,05"}},
      {{"150", "700", "1", true, "96", "0", "100"}, {"557", "5,57", "0,00557", "0,5347", ""}},
      {{"150", "650,50", "", true, "96", "", "1"}, {"500,5", "5,005", "0,005005", "0,4805", ""}},
      {{"", "abc", "1", true, "", "100", "100"}, {"0", "0", "0", "", ""}},
  };
  for (const auto& c : cases) {
    const auto out = common::article::RECHNE(c.in);
    const std::string label = c.in.basis + "/" + c.in.quotation + "/" + c.in.priceUnit + "/" + c.in.needed;
    EXPECT_EQ(out.difference, c.out.difference) << label;
    EXPECT_EQ(out.perKilo, c.out.perKilo) << label;
    EXPECT_EQ(out.perGram, c.out.perGram) << label;
    EXPECT_EQ(out.perPriceUnit, c.out.perPriceUnit) << label;
    EXPECT_EQ(out.forNeeded, c.out.forNeeded) << label;
  }
}

}  // namespace
