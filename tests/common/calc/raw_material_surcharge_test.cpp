/*
 * Checks the surcharge that an article's raw materials add to its price, and the order in which
 * the kinds are placed. For the article the table stands on, each slot's weight is divided,
 * rounded to one place and multiplied by the difference between quotation and basis; the rounded
 * slot amounts make up the total. The fixture supplies the article with its slots and the
 * quotations, which have to be in place before the calculation runs. The placing works on the
 * kinds in the result alone and needs no tables.
 */
#include "common/calc/raw_material_surcharge.h"

#include <gtest/gtest.h>

#include "tests/common/calc/calc_fixture.h"

namespace {

using namespace calc_test;
using common::calc::ROHSTOFF_BERECH;

class Surcharge : public CalcTest {
 protected:
  // The only article, with the raw-material slots {code, weight, basis}.
  void addRawArticle(std::initializer_list<std::array<const char*, 3>> slots) {
    // The qualified call is needed because this method hides the inherited one of the same name.
    CalcTest::addRawArticle("GH01", "N-100", slots);
    // The calculation reads the current record of the table it is given, so the article has to be
    // selected first.
    ASSERT_TRUE(tables().A_Server->goTop());
  }
  void quote(std::size_t row, const std::string& kind, double quotation) {
    context.settings.rawMaterials.quotations[row] = {kind, quotation};
  }
  // The divisor turns the stored weight into the shown one: 4300 by 100 is 43,0, and 1000 by 1000
  // is 1,0. The smaller divisor is made up for by a further ÷ 10 in the amount.
  common::calc::RawMaterialSurcharge surcharge(long divisor) {
    return ROHSTOFF_BERECH(prompter, context, *tables().A_Server, divisor);
  }
};

TEST_F(Surcharge, FiguresOfOneCopperSlot) {
  struct Case {
    const char* weight;
    double quotation;
    bool procurementRule;
    double expected;
    const char* weightText;
  };
  const Case cases[] = {
      {"4300", 700, true, 23.95, "     43,0"},  // 43,0 × (707 − 150) ÷ 100 ÷ 10
      {"4300", 700, false, 23.65, "     43,0"},
      {"4300", 100, false, -2.15, "     43,0"},  // below the basis: a reduction
      {"4300", 150, true, 0, "     43,0"},       // quotation = basis adds nothing, not even the 1 %
      {"43", 700, false, 0.22, "      0,4"},     // 0,43 counts as 0,4
  };
  addRawArticle({{"01", "", "150"}});
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.weight) + " at " + std::to_string(c.quotation));
    // One record serves all cases; its weight is rewritten while the basis stays at 150.
    ASSERT_TRUE(tables().Z_Server->putString("RG1", c.weight));
    context.settings.RohBezug = c.procurementRule;
    quote(0, "CU", c.quotation);
    const auto result = surcharge(100);
    EXPECT_DOUBLE_EQ(result.total, c.expected);
    EXPECT_EQ(result.slotSurcharges[0].kind, "CU");
    EXPECT_EQ(result.slotSurcharges[0].weight, c.weightText);
    EXPECT_EQ(result.slotSurcharges[0].basis, "150");
  }
  EXPECT_TRUE(prompter.messages().empty());
}

TEST_F(Surcharge, EverySlotCountsWithItsOwnWeightAndBasis) {
  context.settings.RohBezug = false;
  quote(0, "CU", 700);
  quote(1, "MS", 400);
  // The codes 01, 02 and 05 come back as the kinds CU, AL and MS. Copper appears twice with
  // different bases, so slots of one kind must not be merged.
  addRawArticle({{"01", "1000", "150"}, {"01", "2000", "200"}, {"05", "1000", "300"}, {"02", "1000", "230"}});
  const auto result = surcharge(1000);
  // CU 1,0 × 550 + CU 2,0 × 500 + MS 1,0 × 100 + AL (no quotation: 0) 1,0 × −230, each ÷ 100.
  EXPECT_NEAR(result.total, 5.5 + 10 + 1 - 2.3, 1e-9);
  EXPECT_EQ(result.slotSurcharges[2].kind, "MS");
  EXPECT_EQ(result.slotSurcharges[3].weight, "      1,0");
}

