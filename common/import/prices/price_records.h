// The record handling of the price maintenance, one function per file kind, each given one record after the
// header has fixed the kind. Records of kinds the branch does not name, and records with fewer fields than
// it reads, are passed over without a question or a log line. GUI thread only.
#pragma once

#include <string>

#include "common/import/prices/price_articles.h"
#include "common/norm/norm0196_reader.h"
#include "common/strings/string_list.h"

namespace common::import {

// What the ELDANORM kinds carry from the article record to its price records.
struct CurrentArticle {
  ArticleTag tag = ArticleTag::SupplierNumber;
  std::string key;     // empty: no article
  char lastKind = ' ';  // 01/96: 'A' after an "A", 'B' once its first "B" has been taken
};

void eldanorm2000Record(PriceArticles& articles, CurrentArticle& current, const StringList& fields);
void eldanorm0196Record(PriceArticles& articles, CurrentArticle& current, const norm::Block0196& block);
void datanorm4Record(PriceArticles& articles, const StringList& fields);
void datanorm5Record(PriceArticles& articles, const StringList& fields);

}  // namespace common::import
