/*
 * Collects the supplier articles linked to one catalogue reference and works out how far their
 * prices lie apart. A lookup in C_Server yields the reference's NUMMER, the references with that
 * number are walked, and each leads to an article in A_Server through the order its SCHALTER
 * names. The rows hold display text, and the price difference is computed from that text
 * afterwards. Both tables must already be open with their orders available.
 */
#include "common/article/price_comparison.h"

#include <algorithm>
#include <cmath>

#include "common/catalog/index_build.h"
#include "common/domain/units.h"
#include "common/strings/number_text.h"
#include "common/strings/text.h"
#include "common/tables/kept_place.h"
#include "common/tables/table_fields.h"
#include "common/tables/table_orders.h"
#include "platform/file_lookup.h"

namespace common::article {
namespace {

ComparisonRow rowOf(const dbf::Table& reference, const dbf::Table& article) {
  const long divisor = PREISEINHEIT(fieldText(article, "PEH"));
  ComparisonRow row;
  row.reference = fieldText(reference, "NUMMER");
  row.gtin = fieldText(article, "EAN");
  row.supplier = fieldText(reference, "GH_KZ");
  row.number = fieldText(article, "GHN");
  row.priceUnit = std::to_string(divisor);
  row.quantityUnit = EXMENGENEINHEIT(fieldText(article, "MGE"));
  row.packing = std::to_string(static_cast<long long>(val(fieldText(article, "VMG"))));
  // PRS holds hundredths for a whole price unit: "125000" with a divisor of 100 gives 1250 and
  // then "12,50" for one unit.
  row.unitPrice = numberText(val(fieldText(article, "PRS")) / 100 / divisor, 2);
  row.description = alltrim(fieldText(article, "BZ1")) + " / " + alltrim(fieldText(article, "BZ2")) + " / " +
                    alltrim(fieldText(article, "TYP"));
  row.maker = fieldText(article, "HNAME");
  row.recno = article.recno();
  return row;
}

}  // namespace

const char* articleOrderOf(const std::string& schalter) {
  if (schalter == "1") return "INEAN";
  if (schalter == "2") return "INHSN";
  if (schalter == "3") return "INGHN";
  return nullptr;
}

bool openReferenceOrder(Context& context, dbf::Table& references, const char* tag, const char* key) {
  Prompter& owner = context.prompter();
  // INDEX runs only when the index file is missing; an existing file is opened as it is.
  if (!platform::fileExists(indexFilePath(references, tag)) &&
      !catalog::INDEX(owner, context, references, context.folders.data / tag, key)) {
    return false;
  }
  return openIndex(owner, references, tag);
}

bool seekWholeNumber(dbf::Table& table, const std::string& number) {
  bool found = false;
  const std::string wanted = alltrim(number);
  // The seek's status and its found flag are both needed: the first tells that the seek ran, the
  // second that the number is there.
  return !wanted.empty() && table.seek(wanted, dbf::SeekMode::Exact, found) && found;
}

std::optional<PriceDifference> priceDifference(const std::vector<ComparisonRow>& rows) {
  if (rows.size() < 2) return std::nullopt;
  std::vector<double> prices;
  for (const ComparisonRow& row : rows) prices.push_back(val(row.unitPrice));
  const auto [low, high] = std::minmax_element(prices.begin(), prices.end());
  // Both percentages divide by one of these prices, so a 0 has to leave here. Prices of 10 and 12
  // give "2,00", "20,00" of the lowest and "16,67" of the highest.
  if (*low == 0 || *high == 0) return std::nullopt;
  return PriceDifference{numberText(std::fabs(*low - *high), 2), numberText(std::fabs((1 - *high / *low) * 100), 2),
                         numberText(std::fabs((1 - *low / *high) * 100), 2)};
}

std::optional<std::vector<ComparisonRow>> comparisonRows(Context& context, const std::string& ghNumber,
                                                         const std::string& gtin) {
  dbf::Table& references = *context.tables.C_Server;
  dbf::Table& articles = *context.tables.A_Server;
  // Gives A_Server its order and record back when the function returns, since the seeks below move
  // both.
  const KeptPlace kept(articles);

  std::optional<std::vector<ComparisonRow>> rows;
  references.setOrder("INREFNUM");
  // The GTIN is tried only when the GH number finds no reference. From here on the result is a
  // list, possibly empty, as opposed to nothing.
  if (seekWholeNumber(references, ghNumber) || seekWholeNumber(references, gtin)) {
    rows.emplace();
    // Read before the order changes, while the table still stands on the reference found.
    const std::string number = alltrim(fieldText(references, "NUMMER"));
    references.setOrder("INNUM");
    // References with the same NUMMER lie next to each other in this order, so the walk ends at
    // the first other number, at the end of the table or at a failed skip.
    for (bool more = seekKey(&references, number);
         more && !references.eof() && alltrim(fieldText(references, "NUMMER")) == number;
         more = references.skip(1).isOk()) {
      if (const char* tag = articleOrderOf(fieldText(references, "SCHALTER"))) articles.setOrder(tag);
      // The whole article number: a seek by its beginning would take "N-000010" for "N-00001".
      const std::string key = fieldText(references, "GH_KZ") + alltrim(fieldText(references, "ART_NUM"));
      bool hit = false;
      // A reference whose article is not found adds no row, and the walk goes on.
      if (articles.seek(key, dbf::SeekMode::Exact, hit) && hit) rows->push_back(rowOf(references, articles));
    }
  }
  return rows;
}

}  // namespace common::article
