/*
 * Checks how the texts of the article window are computed from a catalogue record, an optional
 * raw-material record and the quotations. Prices run from price through discount and surcharge to
 * the price per unit and for one piece. Every test starts from plainArticle and changes a few
 * fields; show() supplies defaults for the rest. The last test covers the GTIN check, which stands
 * apart.
 */
#include "common/article/article_display.h"

#include <gtest/gtest.h>

namespace {

using common::article::ArticleDisplay;
using common::article::ArticleRawMaterial;
using common::article::ArticleRecord;
using common::article::DisplayOptions;

// Numbers are stored as text without a decimal sign: PRS "1234" shows as 12,34 and RBS "1000" as
// 10 percent. The own price and discount, EPRS and ERBS, are left unset here.
ArticleRecord plainArticle() {
  ArticleRecord a;
  a.GH_KZ = "DXL ";
  a.GHN = "4711           ";
  a.EAN = "4006381333931 ";
  a.BZ1 = "NYM-J 3x1,5   ";
  a.WAEHRUNG = "EUR";
  a.PRS = "1234";
  a.RBS = "1000";
  a.PEH = "1";
  a.VMG = "1";
  a.PKZ = "3";
  a.DAT = "20260301";
  a.PFLEGEEP = "20260115";
  return a;
}

// Only copper varies. A kind missing from these four, such as brass, has no quotation.
common::RawMaterials quotations(double copper) {
  common::RawMaterials raw;
  raw.quotations = {{{"CU", copper}, {"AL", 230}, {"PB", 90}, {"AG", 500}}};
  return raw;
}

// Fills the first slot only; the code "01" is shown as CU.
ArticleRawMaterial copperSlot(const std::string& weight, const std::string& basis) {
  ArticleRawMaterial raw;
  raw.recno = 3;
  raw.slotData[0] = {"01", weight, basis};
  return raw;
}

ArticleDisplay show(const ArticleRecord& a, const std::optional<ArticleRawMaterial>& raw = std::nullopt,
                    const common::RawMaterials& list = quotations(650), DisplayOptions options = {}) {
  return common::article::computeArticleDisplay(a, raw, list, options);
}

TEST(ArticleDisplay, PriceDiscountAndPriceForOne) {
  // 10 percent of 12,34 is 1,234, rounded to 1,23, and 12,34 - 1,23 = 11,11.
  const ArticleDisplay shown = show(plainArticle());
  EXPECT_EQ(shown.price, "12,34");
  EXPECT_EQ(shown.discountPercent, "10");
  EXPECT_EQ(shown.discountAmount, "1,23");
  EXPECT_EQ(shown.surcharge, "") << "no raw-material record";
  EXPECT_EQ(shown.pricePerUnit, "      11,11");
  EXPECT_EQ(shown.priceForOne, "      11,11");
  EXPECT_EQ(shown.priceKind, "Datenersteller Eckpreis");
  EXPECT_EQ(shown.maintenanceDate, "15.01.2026");
  EXPECT_EQ(shown.priceDate, "01.03.2026");
  EXPECT_EQ(shown.priceUnitRow, 0);
  EXPECT_EQ(shown.wholesalerNumber, "4711");
  EXPECT_EQ(shown.BZ1, "NYM-J 3x1,5");
  EXPECT_EQ(shown.packingQuantity, "1");
  EXPECT_FALSE(shown.ownPrice);

  const struct {
    std::string PEH;
    std::string VMG;
    std::string priceForOne;
  } cases[] = {
      {"3", "1", "       0,11"},   // per 100
      {"1", "50", "       0,22"},  // per 1, packs of 50
      {"2", "50", "       1,11"},  // per 10: the packing quantity does not count
      {"9", "1", "      11,11"},   // an unknown code counts as per 1
  };
  for (const auto& c : cases) {
    ArticleRecord a = plainArticle();
    a.PEH = c.PEH;
    a.VMG = c.VMG;
    EXPECT_EQ(show(a).priceForOne, c.priceForOne) << c.PEH << " " << c.VMG;
  }
  // The price for one falls back to per 1, but no unit row is selected for an unknown code.
  ArticleRecord unknownUnit = plainArticle();
  unknownUnit.PEH = "9";
  EXPECT_FALSE(show(unknownUnit).priceUnitRow);
}

TEST(ArticleDisplay, RawMaterialSurchargePerSlot) {
  const struct {
    double quotation;
    bool rule;
    std::string quotationText;
    std::string slotSurcharge;
    std::string total;
  } cases[] = {
      {650, false, "650", "6,00", "       6,00"},
      {650, true, "650", "6,08", "       6,08"},
      {649.6, false, "650", "6,00", "       6,00"},  // a fractional quotation is rounded to whole
      {0, false, "", "", "      -1,80"},              // 0 still counts −weight × basis / 100
      {150, true, "150", "", "       0,00"},          // quotation equal to the basis: no share, rule or not
  };
  for (const auto& c : cases) {
    DisplayOptions options;
    options.procurementRule = c.rule;
    const ArticleDisplay shown = show(plainArticle(), copperSlot("1200", "150"), quotations(c.quotation), options);
    const auto& slot = shown.rawSlots[0];
    EXPECT_EQ(slot.kind, "CU");
    EXPECT_EQ(slot.weight, "1200");
    EXPECT_EQ(slot.basis, "150");
    EXPECT_EQ(slot.quotation, c.quotationText) << c.quotation;
    EXPECT_EQ(slot.surcharge, c.slotSurcharge) << c.quotation << " " << c.rule;
    EXPECT_EQ(shown.surcharge, c.total) << c.quotation << " " << c.rule;
  }

  DisplayOptions options;
  options.procurementRule = false;
  const ArticleDisplay withSurcharge = show(plainArticle(), copperSlot("1200", "150"), quotations(650), options);
  EXPECT_EQ(withSurcharge.pricePerUnit, "      17,11") << "price − discount + surcharge";
  // Switching the surcharge off leaves its total blank, not 0,00, and the price returns to 11,11.
  options.noSurcharge = true;
  const ArticleDisplay without = show(plainArticle(), copperSlot("1200", "150"), quotations(650), options);
  EXPECT_EQ(without.rawSlots[0].surcharge, "6,00") << "the slot is still shown";
  EXPECT_EQ(without.surcharge, "");
  EXPECT_EQ(without.pricePerUnit, "      11,11");
}

TEST(ArticleDisplay, SlotsWithoutQuotationStayEmpty) {
  ArticleRawMaterial raw = copperSlot("1200", "150");
  raw.slotData[1] = {"05", "300", "400"};  // brass: not in the quotation list
  // The weight is shown rounded to whole grams, 99,6 as 100. The slot stays visible without a
  // surcharge, so the total is copper's 6,00 alone.
  raw.slotData[2] = {"02", "99,6", "230"};  // quotation equal to the basis
  const ArticleDisplay shown = show(plainArticle(), raw, quotations(650), {.procurementRule = false});
  EXPECT_EQ(shown.rawSlots[1].kind, "");
  EXPECT_EQ(shown.rawSlots[1].weight, "");
  EXPECT_EQ(shown.rawSlots[2].kind, "AL");
  EXPECT_EQ(shown.rawSlots[2].weight, "100");
  EXPECT_EQ(shown.rawSlots[2].surcharge, "");
  EXPECT_EQ(shown.rawSlots[3].kind, "");
  EXPECT_EQ(shown.surcharge, "       6,00");
}

TEST(ArticleDisplay, PriceChoiceByTheBoxesAndOwnPrice) {
  ArticleRecord a = plainArticle();
  a.LPRS = "2000";
  a.PFLEGELP = "20250601";

  // Box 130 with an empty LPKZ shows as if unticked.
  ArticleDisplay shown = show(a, std::nullopt, quotations(650), {.listPrice = true});
  EXPECT_EQ(shown.price, "12,34");
  EXPECT_EQ(shown.maintenanceDate, "15.01.2026");

  a.LPKZ = "2";
  shown = show(a, std::nullopt, quotations(650), {.listPrice = true});
  EXPECT_EQ(shown.price, "20,00");
  EXPECT_EQ(shown.priceKind, "Datenersteller Listenpreis (Brutto)");
  EXPECT_EQ(shown.maintenanceDate, "01.06.2025");
  EXPECT_EQ(show(a).price, "12,34") << "unticked";

  // The record still holds its list price; the own price replaces the normal 12,34, and the
  // maintenance date is blanked with it.
  a.EPRS = "1500";
  shown = show(a);
  EXPECT_EQ(shown.price, "15,00");
  EXPECT_EQ(shown.priceKind, "* eigene Preisdefinition *");
  EXPECT_EQ(shown.maintenanceDate, "");
  EXPECT_TRUE(shown.ownPrice);

  ArticleRecord ownDiscount = plainArticle();
  // An own discount alone also marks the price as own. 25 percent of 12,34 is 3,085, shown as
  // 3,09.
  ownDiscount.ERBS = "2500";
  shown = show(ownDiscount);
  EXPECT_EQ(shown.discountPercent, "25");
  EXPECT_EQ(shown.discountAmount, "3,09");
  EXPECT_TRUE(shown.ownPrice);
  EXPECT_EQ(shown.priceKind, "* eigene Preisdefinition *");

  const struct {
    std::string mark, text;
  } kinds[] = {{"1", "Herst.Listenpreis(UVP)"}, {"4", "Datenempfänger EK-Preis"},
               {"5", "Endverbraucherpreis inkl. Mwst."}, {" ", "k.A."}, {"7", "k.A."}};
  // Marks without a known meaning, a blank included, give "k.A.".
  for (const auto& k : kinds) EXPECT_EQ(common::article::priceKindText(k.mark), k.text) << k.mark;
}

TEST(ArticleDisplay, GtinVerdicts) {
  const struct {
    std::string gtin;
    std::string text;
    bool valid;
    bool beep;
  } cases[] = {
      {"4006381333931", "", true, false},
      {"90102103", "", true, false},
      {"4006381333932", "Prüfziffer falsch", false, true},
      {"400638133393", "Längenfehler", false, true},
      {"123", "Längenfehler", false, true},
      {"", "", false, false},
  };
  for (const auto& c : cases) {
    const auto verdict = common::article::checkGtin(c.gtin);
    EXPECT_EQ(verdict.text, c.text) << c.gtin;
    EXPECT_EQ(verdict.valid, c.valid) << c.gtin;
    EXPECT_EQ(verdict.beep, c.beep) << c.gtin;
  }
}

}  // namespace
