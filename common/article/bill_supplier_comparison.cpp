/*
 * Compares the articles of the bill table with what the chosen suppliers ask for them. Each bill
 * record leads by record number to its article, forEachSupplierArticle searches the suppliers'
 * counterparts and calls back, and offerOf prices the record on which A_Server then stands. All
 * three tables are moved on the way, so KeptPlace objects hold their places for the length of the
 * call.
 */
#include "common/article/bill_supplier_comparison.h"

#include "common/article/price_comparison.h"
#include "common/article/supplier_comparison.h"
#include "common/strings/number_helpers.h"
#include "common/strings/number_text.h"
#include "common/strings/text.h"
#include "common/tables/kept_place.h"
#include "common/tables/table_fields.h"

namespace common::article {
namespace {

SupplierOffer offerOf(Context& context, const SupplierComparisonOptions& o, double billPrice) {
  const ComparedArticle supplier = comparedArticle(*context.tables.A_Server);
  const double unitPrice =
      supplierUnitPrice(o, supplier, supplierRaw(context, o, supplier), context.settings.Nachkomma);
  SupplierOffer offer{alltrim(supplier.ghn), unitPrice, {}, {}, {}};
  // A zero price on either side gives no comparison: the three difference texts stay empty, but
  // the offer still carries its number and unit price.
  if (unitPrice != 0 && billPrice != 0) {
    const DiffProzent d = DIFF_PROZENT(unitPrice, billPrice, 3, 3, true);
    const auto cell = [](double value, const char* unit) {
      return value == 0 ? std::string() : numberText(value, 2) + unit;
    };
    offer.difference = cell(d.numbers[0], " €");
    offer.below = cell(d.numbers[2], " %");
    offer.above = cell(d.numbers[1], " %");
  }
  return offer;
}

}  // namespace

std::optional<std::vector<BillComparisonLine>> billSupplierComparison(Context& context,
                                                                      const std::vector<std::string>& suppliers) {
  GlobalTables& t = context.tables;
  dbf::Table& references = *t.C_Server;
  if (references.recordCount() == 0) {
    context.prompter().information("Daten", "Referenzverweise wurden noch nicht eingelesen !\r\n"
                                            "Das Material der Stückliste kann nicht angezeigt werden.");
    return std::nullopt;
  }
  // Taken before the orders are opened, so that it also covers the early return below.
  const KeptPlace keptReferences(references);
  if (!openReferenceOrder(context, references, "INNUM", "NUMMER") ||
      !openReferenceOrder(context, references, "INREFNUM", "ART_NUM")) {
    return std::nullopt;
  }
  const KeptPlace keptArticles(*t.A_Server);
  const KeptPlace keptBill(*t.P_Server);
  SupplierComparisonOptions options;  // net prices, raw material reckoned in as in the list's defaults
  options.suppliers = suppliers;

  std::vector<BillComparisonLine> lines;
  dbf::Table& bill = *t.P_Server;
  for (bool more = bill.goTop().isOk(); more && !bill.eof(); more = bill.skip(1).isOk()) {
    const auto recno = static_cast<std::uint32_t>(fieldNumber(bill, "EL_RECNO"));
    // Lines without a readable article record are left out, so the result can be shorter than the
    // bill.
    if (recno == 0 || !t.A_Server->goTo(recno).isOk() || t.A_Server->eof()) continue;
    BillComparisonLine line;
    line.recno = recno;
    line.number = alltrim(fieldText(*t.A_Server, "GH_KZ")) + " " + alltrim(fieldText(*t.A_Server, "GHN"));
    line.text = alltrim(fieldText(bill, "EL_BEZ"));
    line.unitPrice = fieldNumber(bill, "EL_PREIS_M");
    // Offers stand at the index of their supplier in the list, and one without a match stays
    // empty. The resize must precede the search, because take writes by index.
    line.offers.resize(suppliers.size());
    // Both numbers are read before the search starts, since it moves A_Server away from the bill's
    // article.
    const std::string ghn = alltrim(fieldText(*t.A_Server, "GHN"));
    const std::string gtin = alltrim(fieldText(*t.A_Server, "EAN"));
    const auto take = [&](std::size_t block) { line.offers[block] = offerOf(context, options, line.unitPrice); };
    if (!forEachSupplierArticle(context, ghn, suppliers, take)) {
      // The GTIN is tried only when the search by GHN returns false, and A_Server is first put
      // back on the bill's article for it.
      t.A_Server->goTo(recno);
      forEachSupplierArticle(context, gtin, suppliers, take);
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace common::article