TEST_F(Surcharge, EachSlotIsRoundedOnItsOwnAndTheOnePercentToTwoPlaces) {
  // Two copper slots of 0,1 x (155 - 150) / 100 = 0,005 each: 0,01 + 0,01, not 0,01 for their sum.
  context.settings.RohBezug = false;
  quote(0, "CU", 155);
  addRawArticle({{"01", "100", "150"}, {"01", "100", "150"}});
  EXPECT_DOUBLE_EQ(surcharge(1000).total, 0.02);

  // 712,50 quoted: 1 % is 7,125, taken as 7,13, so 1000,0 x (719,63 - 150) / 100 = 5696,30
  // (unrounded 5696,25, cut off 5696,20).
  context.settings.RohBezug = true;
  quote(0, "CU", 712.5);
  ASSERT_TRUE(tables().Z_Server->putString("RG1", "1000000"));
  // Emptying the second code drops its slot; otherwise its 0,1 × (719,63 − 150) / 100, rounded to
  // 0,57, would join the total.
  ASSERT_TRUE(tables().Z_Server->putString("RA2", ""));
  EXPECT_DOUBLE_EQ(surcharge(1000).total, 5696.30);
  EXPECT_TRUE(prompter.messages().empty());
}

TEST_F(Surcharge, TheConvertersFormNamesKindsByItsCodesAndWritesAPoint) {
  context.settings.RohBezug = false;
  quote(0, "CU", 250);
  // The brass quotation is there to stay unused: if it were found, the second slot would give 10 ×
  // (400 − 150) / 1000 = 2,50 instead of −1,50.
  quote(1, "MS", 400);
  addRawArticle({{"01", "1234", "150"}, {"05", "1000", "150"}});
  const auto result =
      ROHSTOFF_BERECH(prompter, context, *tables().A_Server, 100, common::RawMaterialCodes::Converter);
  EXPECT_EQ(result.slotSurcharges[0].weight, "     12.3");
  EXPECT_EQ(result.slotSurcharges[1].kind, "XX") << "brass is XX, which no quotation row names";
  // 12,3 × (250 − 150) ÷ 100 ÷ 10 = 1,23; the brass slot counts with quotation 0: 10 × −150 ÷ 1000 = −1,50.
  EXPECT_DOUBLE_EQ(result.total, 1.23 - 1.50);
}

TEST_F(Surcharge, ARecordThatIsMissingIsToldAndCostsNothing) {
  addRawArticle({{"01", "4300", "150"}});
  // The article now names a number for which no raw-material record was added. The quotation below
  // is valid, so the total of 0 can only come from the missing record.
  ASSERT_TRUE(tables().A_Server->putString("KP_NR", "N-999"));
  quote(0, "CU", 700);
  const auto result = surcharge(100);
  EXPECT_EQ(result.total, 0);
  EXPECT_EQ(result.slotSurcharges[0].kind, "");
  EXPECT_EQ(result.slotSurcharges[0].weight, "");
  EXPECT_EQ(messages(),
            std::vector<std::string>{"Datenbank: Rohstoffsatz nicht gefunden, Flag in Material aber vorhanden"});
}

// Copper takes place 0 and aluminium place 1 wherever they stand, and other kinds take 2 and 3 in
// slot order. An empty kind is given the next free place without using it up: for "", MS, CU, ""
// the first slot gets 2, MS takes 2 as well, and the last slot gets 3. A repeated AL shares place
// 1.
TEST(RawMaterialPlaces, CopperFirstAluminiumSecondTheOthersAfter) {
  struct Case {
    std::array<const char*, 4> kinds;
    std::array<int, 4> places;
  };
  const Case cases[] = {
      {{"CU", "AL", "MS", ""}, {0, 1, 2, 3}},
      {{"CU", "AL", "PB", "AG"}, {0, 1, 2, 3}},
      {{"PB", "AG", "CU", "AL"}, {2, 3, 0, 1}},
      {{"", "MS", "CU", ""}, {2, 2, 0, 3}},  // an empty kind leaves the third place free
      {{"AL", "AL", "", ""}, {1, 1, 2, 2}},
  };
  for (const Case& c : cases) {
    common::calc::RawMaterialSurcharge surcharge;
    for (std::size_t n = 0; n < 4; ++n) surcharge.slotSurcharges[n].kind = c.kinds[n];
    EXPECT_EQ(common::calc::rawMaterialPlaces(surcharge), c.places) << c.kinds[0] << c.kinds[1] << c.kinds[2];
  }
}

}  // namespace
