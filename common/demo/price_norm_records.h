// Price files of a supplier as the records of norm files, for fixtures, demo data and benchmarks:
// ELDANORM 2000 ("I" and a net and a list "P" per article), ELDANORM 01/96 ("A" and a net "B" per article,
// then "P" blocks of the list prices), DATANORM 4 ("A" with the list price, "B", and "P" with the list price
// and its discount), DATANORM 5 ("A" with the list price), DATPREIS 4 and 5 ("P" with the list price and its
// discount). Every file carries a header record first; the writer adds the end mark.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "common/context.h"
#include "common/prompter.h"
#include "common/strings/date.h"
#include "common/strings/string_list.h"

namespace common::demo {

// One article's prices as the price files carry them.
struct ArticlePrice {
  std::string number;        // the supplier's article number
  std::string gtin;
  long long listPrice = 0;   // hundredths
  long long netPrice = 0;    // hundredths: the list price less the discount, rounded
  long discount = 0;         // hundredths of a percent
  int priceUnit = 1;         // code: 1 per 1, 2 per 10, 3 per 100, 4 per 1000
};

// The article's prices with the list price and its discount (the net price follows).
ArticlePrice articlePrice(std::string number, std::string gtin, long long listPrice, long discount, int priceUnit);

// The supplier's articles of ELDANORM.DBF in record order, each list price raised by percent and given the
// discount. False after the box of a table that does not open or read.
bool supplierPrices(Prompter& owner, const Context& context, const std::string& supplier, int percent,
                    long discount, std::vector<ArticlePrice>& prices);

std::vector<StringList> eldanorm2000Prices(const Date& date, std::span<const ArticlePrice> prices);
std::vector<StringList> eldanorm0196Prices(const Date& date, std::span<const ArticlePrice> prices);

// The DATANORM 4 header (fixed columns) and the records of one article.
StringList datanorm4Header(const Date& date, const std::string& text);
StringList datanorm4Article(const ArticlePrice& price);
StringList datanorm4More(const ArticlePrice& price);
// A DATPREIS 4 "P" record of one group per article.
StringList datpreis4Prices(std::span<const ArticlePrice> prices);

StringList datanorm5Header(const Date& date, const std::string& text);
StringList datanorm5Article(const ArticlePrice& price);
StringList datpreis5Price(const ArticlePrice& price);

}  // namespace common::demo
