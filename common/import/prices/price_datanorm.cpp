// The DATANORM and DATPREIS kinds of the price maintenance, versions 4 and 5: "A" and "P" records, every
// lookup by the supplier's article number.
#include "common/domain/units.h"
#include "common/import/run/import_run.h"
#include "common/import/prices/price_records.h"
#include "common/norm/datanorm_format.h"
#include "common/norm/datpreis_format.h"
#include "common/strings/number_text.h"
#include "common/strings/rounding.h"
#include "common/strings/string_utils.h"
#include "common/strings/text.h"

namespace common::import {

namespace datanorm = norm::datanorm;
namespace datpreis = norm::datpreis;

namespace {

// The article's price of kind; true when the article was found and written.
bool articlePrice(PriceArticles& articles, const std::string& key, const std::string& kind, const std::string& price,
                  bool logMissing) {
  if (key.empty()) return false;
  if (!articles.find(ArticleTag::SupplierNumber, key)) {
    if (logMissing) articles.notFound(key);
    return false;
  }
  return articles.price(kind == datanorm::kNetPrice, kind, price, articles.recordDate());
}

// The price less a rate in hundredths of a percent, rounded to a whole number.
std::string discounted(const std::string& price, const std::string& rate) {
  return trimmedNumberText(round(val(price) * (1 - val(rate) / 10000), 0));
}

void article4(PriceArticles& articles, const StringList& fields) {
  namespace a = datanorm::v4::article;
  if (fields.size() < a::kFields) return;
  const std::string& code = field(fields, a::kPriceUnit);
  if (articlePrice(articles, alltrim(field(fields, a::kNumber)), field(fields, a::kPriceKind),
                   V_NULL_EX(field(fields, a::kPrice)), true) &&
      articles.put("PEH", trimmedNumberText(val(code) + 1))) {
    articles.counted();
  }
}

void prices4(PriceArticles& articles, const StringList& fields) {
  namespace p = datpreis::v4;
  if (field(fields, p::kMark) != p::kArticles) return;
  // A tail of fewer fields than a group is no group.
  for (std::size_t first = p::kFirstGroup; first + p::kGroupFields - 1 <= fields.size(); first += p::kGroupFields) {
    const auto group = [&](std::size_t n) -> const std::string& { return field(fields, first + n); };
    const std::string& price = group(p::kPrice);
    if (!articlePrice(articles, alltrim(group(p::kNumber)), group(p::kPriceKind), V_NULL_EX(price), false)) continue;
    if (group(p::kDiscountKind1) == datpreis::kRateDiscount && val(group(p::kDiscount1)) != 0 &&
        !articles.netPrice(discounted(price, group(p::kDiscount1)))) {
      continue;
    }
    articles.counted();
  }
}

void article5(PriceArticles& articles, const StringList& fields) {
  namespace a = datanorm::v5::article;
  if (fields.size() < a::kFields) return;
  if (articlePrice(articles, alltrim(field(fields, a::kNumber)), field(fields, a::kPriceKind),
                   V_NULL_EX(field(fields, a::kPrice)), true) &&
      articles.put("PEH", std::to_string(PREISEINHEIT(field(fields, a::kPriceUnit), true)))) {
    articles.counted();
  }
}

void prices5(PriceArticles& articles, const StringList& fields) {
  namespace p = datpreis::v5;
  if (fields.size() < p::kFields) return;
  const std::string& kind = field(fields, p::kPriceKind);
  const std::string& price = field(fields, p::kPrice);
  if (!articlePrice(articles, alltrim(field(fields, p::kNumber)), kind, V_NULL_EX(price), false)) return;
  // Only a list price gives a net price by its discount, and only a price that is not zero.
  if (kind != datanorm::kNetPrice && fields.size() >= p::kDiscount &&
      field(fields, p::kDiscountKind) == datpreis::kRateDiscount && val(price) != 0 &&
      !articles.netPrice(discounted(price, field(fields, p::kDiscount)))) {
    return;
  }
  articles.counted();
}

char recordKind(const StringList& fields) {
  const std::string& kind = field(fields, 1);
  return kind.empty() ? '\0' : kind[0];
}

}  // namespace

void datanorm4Record(PriceArticles& articles, const StringList& fields) {
  switch (recordKind(fields)) {
    case datanorm::kArticle:
      return article4(articles, fields);
    case datanorm::kPrice:
      return prices4(articles, fields);
    default:
      return;
  }
}

void datanorm5Record(PriceArticles& articles, const StringList& fields) {
  switch (recordKind(fields)) {
    case datanorm::kArticle:
      return article5(articles, fields);
    case datanorm::kPrice:
      return prices5(articles, fields);
    default:
      return;
  }
}

}  // namespace common::import
