/*
 * Turns the stored field texts of an article into finished display texts. computeArticleDisplay
 * copies and trims the plain texts, picks one price and one discount, and lets fillSlots work out
 * the raw-material slots before it derives the final amounts. Those are read back with val from
 * the texts set earlier, so the steps must keep their order: price, discount, surcharge, price per
 * unit, price for one. checkGtin and priceKindText need nothing else from here and can be called
 * alone.
 */
#include "common/article/article_display.h"

#include "common/calc/raw_material_surcharge.h"
#include "common/domain/units.h"
#include "common/strings/date.h"
#include "common/strings/number_helpers.h"
#include "common/strings/number_text.h"
#include "common/strings/rounding.h"
#include "common/strings/string_utils.h"
#include "common/strings/text.h"

namespace common::article {
namespace {

constexpr int kAmountWidth = 11;

// A price or discount text counts as set when its value is not 0.
bool isSet(const std::string& value) { return val(value) != 0; }

std::string dateText(const std::string& compact) {
  const Date date = Date::fromCompact(compact);
  return date.empty() ? std::string() : date.text();
}

// The slots with a kind in the quotation list; the total of their surcharges (each rounded to the
// decimals) per price unit.
double fillSlots(ArticleDisplay& shown, const ArticleRawMaterial& raw, const RawMaterials& quotations,
                 const DisplayOptions& options) {
  double total = 0;
  for (std::size_t n = 0; n < raw.slotData.size(); ++n) {
    // n indexes rawSlots as well, so slotData must hold no more than four entries.
    const RawMaterialSlotData& data = raw.slotData[n];
    std::string kind, weight, basis;
    if (!rtrim(data.kind).empty()) {
      kind = ROH_TXT(data.kind);
      weight = trimmedNumberText(round(val(data.weight), 0));
      basis = trimmedNumberText(val(data.basis));
    }
    // Without a quotation row all texts of the slot stay empty, although weight and basis were
    // read, and it adds nothing to the total.
    const RawMaterialQuotation* row = calc::findQuotation(quotations, kind);
    if (!row) continue;
    const double q = round(row->quotation, 0);
    SlotDisplay& slot = shown.rawSlots[n];
    slot.kind = kind;
    slot.weight = weight;
    slot.basis = basis;
    if (q != 0) slot.quotation = trimmedNumberText(q);
    // Compared before the procurement rule comes in, so a quotation equal to the basis means no
    // surcharge under either setting.
    if (q == val(basis)) continue;
    // Rounding before adding keeps the total equal to the sum of the rounded shares: with 2
    // decimals, 1.234 twice gives 2.46, not 2.47.
    const double share =
        round(calc::surchargePerThousand(val(weight), q, val(basis), options.procurementRule) / 1000, options.decimals);
    total += share;
    if (q != 0) slot.surcharge = numberText(share, options.decimals);
  }
  return total;
}

}  // namespace

GtinVerdict checkGtin(const std::string& gtin) {
  GtinVerdict verdict;
  if (gtin.empty()) return verdict;
  // PRUEFZIFFER gets the number without its last digit and returns it completed, or empty for a
  // wrong length, so whole numbers are compared: "12345678" is cut to "1234567", completed to
  // "12345670" and rejected.
  const std::string expected = PRUEFZIFFER(left(gtin, static_cast<long>(len(gtin)) - 1));
  if (expected.empty()) {
    verdict.text = "Längenfehler";
  } else if (expected != gtin) {
    verdict.text = "Prüfziffer falsch";
  } else {
    verdict.valid = true;
    return verdict;
  }
  // Both failures arrive here; a good number has returned before and does not beep.
  verdict.beep = true;
  return verdict;
}

std::string priceKindText(const std::string& mark) {
  if (mark == "1") return "Herst.Listenpreis(UVP)";
  if (mark == "2") return "Datenersteller Listenpreis (Brutto)";
  if (mark == "3") return "Datenersteller Eckpreis";
  if (mark == "4") return "Datenempfänger EK-Preis";
  if (mark == "5") return "Endverbraucherpreis inkl. Mwst.";
  return "k.A.";
}

ArticleDisplay computeArticleDisplay(const ArticleRecord& a, const std::optional<ArticleRawMaterial>& rawMaterial,
                                     const RawMaterials& quotations, const DisplayOptions& options) {
  const int decimals = options.decimals;
  ArticleDisplay shown;
  shown.currency = a.WAEHRUNG;
  shown.supplier = a.GH_KZ;
  shown.wholesalerNumber = alltrim(a.GHN);
  shown.manufacturerNumber = a.HSN;
  shown.BZ1 = alltrim(a.BZ1);
  shown.BZ2 = alltrim(a.BZ2);
  shown.TYP = alltrim(a.TYP);
  shown.HNAME = alltrim(a.HNAME);
  shown.packingQuantity = trimmedNumberText(val(a.VMG));
  shown.gtin = alltrim(a.EAN);
  shown.gtinVerdict = checkGtin(shown.gtin);
  shown.quantityUnit = a.MGE;
  shown.packingKind = a.VPA;
  shown.hasDescription = !alltrim(a.INFOLANG).empty();
  shown.hasUrl = !alltrim(a.URL).empty();

  const bool listPrice = options.listPrice && !alltrim(a.LPKZ).empty();
  shown.priceKind = priceKindText(listPrice ? a.LPKZ : a.PKZ);
  // The list price goes before an own price, and that before PRS. Stored prices are in hundredths:
  // "123450" becomes 1234.5.
  if (listPrice) {
    shown.price = numberText(val(a.LPRS) / 100, decimals);
    shown.maintenanceDate = dateText(a.PFLEGELP);
  } else if (isSet(a.EPRS)) {
    shown.price = numberText(val(a.EPRS) / 100, decimals);
  } else {
    shown.price = numberText(val(a.PRS) / 100, decimals);
    shown.maintenanceDate = dateText(a.PFLEGEEP);
  }
  // An own discount replaces RBS even beside a list price. It is stored in hundredths of a
  // percent: 1550 gives 15.5.
  shown.discountPercent = trimmedNumberText(val(isSet(a.ERBS) ? a.ERBS : a.RBS) / 100);
  shown.ownPrice = isSet(a.EPRS) || isSet(a.ERBS);
  if (shown.ownPrice) shown.priceKind = "* eigene Preisdefinition *";
  shown.discountAmount = numberText(val(shown.price) * val(shown.discountPercent) / 100, decimals);
  shown.priceDate = dateText(a.DAT);

  const double unitCode = val(a.PEH);
  if (unitCode == 1 || unitCode == 2 || unitCode == 3 || unitCode == 4) shown.priceUnitRow = static_cast<int>(unitCode) - 1;
  const long divisor = PREISEINHEIT(a.PEH);

  // The slots are filled even with noSurcharge set; only their total is then withheld.
  const double total = rawMaterial ? fillSlots(shown, *rawMaterial, quotations, options) : 0;
  if (!options.noSurcharge && rawMaterial) shown.surcharge = str(total, kAmountWidth, decimals);

  const double perUnit = val(shown.price) - val(shown.discountAmount) + val(shown.surcharge);
  shown.pricePerUnit = str(perUnit, kAmountWidth, decimals);
  const double packing = round(val(shown.packingQuantity), 0);
  // At a divisor of 1 the price is taken to cover the whole packing: 25.00 with packing 10 gives
  // 2.50. Any other divisor ignores the packing: 25.00 per 100 gives 0.25.
  const double d = divisor == 1 && packing > 1 ? packing : static_cast<double>(divisor);
  shown.priceForOne = str(val(shown.pricePerUnit) / d, kAmountWidth, decimals);
  return shown;
}

}  // namespace common::article
