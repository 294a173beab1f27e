/*
 * Checks the search through the article master and the sorting of its hits. The fixture opens the
 * article table itself and hands it to searchArticles together with the options and a callback.
 * The callback is asked at a pause during the run, and its answer lets the run go on, stops it or
 * reports that the table has been closed. Hits come in the order of the open index, not by record
 * number, and the table returns to its earlier record unless it was reported closed. Sorting works
 * on the finished hits alone and needs no table.
 */
#include "common/search/article_search.h"

#include <gtest/gtest.h>

#include "common/tables/table_objects.h"
#include "common/tables/table_orders.h"
#include "tests/support/article_tables.h"
#include "tests/support/position_tables.h"
#include "tests/support/test_context.h"

namespace {

using common::search::ArticleHit;
using common::search::ArticleSearchOptions;

// The article master of buildArticleTables in INGHN order: 4 "AB1 " Klemme; 1 "DXL " Mantelleitung grau
// (HSN NYM3X15, TYP "NYM-J 3x1,5", HNAME Kabelwerk, PRS 1234); 2 Abzweigdose; 3 Schalter; 5 "GH01"
// Mantelleitung.
class ArticleSearch : public ::testing::Test {
 protected:
  ArticleSearch() {
    testing_support::makeFolders(context, t.dir.path());
    testing_support::buildArticleTables(context);
    articles = common::OPEN_SERVER(t.prompter, context, context.folders.data / "ELDANORM.DBF");
    // The order INGHN must be active before a search, since the expected hit sequences depend on
    // it.
    EXPECT_TRUE(articles && common::openOrders(t.prompter, *articles, {"INGHN"}));
  }

  // Reduces the hits to their record numbers, kept in the order found, so that a case can check
  // both the selection and the sequence.
  std::vector<std::uint32_t> found(const ArticleSearchOptions& options) {
    std::vector<std::uint32_t> recnos;
    for (const ArticleHit& hit : common::search::searchArticles(*articles, options, never)) recnos.push_back(hit.recno);
    return recnos;
  }

  // Lets each run go on to its end, for the tests in which the pause plays no part.
  static common::search::PauseAnswer never(long, long, std::size_t) { return common::search::PauseAnswer::Go; }

