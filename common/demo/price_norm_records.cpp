/*
 * Collects a supplier's prices from ELDANORM.DBF and lays them out as records of several norm
 * formats. supplierPrices passes each matching row through articlePrice, which fixes the net
 * price; the format functions only read the finished ArticlePrice values and share no state.
 * Fixed-column layouts go through FixedRecord, the others are plain field lists that the writer
 * joins with a separator. Amounts are held as whole hundredths and become text only when a record
 * is built.
 */
#include "common/demo/price_norm_records.h"

#include <cmath>

#include "common/norm/norm_file_writer.h"
#include "common/norm/datanorm_format.h"
#include "common/norm/datpreis_format.h"
#include "common/norm/norm0196_format.h"
#include "common/strings/number_text.h"
#include "common/strings/string_utils.h"
#include "common/strings/text.h"
#include "common/tables/table_objects.h"

namespace common::demo {

using norm::FixedRecord;

namespace {

namespace e = norm::norm0196::eldanorm;
namespace dn = norm::datanorm;

// A price in hundredths as the ELDANORM 2000 "P" record writes it: the currency unit with a decimal comma.
std::string money(long long hundredths) { return trimmedNumberText(static_cast<double>(hundredths) / 100); }

// Fills a fixed-width numeric column: digits(1250, 8) gives "00001250". Without the zeros
// FixedRecord::text would left-align the number and pad it with blanks on the right.
std::string digits(long long value, std::size_t width) {
  return padl(std::to_string(value), static_cast<long>(width), "0");
}

// "1" per 1 ... "4" per 1000 as the quantity 1 ... 1000.
long quantity(int priceUnit) { return std::lround(std::pow(10, priceUnit - 1)); }

// The price kind that the list prices carry in each of the formats below.
constexpr const char* kList = "1";
constexpr const char* kCurrency = "EUR";

// A StringList of count fields, all empty, for records filled by field number.
StringList fields(std::size_t count, const char* kind) {
  // count must be at least 1 and reach the highest field number a caller sets, as callers write
  // field n to record[n - 1] without a range check.
  StringList record(count);
  record[0] = kind;
  return record;
}

}  // namespace

ArticlePrice articlePrice(std::string number, std::string gtin, long long listPrice, long discount, int priceUnit) {
  // The calculation runs in double so that the fraction survives until rounding: a list price of
  // 1999 with a discount of 1250 (12.5 percent) gives 1999 * 8750 / 10000 = 1749.125, stored as
  // 1749.
  const auto net = static_cast<long long>(std::llround(static_cast<double>(listPrice) * (10000 - discount) / 10000));
  return {std::move(number), std::move(gtin), listPrice, net, discount, priceUnit};
}

bool supplierPrices(Prompter& owner, const Context& context, const std::string& supplier, int percent,
                    long discount, std::vector<ArticlePrice>& prices) {
  TableObject table = OPEN_SERVER(owner, context, context.folders.data / "ELDANORM.DBF", true, true);
  if (!table) return false;
  // Cleared only once the table is open: a failed open leaves the caller's list as it was, while a
  // read error later leaves the articles gathered so far.
  prices.clear();
  for (dbf::Status status = table->goTop(); !table->eof(); status = table->skip()) {
    // The status belongs to the goTop or skip that led to this record, so it is checked before any
    // field is read.
    if (!status) {
      owner.error("Fehler", status.toString());
      return false;
    }
    std::string code, number, gtin, list, unit;
    table->getString("GH_KZ", code);
    // Trailing blanks are ignored on both sides, so "DXL" and "DXL " name the same supplier.
    if (rtrim(code) != rtrim(supplier)) continue;
    table->getString("GHN", number);
    table->getString("EAN", gtin);
    table->getString("LPRS", list);
    table->getString("PEH", unit);
    // percent is the new price as a share of the old one: 103 turns 1000 into 1030, and 100 leaves
    // it unchanged. A price unit below 1, such as that of a blank field, becomes 1, because the
    // DATANORM functions subtract 1 from it.
    prices.push_back(articlePrice(rtrim(number), rtrim(gtin), std::llround(val(list) * percent / 100), discount,
                                  std::max(1, static_cast<int>(val(unit)))));
  }
  return true;
}

std::vector<StringList> eldanorm2000Prices(const Date& date, std::span<const ArticlePrice> prices) {
  std::vector<StringList> records{
      {"V", "2000A", date.compact(), "IP", "Demo-Preise", "4399901000000 Demo-Großhandel"}};
  for (const ArticlePrice& p : prices) {
    const std::string unit = std::to_string(p.priceUnit);
    // The two "P" records carry no article number and belong to the "I" record before them, so the
    // three must stay together in this order.
    records.push_back({"I", "N", p.gtin, "", p.number});
    records.push_back({"P", "4", money(p.netPrice), kCurrency, "", unit});
    // money also suits the discount, which is likewise held in hundredths: 1250 stands for 12.5
    // percent.
    records.push_back({"P", kList, money(p.listPrice), kCurrency, "", unit, money(p.discount)});
  }
  return records;
}

std::vector<StringList> eldanorm0196Prices(const Date& date, std::span<const ArticlePrice> prices) {
  const auto put = [](FixedRecord& block, const norm::norm0196::Column& column, const std::string& value) {
    block.text(column.first, column.length, value);
  };
  // Reorders yyyymmdd into ddmmyyyy: 20240315 becomes 15032024.
  const std::string ddmmyyyy = date.compact().substr(6, 2) + date.compact().substr(4, 2) + date.compact().substr(0, 4);
  FixedRecord header;
  put(header, e::article::kKind, "V");
  put(header, norm::norm0196::header::kDate, ddmmyyyy);
  put(header, norm::norm0196::header::kInfo1, "Demo-Preise");
  put(header, norm::norm0196::header::kVersion, "0196");
  std::vector<StringList> records{header.record()};
  for (const ArticlePrice& p : prices) {
    namespace b = e::commercial;
    FixedRecord article, commercial;
    put(article, e::article::kKind, "A");
    put(article, e::article::kMark, "N");
    put(article, e::article::kGtin, p.gtin);
    put(article, e::article::kSupplierNumber, p.number);
    records.push_back(article.record());
    // The "B" block names no article; it applies to the "A" block written just before it.
    put(commercial, b::kKind, "B");
    put(commercial, b::kPriceKind, std::string(b::kNetPrice));
    put(commercial, b::kPriceUnit, std::to_string(p.priceUnit));
    put(commercial, b::kPrice, digits(p.netPrice, b::kPrice.length));
    put(commercial, b::kCurrency, kCurrency);
    put(commercial, b::kDiscount, digits(p.discount, b::kDiscount.length));
    records.push_back(commercial.record());
  }
  // The list prices, three blocks a record, each by the supplier's number.
  namespace r = e::prices;
  // One record takes kBlocks.count articles: with three blocks, seven articles give records
  // starting at index 0, 3 and 6.
  for (std::size_t first = 0; first < prices.size(); first += r::kBlocks.count) {
    FixedRecord block;
    put(block, e::article::kKind, "P");
    for (std::size_t n = 1; n <= r::kBlocks.count; ++n) {
      const auto slot = [&](const norm::norm0196::Column& column, const std::string& value) {
        block.text(r::kBlocks.column(n, column), column.length, value);
      };
      // first + n is the article's position counted from 1. When the articles run out, the next
      // slot is marked "0" and any slots after it stay blank: with seven articles the third record
      // fills slot 1 and marks slot 2. A full last record gets no such mark.
      if (first + n > prices.size()) {
        slot(r::kNumberKind, "0");
        break;
      }
      const ArticlePrice& p = prices[first + n - 1];
      slot(r::kNumberKind, "3");
      slot(r::kNumber, p.number);
      slot(r::kPriceKind, kList);
      slot(r::kPriceUnit, std::to_string(p.priceUnit));
      slot(r::kPrice, digits(p.listPrice, r::kPrice.length));
      slot(r::kCurrency, kCurrency);
    }
    records.push_back(block.record());
  }
  return records;
}

StringList datanorm4Header(const Date& date, const std::string& text) {
  namespace h = dn::v4::header;
  const std::string compact = date.compact();
  // This header takes a two-digit year: 20240315 becomes 150324.
  const std::string ddmmyy = compact.substr(6, 2) + compact.substr(4, 2) + compact.substr(2, 2);
  // One value for each entry of h::kFields, in the same order; the loop below indexes both with n,
  // so a change to one list needs the same change in the other.
  const std::string values[] = {"V", " ", ddmmyy, text, "", "", std::string(h::kVersionText), kCurrency};
  FixedRecord header;
  for (std::size_t n = 0; n < std::size(h::kFields); ++n) {
    // The columns are given as first and last, both included, hence the + 1 for the length.
    header.text(h::kFields[n].first, h::kFields[n].last - h::kFields[n].first + 1, values[n]);
  }
  return header.record();
}

StringList datanorm4Article(const ArticlePrice& price) {
  namespace a = dn::v4::article;
  // Sized up to the discount group, which stays empty like the other fields not set here.
  StringList record = fields(a::kDiscountGroup, "A");
  record[1] = "N";
  record[a::kNumber - 1] = price.number;
  record[a::kText1 - 1] = "Artikel " + price.number;
  record[a::kPriceKind - 1] = kList;
  // The code counts from 0 here, so a priceUnit of 3 (per 100) is written as "2"; datanorm5Article
  // writes the quantity "100" instead.
  record[a::kPriceUnit - 1] = std::to_string(price.priceUnit - 1);
  record[a::kUnit - 1] = "ST";
  record[a::kPrice - 1] = std::to_string(price.listPrice);
  return record;
}

StringList datanorm4More(const ArticlePrice& price) {
  namespace b = dn::v4::more;
  StringList record = fields(b::kPacking, "B");
  record[1] = "N";
  record[b::kNumber - 1] = price.number;
  record[b::kGtin - 1] = price.gtin;
  record[b::kPacking - 1] = "1";
  return record;
}

StringList datpreis4Prices(std::span<const ArticlePrice> prices) {
  namespace p = norm::datpreis::v4;
  // All articles go into this one record, nine values each after the two leading fields: three
  // articles make 29 fields.
  StringList record{"P", std::string(p::kArticles)};
  for (const ArticlePrice& price : prices) {
    // A loop over a braced list needs a single element type, hence the conversions to std::string.
    for (const std::string& value : {price.number, std::string(kList), std::to_string(price.listPrice),
                                     std::string(norm::datpreis::kRateDiscount), std::to_string(price.discount),
                                     std::string("0"), std::string("0"), std::string("0"), std::string("0")}) {
      record.push_back(value);
    }
  }
  return record;
}

StringList datanorm5Header(const Date& date, const std::string& text) {
  // Unlike the DATANORM 4 header, this one is a list of separated fields and keeps the date as
  // yyyymmdd.
  return {"V", std::string(dn::v5::header::kVersionText), "A", date.compact(), kCurrency, text, "", "", ""};
}

StringList datanorm5Article(const ArticlePrice& price) {
  namespace a = dn::v5::article;
  StringList record = fields(a::kGtin, "A");
  record[1] = "N";
  record[a::kNumber - 1] = price.number;
  record[a::kText1 - 1] = "Artikel " + price.number;
  record[a::kUnit - 1] = "ST";
  record[a::kPriceKind - 1] = kList;
  record[a::kPriceUnit - 1] = std::to_string(quantity(price.priceUnit));
  record[a::kPrice - 1] = std::to_string(price.listPrice);
  record[a::kGtin - 1] = price.gtin;
  return record;
}

StringList datpreis5Price(const ArticlePrice& price) {
  namespace p = norm::datpreis::v5;
  // The discount is the last field, so the record ends with it and has no empty fields behind.
  StringList record = fields(p::kDiscount, "P");
  record[p::kNumber - 1] = price.number;
  record[p::kPriceKind - 1] = kList;
  record[p::kPrice - 1] = std::to_string(price.listPrice);
  record[p::kDiscountKind - 1] = std::string(norm::datpreis::kRateDiscount);
  record[p::kDiscount - 1] = std::to_string(price.discount);
  return record;
}

}  // namespace common::demo
