// The ELDANORM kinds of the price maintenance: 2000 ("I" and "P" records) and 01/96 ("A", "B" and "P").
#include "common/import/prices/price_records.h"

#include "common/import/run/import_run.h"
#include "common/norm/eldanorm2000_format.h"
#include "common/strings/number_text.h"
#include "common/strings/rounding.h"
#include "common/strings/string_utils.h"
#include "common/strings/text.h"

namespace common::import {

namespace e2000 = norm::eldanorm2000;
namespace e0196 = norm::norm0196::eldanorm;

namespace {

// The first of the numbers that is given: supplier's number, GTIN, manufacturer's number.
void chooseKey(CurrentArticle& current, const std::string& supplierNumber, const std::string& gtin,
               const std::string& manufacturerNumber, bool trimmed) {
  // With trimmed set, a field of blanks counts as not given and the next number gets its turn;
  // without it, a single blank is already a number.
  const auto given = [trimmed](const std::string& number) {
    return trimmed ? !alltrim(number).empty() : !number.empty();
  };
  // Cleared first, so a record without a number leaves no article and the prices after it cannot
  // land on the one before.
  current.key.clear();
  if (given(supplierNumber)) {
    // lastKind is passed on because the assignment replaces the whole struct; left out, it would
    // fall back to ' ' and commercial0196() would pass over the "B" that follows.
    current = {ArticleTag::SupplierNumber, supplierNumber, current.lastKind};
  } else if (given(gtin)) {
    current = {ArticleTag::Gtin, gtin, current.lastKind};
  } else if (given(manufacturerNumber)) {
    current = {ArticleTag::ManufacturerNumber, manufacturerNumber, current.lastKind};
  }
  if (trimmed) current.key = alltrim(current.key);
}

// An empty key means no lookup and no log line; a key that matches nothing is logged. On true the
// article is current for the writes that follow.
bool found(PriceArticles& articles, const CurrentArticle& current) {
  if (current.key.empty()) return false;
  if (articles.find(current.tag, current.key)) return true;
  articles.notFound(current.key);
  return false;
}

void price2000(PriceArticles& articles, const CurrentArticle& current, const StringList& fields) {
  namespace f = e2000::price;
  // The field count is tested first, so a short record neither moves the table nor adds a log
  // line.
  if (fields.size() < f::kMandatory || !found(articles, current)) return;
  const std::string& kind = field(fields, f::kKind);
  const Date date = articles.recordDate(Date::fromCompact(field(fields, f::kDate)));
  // The price is stored times 100 as a whole number: 12.5 becomes 1250.
  const std::string price = trimmedNumberText(round(val(field(fields, f::kPrice)) * 100, 0));
  if (!articles.dateWhileEmpty(date) || !articles.price(kind == f::kNetPrice, kind, price, date) ||
      !articles.put("WAEHRUNG", field(fields, f::kCurrency)) || !articles.put("PEH", field(fields, f::kUnit))) {
    return;
  }
  // Counted before the discount is written, so the article counts whatever becomes of RBS.
  articles.counted();
  if (fields.size() == f::kDiscount) {
    // Also times 100, but with two decimals kept: 12.345 becomes 1234.5.
    articles.put("RBS", trimmedNumberText(round(val(field(fields, f::kDiscount)) * 100, 2)));
  }
}

void commercial0196(PriceArticles& articles, CurrentArticle& current, const norm::Block0196& block) {
  namespace b = e0196::commercial;
  if (current.lastKind != 'A') return;  // a further "B" of the same article
  // Set before the lookup, so a missing article is logged once and not again for each further "B".
  current.lastKind = 'B';
  if (!found(articles, current)) return;
  const std::string kind = block.text(b::kPriceKind);
  // A text that is not 6 or 8 digits comes back as the empty date, and recordDate() then takes the
  // file's date or today.
  const Date date = articles.recordDate(dayMonthYear(block.text(b::kDate)));
  // The chain stops at the first write that fails, and the article is then not counted.
  if (articles.dateWhileEmpty(date) &&
      articles.price(kind == b::kNetPrice, kind, V_NULL_EX(block.text(b::kPrice), true), date) &&
      articles.put("PEH", block.text(b::kPriceUnit)) && articles.put("WAEHRUNG", block.text(b::kCurrency)) &&
      articles.put("PGR", alltrim(block.text(b::kPriceGroup))) &&
      articles.put("RGR", alltrim(block.text(b::kDiscountGroup))) &&
      articles.put("RBS", V_NULL_EX(block.text(b::kDiscount)))) {
    articles.counted();
  }
}

void prices0196(PriceArticles& articles, const norm::Block0196& block) {
  namespace p = e0196::prices;
  // In the order of the number kinds: "3" minus '1' is index 2, the supplier's number.
  constexpr ArticleTag kTags[] = {ArticleTag::Gtin, ArticleTag::ManufacturerNumber, ArticleTag::SupplierNumber};
  for (std::size_t n = 1; n <= p::kBlocks.count; ++n) {
    const std::string numberKind = alltrim(block.text(p::kBlocks, n, p::kNumberKind));
    // Kind "0" ends the whole record, while another unlisted kind skips just its own block.
    if (numberKind == "0") return;
    if (numberKind != "1" && numberKind != "2" && numberKind != "3") continue;  // no number to look up
    const ArticleTag tag = kTags[numberKind[0] - '1'];
    const std::string number = block.text(p::kBlocks, n, p::kNumber);
    // A local article, so the one taken from the last "A" and its lastKind stay as they are for a
    // later "B". The own prefix is removed from a supplier's number alone.
    CurrentArticle current{tag, alltrim(tag == ArticleTag::SupplierNumber ? norm::withoutOwnPrefix(number) : number)};
    if (!found(articles, current)) continue;
    const std::string kind = block.text(p::kBlocks, n, p::kPriceKind);
    const Date date = articles.recordDate(dayMonthYear(block.text(p::kBlocks, n, p::kDate)));
    if (articles.dateWhileEmpty(date) &&
        articles.price(kind == e0196::commercial::kNetPrice, kind, V_NULL_EX(block.text(p::kBlocks, n, p::kPrice)),
                       date) &&
        articles.put("PEH", block.text(p::kBlocks, n, p::kPriceUnit)) &&
        articles.put("WAEHRUNG", block.text(p::kBlocks, n, p::kCurrency))) {
      // Counted per block, so one record with three found numbers adds three.
      articles.counted();
    }
  }
}

}  // namespace

// An identity record sets current without touching the table; each price record after it looks
// that article up again, so several prices may follow one identity. A price before the first
// identity meets an empty key and does nothing.
void eldanorm2000Record(PriceArticles& articles, CurrentArticle& current, const StringList& fields) {
  namespace i = e2000::identity;
  const std::string& kind = field(fields, 1);
  if (kind.empty()) return;
  if (kind[0] == e2000::kIdentity) {
    chooseKey(current, field(fields, i::kSupplierNumber), field(fields, i::kGtin),
              field(fields, i::kManufacturerNumber), false);
  } else if (kind[0] == e2000::kPrice) {
    price2000(articles, current, fields);
  }
}

void eldanorm0196Record(PriceArticles& articles, CurrentArticle& current, const norm::Block0196& block) {
  namespace a = e0196::article;
  switch (block.kind()) {
    case 'A':
      // Set before chooseKey(), which copies it into the new current; it makes commercial0196()
      // take the next "B".
      current.lastKind = 'A';
      // The supplier's number as the article import stores it.
      chooseKey(current, norm::withoutOwnPrefix(block.text(a::kSupplierNumber)), block.text(a::kGtin),
                block.text(a::kManufacturerNumber), true);
      break;
    case 'B':
      commercial0196(articles, current, block);
      break;
    case 'P':
      // These blocks name their own articles, so current is not passed.
      prices0196(articles, block);
      break;
    default:
      break;
  }
}

}  // namespace common::import