  testing_support::TestContext t;
  common::Context& context = t.context;
  // Declared after t, so it is released before the context it was opened with.
  common::TableObject articles;
};

using Recnos = std::vector<std::uint32_t>;

TEST_F(ArticleSearch, TermsAreFoundInTheJoinedFieldsOfTheSupplierOrOfAll) {
  // The result {4, 3} for "Klemme" or "Schalter" follows the index, where AB1 sorts before DXL.
  // Without either, both terms must occur in the same article, so the same pair finds nothing, and
  // two empty terms find nothing rather than everything.
  const struct {
    const char* term1;
    const char* term2;
    bool either, withoutBlanks, caseSensitive, onlySupplier;
    Recnos expected;
  } cases[] = {
      {"leitung", "", false, false, false, false, {1, 5}},
      {"leitung", "", false, false, false, true, {1}},  // only "DXL "
      {"LEITUNG", "", false, false, true, false, {}},
      {"grau nym", "", false, false, false, true, {1}},  // spans BZ2, the joining blank and TYP
      {"kabelwerk", "", false, false, false, true, {1}},  // HNAME
      {"nym3x15", "", false, false, false, true, {1}},    // HSN
      {"NYM-J3x", "", false, true, false, true, {1}},
      {"Mantel", "grau", false, false, false, false, {1}},
      {"Klemme", "Schalter", true, false, false, false, {4, 3}},
      {"Klemme", "Schalter", false, false, false, false, {}},
      {"", "", false, false, false, false, {}},
  };
  for (const auto& c : cases) {
    // The supplier is filled in for each case, but it limits the hits only when onlySupplier is
    // set: "leitung" finds records 1 and 5 without it and only 1 with it.
    const ArticleSearchOptions options{
        .terms = {c.term1, c.term2, c.either, c.withoutBlanks, c.caseSensitive},
        .onlySupplier = c.onlySupplier,
        .supplier = "DXL "};
    EXPECT_EQ(found(options), c.expected) << c.term1 << " / " << c.term2;
  }
}

TEST_F(ArticleSearch, AHitCarriesTheListValuesAndTheTableGoesBack) {
  // The hit is record 1, so standing on 2 beforehand lets the last check tell a restored position
  // from one left on the hit.
  articles->goTo(2);
  const auto hits =
      common::search::searchArticles(*articles, {.terms = {.term1 = "kabelwerk"}, .supplier = "DXL"}, never);
  ASSERT_EQ(hits.size(), 1u);
  const ArticleHit& hit = hits[0];
  EXPECT_EQ(hit.such, "Mantelleitung grau NYM-J 3x1,5");
  EXPECT_EQ(hit.number, "100001");
  EXPECT_EQ(hit.supplier, "DXL");
  EXPECT_EQ(hit.gtin, "4006381333931");
  EXPECT_EQ(hit.maker, "Kabelwerk");
  // The stored price 1234 is shown with its last two digits as decimals.
  EXPECT_EQ(hit.price, "12,34");
  EXPECT_EQ(articles->recno(), 2u);
}

TEST_F(ArticleSearch, ThePauseMayStopTheRunOrChangeTheSupplierRule) {
  // Five records: the pause comes before the last one (GH01's Mantelleitung).
  ArticleSearchOptions options{.terms = {.term1 = "leitung"}, .onlySupplier = false, .supplier = "DXL "};
  std::vector<long> pauses;
  // Stopping keeps what was found so far. Record 1 is already a hit, and GH01's record, the second
  // match, is not examined any more.
  const auto stopped = common::search::searchArticles(*articles, options, [&](long visited, long total, std::size_t) {
    pauses.push_back(visited);
    EXPECT_EQ(total, 5);
    return common::search::PauseAnswer::Stop;
  });
  EXPECT_EQ(pauses, std::vector<long>{5});
  EXPECT_EQ(stopped.size(), 1u);
  // The callback changes the very options object the search was given. The search has to read it
  // again after the pause: with the old rule GH01's record would be a second hit.
  const auto narrowed = common::search::searchArticles(*articles, options, [&](long, long, std::size_t hits) {
    EXPECT_EQ(hits, 1u);
    options.onlySupplier = true;
    return common::search::PauseAnswer::Go;
  });
  EXPECT_EQ(narrowed.size(), 1u);
  // The run starts from record 3 and pauses on record 5. After TableClosed it must not go back to
  // 3, so the table still stands on 5.
  articles->goTo(3);
  const auto closed = common::search::searchArticles(*articles, options, [](long, long, std::size_t) {
    return common::search::PauseAnswer::TableClosed;
  });
  EXPECT_EQ(closed.size(), 1u);
  EXPECT_EQ(articles->recno(), 5u) << "a closed table is not touched again";
}

// Columns 2 and 5, supplier and price, leave the order alone: by price the hits would come as 2,
// 3, 1. Column 4 shows that equal values keep their sequence, as records 1 and 3 share the maker
// "m" and stay in that order ahead of 2.
TEST(ArticleHits, AClickSortsByText_Number_GtinOrMakerAndKeepsTheOrderOtherwise) {
  const std::vector<ArticleHit> hits = {{"b", "2", "X", "9", "m", "5,00", 1},
                                        {"a", "3", "Y", "8", "n", "1,00", 2},
                                        {"c", "1", "Z", "7", "m", "3,00", 3}};
  const struct {
    int column;
    std::vector<std::uint32_t> order;
  } cases[] = {{0, {2, 1, 3}}, {1, {3, 1, 2}}, {2, {1, 2, 3}}, {3, {3, 2, 1}}, {4, {1, 3, 2}}, {5, {1, 2, 3}}};
  for (const auto& c : cases) {
    std::vector<ArticleHit> sorted = hits;
    common::search::sortArticleHits(sorted, c.column);
    std::vector<std::uint32_t> order;
    for (const ArticleHit& hit : sorted) order.push_back(hit.recno);
    EXPECT_EQ(order, c.order) << c.column;
    // Sorting again by the same column must not reverse the order.
    common::search::sortArticleHits(sorted, c.column);
    std::vector<std::uint32_t> again;
    for (const ArticleHit& hit : sorted) again.push_back(hit.recno);
    EXPECT_EQ(again, c.order) << "a second click, column " << c.column;
  }
}

}  // namespace
