// ELDA_FIND: the article of a bill-of-material line, its price and what it writes into the line's row.
#include <gtest/gtest.h>

#include "common/calc/bill_of_material.h"
#include "tests/common/calc/calc_fixture.h"

namespace {

using namespace calc_test;
using common::calc::ArticleSearch;
using common::calc::PTempRow;
using common::calc::STUECKLISTE;

class ArticlePricing : public CalcTest {
 protected:
  // The key is the four-character supplier code "DXL " followed by the article number. With
  // nullptr for the row only the price is worked out and nothing is written to P_TEMP.
  double price(const std::string& gtin, double quantity, bool listPrice = false) {
    return engine.ELDA_FIND(prompter, {"1", "DXL " + gtin, listPrice, false}, quantity, nullptr).linePrice;
  }
  // Tests change context.settings after this object exists and expect the next call to follow
  // them, so the engine has to work on the fixture's context and not on values taken at
  // construction.
  STUECKLISTE engine{context};
  bool refused = false;  // a value P_TEMP did not take
};

TEST_F(ArticlePricing, PricesAfterDiscountsAndPriceUnit) {
  struct Case {
    const char* name;
    std::initializer_list<FieldValue> fields;
    double quantity;
    double expected;
  };
  // Prices are digits without a separator, so 1234 is 12.34, and discounts are hundredths of a
  // percent. Both discounts: 100.00 less 10 % is 90.00, less 5 % is 85.50. PEH is a code for the
  // price unit: 2 is 10, 3 is 100 and 4 is 1000, so 25 pieces at 85.60 per 100 cost 21.40.
  const Case cases[] = {
      {"own price first", {{"EPRS", "1234"}, {"PRS", "2000"}}, 1, 12.34},
      {"own price blank", {{"EPRS", "    "}, {"PRS", "2000"}}, 1, 20.00},
      {"both discounts", {{"PRS", "10000"}, {"RBS", "1000"}, {"ERBS", "500"}}, 1, 85.50},
      {"per 100", {{"PRS", "8560"}, {"PEH", "3"}}, 25, 21.40},
      {"per 100, fraction", {{"PRS", "8560"}, {"PEH", "3"}}, 2.5, 2.14},
      {"per 10", {{"PRS", "4590"}, {"PEH", "2"}}, 3, 13.77},
      {"per 1000", {{"PRS", "35000"}, {"PEH", "4"}}, 10, 3.50},
      {"unit code 5 counts as 1", {{"PRS", "100"}, {"PEH", "5"}}, 2, 2.00},
      {"unit code 0 counts as 1", {{"PRS", "100"}, {"PEH", "0"}}, 2, 2.00},
      {"no number", {{"PRS", "abc"}}, 2, 0},
  };
  int n = 0;
  for (const Case& c : cases) {
    // Starting at 10 keeps the number at 13 digits and unique for the ten cases. A shorter number
    // could match another article, since the search also accepts the beginning of a key.
    const std::string gtin = "40000000000" + std::to_string(10 + n++);
    addArticle(gtin, c.fields);
    EXPECT_DOUBLE_EQ(price(gtin, c.quantity), c.expected) << c.name;
  }
  addArticle("4000000000999", {{"LPRS", ""}, {"PRS", "2000"}});
  EXPECT_EQ(price("4000000000999", 1, true), 0) << "list-price mode takes LPRS even when blank";
  EXPECT_TRUE(prompter.messages().empty());
}

TEST_F(ArticlePricing, EachDiscountIsRoundedBeforeTheQuantityMultipliesIt) {
  // 19,99 less 3,33 %: 0,665667 rounded 0,67 gives 19,32; less 2,5 %: 0,483 rounded 0,48 gives 18,84.
  // 100 pieces: 1884,00 (unrounded discounts would give 1884,12).
  addArticle("4000000000101", {{"PRS", "1999"}, {"RBS", "333"}});
  addArticle("4000000000102", {{"PRS", "1999"}, {"RBS", "333"}, {"ERBS", "250"}});
  EXPECT_DOUBLE_EQ(price("4000000000101", 100), 1932.00);
  EXPECT_DOUBLE_EQ(price("4000000000102", 100), 1884.00);
  // Per 100 pieces (PEH 3) the unit price 18,84 per 100 gives 250 x 18,84 / 100 = 47,10.
  addArticle("4000000000103", {{"PRS", "1999"}, {"RBS", "333"}, {"ERBS", "250"}, {"PEH", "3"}});
  EXPECT_DOUBLE_EQ(price("4000000000103", 250), 47.10);
}

TEST_F(ArticlePricing, DisplayModeWritesTheArticleIntoTheRow) {
  addArticle("4012345000017", {{"BZ1", " NYM-J 3x1,5 "},
                               {"BZ2", "grau"},
                               {"TYP", "NYM-J"},
                               {"PEH", "3"},
                               {"MGE", "13"},
                               {"VMG", "100"},
                               {"PRS", "8560"},
                               {"INFOLANG", "lang"}});
  // The price goes into the row that append() has just added, so append() must come before
  // ELDA_FIND.
  PTempRow row(prompter, waiter, tables().P_Server.get(), refused);
  ASSERT_TRUE(row.append());
  const auto result = engine.ELDA_FIND(prompter, {"1", "DXL 4012345000017", false, false}, 25, &row);
  EXPECT_DOUBLE_EQ(result.linePrice, 21.40);
  EXPECT_EQ(text(1, "EL_BEZ"), "NYM-J 3x1,5 grau");
  EXPECT_EQ(text(1, "EL_TYP"), "NYM-J");
  EXPECT_EQ(text(1, "EL_PEH"), "100");
  EXPECT_EQ(text(1, "EL_MGE"), "M");
  EXPECT_EQ(text(1, "EL_VMG"), "100");
  // The field has two places, U for a URL and L for a long text. This article has only the long
  // text, so the first place stays blank.
  EXPECT_EQ(fieldOf(1, "EL_LINK"), " L");
  EXPECT_DOUBLE_EQ(number(1, "EL_PREIS_A"), 85.60);
  // The price per single unit is rounded for display, 0.856 to 0.86. The line price is not built
  // on it: 25 x 0.86 would be 21.50, while 85.60 x 25 / 100 gives 21.40.
  EXPECT_DOUBLE_EQ(number(1, "EL_PREIS_M"), 0.86);
  EXPECT_DOUBLE_EQ(number(1, "EL_PREIS"), 21.40);
  EXPECT_DOUBLE_EQ(number(1, "SUZUSCHLAG"), 0);
  EXPECT_EQ(result.recno, 1u);
}

TEST_F(ArticlePricing, LinkMarks) {
  addArticle("4000000000001", {{"URL", "https://example.org"}, {"INFOLANG", "lang"}});
  addArticle("4000000000002", {{"URL", "https://example.org"}});
  addArticle("4000000000003", {});
  const std::pair<const char*, const char*> cases[] = {
      {"4000000000001", "UL"}, {"4000000000002", "U "}, {"4000000000003", "  "}};
  // Each pass appends one row to P_TEMP, so the first article is in record 1, the second in record
  // 2 and so on.
  std::uint32_t recno = 0;
  for (const auto& [gtin, marks] : cases) {
    PTempRow row(prompter, waiter, tables().P_Server.get(), refused);
    ASSERT_TRUE(row.append());
    engine.ELDA_FIND(prompter, {"1", std::string("DXL ") + gtin, false, false}, 1, &row);
    EXPECT_EQ(fieldOf(++recno, "EL_LINK"), marks) << gtin;
  }
}

TEST_F(ArticlePricing, AShorterKeyFindsTheArticleItBegins) {
  addArticle("4012345000017", {{"PRS", "500"}});
  // The key lacks the last digit of the stored number and still finds the article, without a
  // message.
  EXPECT_DOUBLE_EQ(price("401234500001", 1), 5.00);
  EXPECT_TRUE(prompter.messages().empty());
}

TEST_F(ArticlePricing, AnArticleNotFoundIsToldAndPricedByTheZeroRule) {
  struct Case {
    bool nullValue;
    double quantity;
    double expected;
  };
  // With NullWert set, an article that is not found is priced at 0.01, or at -0.01 for quantity 0;
  // without it the price is 0. The pass appends its own row, so rows() is the record to read.
  for (const Case c : {Case{true, 2, 0.01}, Case{true, 0, -0.01}, Case{false, 2, 0}}) {
    prompter.clear();
    context.settings.NullWert = c.nullValue;
    PTempRow row(prompter, waiter, tables().P_Server.get(), refused);
    ASSERT_TRUE(row.append());
    const auto result = engine.ELDA_FIND(prompter, {"1", "DXL 4099999999999 ", false, false}, c.quantity, &row);
    EXPECT_DOUBLE_EQ(result.linePrice, c.expected);
    EXPECT_EQ(result.recno, 0u);
    EXPECT_DOUBLE_EQ(number(rows(), "EL_PREIS"), c.expected);
    EXPECT_EQ(text(rows(), "EL_BEZ"), "");
    EXPECT_EQ(messages(), std::vector<std::string>{"Datenbank (ELDAFIND): ELDANORM-Satz wurde nicht gefunden !\r\n"
                                                   "Suchbegriff: >DXL 4099999999999 <"});
  }
}

TEST_F(ArticlePricing, AnUnknownSearchKindPricesNothingSilently) {
  context.settings.NullWert = true;
  addArticle("4012345000017", {{"PRS", "500"}});
  // Search kind 5 is not handled: the price is 0 even with NullWert on, no message appears, and
  // the article table is on the order INGHN afterwards.
  const auto result = engine.ELDA_FIND(prompter, {"5", "DXL 4012345000017", false, false}, 1, nullptr);
  EXPECT_EQ(result.linePrice, 0);
  EXPECT_EQ(result.recno, 0u);
  EXPECT_TRUE(prompter.messages().empty());
  EXPECT_EQ(tables().A_Server->orderFile(tables().A_Server->order())->tagName(), "INGHN");
}

TEST_F(ArticlePricing, TheSurchargeIsAddedPerUnitAndScaledByQuantity) {
  context.settings.RohBezug = false;
  context.settings.rawMaterials.quotations[0] = {"CU", 700};
  addArticle("4012345000017", {{"PRS", "8560"}, {"PEH", "3"}, {"RKZ", "1"}, {"KP_Z", "K"}, {"KP_NR", "N"}});
  add(tables().Z_Server,
      {{"GH_KZ", "DXL "}, {"KP_Z", "K"}, {"KP_NR", "N"}, {"RA1", "01"}, {"RG1", "4300"}, {"RB1", "150"}});
  PTempRow row(prompter, waiter, tables().P_Server.get(), refused);
  ASSERT_TRUE(row.append());
  // The surcharge follows from (700 - 150) / 100 x 4.3 = 23.65 per 100. For 25 pieces it is
  // 5.9125, rounded to 5.91, and the line price is 109.25 x 25 / 100 = 27.3125, rounded to 27.31.
  const auto result = engine.ELDA_FIND(prompter, {"1", "DXL 4012345000017", false, false}, 25, &row);
  // 85,60 + 23,65 per 100; × 25 ÷ 100.
  EXPECT_DOUBLE_EQ(number(1, "EL_PREIS_A"), 109.25);
  EXPECT_DOUBLE_EQ(result.linePrice, 27.31);
  EXPECT_DOUBLE_EQ(number(1, "SUZUSCHLAG"), 5.91);
  ASSERT_TRUE(result.surcharge);
  EXPECT_EQ(result.surcharge->slotSurcharges[0].kind, "CU");
  EXPECT_EQ(text(1, "EL_BASIS1"), "150");

  // The last flag leaves the surcharge out: the price falls back to 85.60 x 25 / 100, and the
  // result holds no surcharge at all.
  const auto without = engine.ELDA_FIND(prompter, {"1", "DXL 4012345000017", false, true}, 25, nullptr);
  EXPECT_DOUBLE_EQ(without.linePrice, 21.40);
  EXPECT_FALSE(without.surcharge);
  EXPECT_TRUE(prompter.messages().empty());
}

TEST_F(ArticlePricing, TheBasicEditionFillsItsOwnTableAndDividesByItsOwnPriceUnits) {
  context.profile = common::basicProfile();
  // P_TEMP was built for the other edition, so it has to be made again once the profile has
  // changed; the missing field EL_PREIS_A shows that this happened.
  ASSERT_TRUE(common::calc::renewPTemp(prompter, context));
  ASSERT_LT(tables().P_Server->fieldIndex("EL_PREIS_A"), 0) << "the basic edition's table";
  addPosition("01.01.00010");
  addLine("01.01.00010", "1", "1", "4000000000201", 2);
  // Code 5 means 10000 in this edition, while the other one counts it as 1. The price 1000.00 thus
  // becomes 0.10 for one piece and 0.20 for the two on the line.
  addArticle("4000000000201", {{"PRS", "100000"}, {"PEH", "5"}});
  showPosition("01.01.00010");
  STUECKLISTE basic{context, common::calc::BillEdition::Basic};
  // MAT_FIND prices the lines of the position on show, so position, line and article must exist
  // and showPosition must have run before it.
  basic.MAT_FIND(prompter);
  EXPECT_DOUBLE_EQ(number(1, "EL_PREIS_M"), 0.10) << "1000,00 per 10000";
  EXPECT_DOUBLE_EQ(number(1, "EL_PREIS"), 0.20);
  EXPECT_EQ(text(1, "EL_PEH"), "10000");
  EXPECT_EQ(messages(), std::vector<std::string>{});
}

}  // namespace
