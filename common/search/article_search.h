// The article search (MATSUCH_WND's run): one or two terms against the whole article master in the
// table's current order, optionally only for one supplier's articles, with the hits as list rows. The
// terms are tested as the full-text search tests them (common/search/search_matcher.h) on the text made
// of EAN, GHN, HSN, BZ1, BZ2, TYP and HNAME, each trimmed, joined by single blanks.
//
// The run moves the table it is given (the shared article table) and puts it back on the record it
// stood on. GUI thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/search/search_matcher.h"
#include "dbf/table.h"

namespace common::search {

struct ArticleSearchOptions {
  SearchOptions terms;
  bool onlySupplier = true;  // only articles whose GH_KZ is supplier; read for every record
  std::string supplier;      // the supplier code, as the article window gives it
};

// One result row, in the list's column order.
struct ArticleHit {
  std::string such;      // BZ1 BZ2 TYP
  std::string number;    // GHN
  std::string supplier;  // GH_KZ
  std::string gtin;      // EAN
  std::string maker;     // HNAME
  std::string price;     // PRS / 100 with two decimals ("123,45")
  std::uint32_t recno = 0;
};

// What the pause answers: go on, stop before the next record, or stop without touching the table again
// (it was closed meanwhile: the run neither reads on nor puts it back).
enum class PauseAnswer { Go, Stop, TableClosed };

// The pause of a run: called every 10 records visited (and at the last record) when some time has passed
// since the last call, outside any read scope of the table, with the records visited, the table's record
// count and the hits so far.
using ArticlePause = std::function<PauseAnswer(long visited, long total, std::size_t hits)>;

// The hits in table order (deleted records skipped). A run over a table without records finds nothing;
// so does one with both terms empty.
std::vector<ArticleHit> searchArticles(dbf::Table& articles, const ArticleSearchOptions& options,
                                       const ArticlePause& pause);

// Sorts the rows ascending by column (0-based, as ArticleHit's members): "Info/Kurzbez." (0), "GH-NR." (1),
// "GTN/EAN" (3) or "Hersteller" (4), strings compared exactly, equal ones keeping their order; any other
// column keeps the order.
void sortArticleHits(std::vector<ArticleHit>& hits, int column);

}  // namespace common::search
