// The own calculation: figures from minutes, rate, surcharge and the bill, and the variant choice.
#include "common/calc/own_calculation.h"

#include <gtest/gtest.h>

#include "common/strings/text.h"

namespace {

using common::calc::OwnCalculation;
using common::calc::OwnCalculationInput;

// The inputs can be followed by hand: 30 minutes at 45,74 give a wage of 22,87, and 100,00 + 5,00
// give a material of 105,00. The flag decides whether the raw share of 10,00 inside that material
// carries the 20 % as well.
OwnCalculationInput example(bool noSurchargeOnRawShare) {
  return {.minutes = 30,
          .rate = "45,74",
          .surcharge = "20",
          .quantity = "2",
          .billPrice = "100,00",
          .baseAmount = "5,00",
          .rawShare = "10,00",
          .personnelCost = "14,40",
          .noSurchargeOnRawShare = noSurchargeOnRawShare,
          .decimals = 2};
}

// Both variants get different figures, so a lookup that takes the wrong variant shows up in the
// result.
common::GlobalSettings variantSettings() {
  common::GlobalSettings settings;
  settings.PK1 = "14,40";
  settings.LOHN1 = "45,74";
  settings.PK2 = "16,00";
  settings.LOHN2 = "50,00";
  settings.ZU1 = "20";
  settings.ZU2 = "25";
  settings.BZFAKT = "1,000";
  return settings;
}

// The flag only moves the material side: 105,00 × 1,20 = 126,00 without it, (105,00 − 10,00) ×
// 1,20 + 10,00 = 124,00 with it. The wage margin is 22,87 less half an hour at 14,40, so 15,67.
// The material margin is taken against the bill price alone, 126,00 − 100,00 = 26,00, which leaves
// the base amount of 5,00 inside it.
TEST(OwnCalculation, WorkedExampleWithAndWithoutSurchargeOnTheRawShare) {
  struct Case {
    bool noSurchargeOnRawShare;
    const char* materialShare;
    const char* unitPrice;
    const char* quantityPrice;
    const char* materialMargin;
    const char* totalMargin;
    const char* marginPercent;
  } cases[] = {
      {false, "126,00", "148,87", "297,74", "26,00", "41,67", "27,99"},
      {true, "124,00", "146,87", "293,74", "24,00", "39,67", "27,01"},
  };
  for (const Case& c : cases) {
    const OwnCalculation r = common::calc::RECHNE(example(c.noSurchargeOnRawShare));
    SCOPED_TRACE(c.noSurchargeOnRawShare);
    EXPECT_DOUBLE_EQ(r.wage, 22.87);
    EXPECT_DOUBLE_EQ(r.material, 105.00);
    EXPECT_EQ(r.wageShare, "      22,87");
    EXPECT_EQ(common::alltrim(r.materialShare), c.materialShare);
    EXPECT_EQ(common::alltrim(r.unitPrice), c.unitPrice);
    EXPECT_EQ(common::alltrim(r.quantityPrice), c.quantityPrice);
    EXPECT_EQ(common::alltrim(r.wageMargin), "15,67");
    EXPECT_EQ(common::alltrim(r.materialMargin), c.materialMargin);
    EXPECT_EQ(common::alltrim(r.totalMargin), c.totalMargin);
    // The percentage relates the total margin to the unit price, 41,67 / 148,87 = 27,99 %, and
    // carries one leading blank, so it is compared untrimmed.
    EXPECT_EQ(r.marginPercent, std::string(" ") + c.marginPercent);
    // Prices are padded to eleven characters; the trimmed comparisons above would not notice a
    // changed width.
    EXPECT_EQ(r.unitPrice.size(), 11u);
  }
}

TEST(OwnCalculation, LaterFiguresUseTheShownOnesAndTextsWithoutNumbersCountZero) {
  // 7 minutes at 10,00 give 1,1667, shown 1,17: the sum adds the shown figure.
  OwnCalculation r = common::calc::RECHNE({.minutes = 7, .rate = "10", .quantity = "3", .billPrice = "0,004"});
  EXPECT_DOUBLE_EQ(r.wage, 1.1667);
  EXPECT_EQ(common::alltrim(r.unitPrice), "1,17");
  // Three times the shown 1,17 is 3,51, whereas three times the wage figure 1,1667 would be shown
  // as 3,50.
  EXPECT_EQ(common::alltrim(r.quantityPrice), "3,51");
  EXPECT_DOUBLE_EQ(r.material, 0.004);

  // No minutes and no price: no percentage.
  r = common::calc::RECHNE({.minutes = 0, .rate = "abc", .surcharge = "x", .quantity = "1", .billPrice = ""});
  EXPECT_EQ(common::alltrim(r.unitPrice), "0,00");
  // A unit price of zero cannot serve as the divisor, so a placeholder text takes the place of the
  // number.
  EXPECT_EQ(r.marginPercent, "??");

  // 148,87 × 2,5 = 372,175 is rounded up, and the padded price text is accepted as input.
  EXPECT_EQ(common::calc::quantityPrice("     148,87", "2,5", 2), "     372,18");
}

TEST(OwnCalculation, VariantsComeFromTheRowOrTheSettings) {
  common::GlobalSettings settings = variantSettings();
  settings.ToggleMat = true;
  // Without a row the settings supply the figures. The two toggles act independently: ToggleLohn
  // is untouched and yields variant 1, ToggleMat picks surcharge 2.
  common::calc::WageChoice choice = common::calc::HOLELOHN(settings, std::nullopt);
  EXPECT_FALSE(choice.fromRow);
  EXPECT_EQ(choice.wageVariant, 1);
  EXPECT_EQ(choice.personnelCost, "14,40");
  EXPECT_EQ(choice.rate, "45,74");
  EXPECT_EQ(choice.surchargeVariant, 2);
  EXPECT_EQ(choice.surcharge, "25");

  common::WageParameterRow row;
  // The order is personnel cost and rate of variant 1, the same pair for variant 2, then the two
  // surcharges. With both toggles set, the third, fourth and sixth entries are picked.
  row.rates = {"20,00", "60,00", "22,00", "66,00", "30", "35"};
  settings.ToggleLohn = true;
  choice = common::calc::HOLELOHN(settings, row);
  EXPECT_TRUE(choice.fromRow);
  EXPECT_EQ(choice.personnelCost, "22,00");
  EXPECT_EQ(choice.rate, "66,00");
  EXPECT_EQ(choice.surcharge, "35");
  // An explicit variant number wins over the toggles, which still select variant 2 here.
  EXPECT_EQ(common::calc::wageVariant(settings, row, 1), std::make_pair(std::string("20,00"), std::string("60,00")));
  EXPECT_EQ(common::calc::surchargeVariant(settings, std::nullopt, 1), "20");

  EXPECT_EQ(common::calc::nextVariant(1), 2);
  EXPECT_EQ(common::calc::nextVariant(2), 1);
  EXPECT_EQ(common::calc::nextVariant(0), 1);
  EXPECT_EQ(common::calc::wageLabel(0), "StundenVSatz0");
  EXPECT_EQ(common::calc::surchargeLabel(2), "Zuschlag 2");
  EXPECT_EQ(common::calc::ownCalculationCaption("14,40", "EUR"),
            "eigene Kalkulation - bei Personalkosten von 14,40 EUR");
}

TEST(OwnCalculation, WhatTheCalculationReadsIsStoredWithTheDecimalComma) {
  // Reading stops at the first character that cannot continue the number, so "4,5,1" keeps 4,5. A
  // point becomes a comma, a plus sign and a dangling comma are dropped, and a missing leading
  // zero is added.
  const std::pair<const char*, const char*> stored[] = {
      {"45,74", "45,74"}, {"45.74", "45,74"}, {" 50,5 ", "50,5"}, {"20", "20"},   {"-3", "-3"},
      {"+2,5", "2,5"},    {"12a", "12"},      {"5,", "5"},        {"-,5", "-0,5"},   {"4,5,1", "4,5"},
  };
  for (const auto& [typed, amount] : stored) EXPECT_EQ(common::calc::storableAmount(typed), amount) << typed;
  // A semicolon refuses the whole text, even behind a complete number where a letter would merely
  // end it. The amounts are kept in lists joined by semicolons, and one inside an amount would
  // shift the entries after it.
  for (const char* refused : {"", "abc", "-", ",", "1;2", "45,74;"}) {
    EXPECT_EQ(common::calc::storableAmount(refused), std::nullopt) << refused;
  }
}

TEST(OwnCalculation, ATypedValueIsStoredIntoTheVariantInUse) {
  common::GlobalSettings settings = variantSettings();
  settings.Waehrung = "EUR";
  for (const bool second : {false, true}) {
    SCOPED_TRACE(second ? "variant 2" : "variant 1");
    settings.ToggleLohn = second;
    settings.ToggleMat = second;
    const common::calc::StoreRequest rate = common::calc::rateStoreRequest(settings, "52.10");
    EXPECT_EQ(rate.caption, "Achtung ! Lohn-Änderung");
    EXPECT_EQ(rate.value, "52,10");
    EXPECT_EQ(rate.question, std::string("Der im System aktuell verwendete Stundenlohn beträgt ") +
                                 (second ? "50,00" : "45,74") +
                                 " EUR\r\nSoll dieser Stundenlohn durch den neu erfassten Stundenlohn 52,10 EUR "
                                 "ersetzt werden ?");
    const common::calc::StoreRequest surcharge = common::calc::surchargeStoreRequest(settings, "-2,5");
    EXPECT_EQ(surcharge.question, std::string("Der im System aktuell verwendete Materialzuschlag beträgt ") +
                                      (second ? "25" : "20") +
                                      " %\r\nSoll dieser Materialzuschlag durch den neu erfassten "
                                      "Materialzuschlag -2,5 % ersetzt werden ?");
  }

  // The loop ended with both toggles set, so the rate goes to variant 2, the last place in the
  // list.
  common::calc::storeRate(settings, "52,10");
  EXPECT_EQ(settings.LohnParam, "14,40;45,74;16,00;52,10");
  // Back on variant 1, the surcharge takes the first place, while ZU2 and BZFAKT keep theirs.
  settings.ToggleMat = false;
  common::calc::storeSurcharge(settings, "22,5");
  EXPECT_EQ(settings.MatZuParam, "22,5;25;1,000");

  const common::calc::StoreRequest refused = common::calc::rateStoreRequest(settings, "abc");
  EXPECT_EQ(refused.refusal,
            "Der Stundenlohn >abc< ist keine Zahl und wird nicht gespeichert.\r\n"
            "Geben Sie ihn mit Dezimalkomma ein, z. B. 45,74.");
  EXPECT_TRUE(refused.question.empty());
}

}  // namespace
