/*
 * Runs writeArticles over the sample pool and looks at the lines it hands to the sink. For a pool
 * row that passes the supplier filter and has a link number, the lookup supplies the article, from
 * which lines such as I, H, P and T are written. Tests change the options, swap the lookup for one
 * that alters the article, or let the sink refuse a line.
 */
#include "common/norm/eldanorm2000_writer.h"

#include <gtest/gtest.h>

#include "common/norm/eldanorm2000_reader.h"
#include "common/strings/text.h"
#include "tests/common/norm/norm2000_project.h"
#include "tests/support/test_context.h"

namespace {

using namespace norm2000_project;

// Uses a new context and sink for each call, so runs within one test do not mix, and expects the
// writing to succeed; a refused line has to be tested without this helper.
std::vector<std::string> articleLines(const el::ArticleOptions& options, const el::ArticleLookup& lookup = article,
                                      const std::vector<zv::PoolRow>& rows = pool()) {
  testing_support::TestContext t;
  Lines out;
  std::string kinds;
  EXPECT_TRUE(el::writeArticles(t.context, rows, options, lookup, kinds, out));
  return out.lines;
}

TEST(ArticleRecords, SupplierFiltersPassRowsOver) {
  el::ArticleOptions options;
  options.supplier = "RIRE";
  options.onlyChosen = true;
  EXPECT_EQ(articleLines(options)[0], "I;S;4012345000011;NYM-3x1,5;1234567");
  // Cleared before onlyOthers is set, so that just one of the two filters is active in each run.
  options.onlyChosen = false;
  options.onlyOthers = true;
  const auto others = articleLines(options);
  EXPECT_EQ(others.size(), 3u);
  EXPECT_EQ(others[0], "I;S;4012345000035;A-100;GH-4711");
}

TEST(ArticleRecords, OnePriceRecordWithoutBothPrices) {
  el::ArticleOptions options;
  std::vector<std::string> prices;
  // Both passes append to the same list, so the expected records follow the order of the loop:
  // first without list prices, then with them.
  for (const bool list : {false, true}) {
    options.listPrice = list;
    for (const auto& line : articleLines(options)) {
      if (line[0] == 'P') prices.push_back(line);
    }
  }
  EXPECT_EQ(prices, (std::vector<std::string>{"P;4;123,45;EUR;20190601;1", "P;4;85,60;EUR;20190801;3",
                                              "P;1;150,00;EUR;20190701;1", "P;2;99,00;EUR;20190601;3"}));
}

TEST(ArticleRecords, TextsWithMarkupOrSeparatorsArePlainText) {
  el::ArticleOptions options;
  options.link = options.extraInfo = true;
  auto lookup = [](const zv::PoolRow& row) {
    auto a = article(row);
    if (a) {
      // The entity is decoded to a plain ampersand, and the semicolon, blanks and line break at
      // the end disappear. Of the two list items the first line ends in 2 because more text
      // follows, the last in 0.
      a->URL = "https://example.org/?a=1&amp;b=2;  \r\n";
      a->INFOLANG = "<ul><li>Eins</li><li>Zwei</li></ul>";
    }
    return a;
  };
  std::vector<std::string> texts;
  for (const auto& line : articleLines(options, lookup, {pool()[0]})) {
    if (line[0] == 'T') texts.push_back(line);
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"T;6;https://example.org/?a=1&b=2;0", "T;6;Eins;2", "T;6;Zwei;0"}));
}

TEST(ArticleRecords, ASeparatorInATextOfTheDescriptionShiftsNoField) {
  auto lookup = [](const zv::PoolRow& row) {
    auto a = article(row);
    if (a) {
      a->BZ1 = "Steckdoseneinsatz; Schuko";
      a->BZ2 = ";";
      a->TYP = "SD 16";
      a->HNAME = "Demo;Hersteller";
      a->HKUERZ = "DE;MO";
    }
    return a;
  };
  std::string description;
  for (const auto& line : articleLines({}, lookup, {pool()[0]})) {
    if (line[0] == 'H') description = line;
  }
  // Reading the line back with the parser shows a shift that a text search could miss: one
  // semicolon left in a name would push the unit from index 7 to 8.
  common::norm::Eldanorm2000Parser parser;
  parser.parse("V;2000A;20190601;IHP");
  const common::StringList fields = parser.parse(description).fields;
  ASSERT_GE(fields.size(), 8u) << description;
  EXPECT_EQ(fields[1], "Steckdoseneinsatz, Schuko");
  EXPECT_EQ(fields[2], ",");
  EXPECT_EQ(fields[3], "SD 16");
  EXPECT_EQ(fields[4], "Demo,Hersteller");
  EXPECT_EQ(fields[5], "DE,MO");
  EXPECT_EQ(fields[7], common::rtrim(article(pool()[0])->MGE)) << description;
}

TEST(ArticleRecords, EmptyArticleNumbersAndTheCancelFlag) {
  std::vector<zv::PoolRow> rows = pool();
  // A link number of blanks counts as empty, and the row is passed over before the lookup, which
  // leaves two calls.
  rows[0].linkNumber = "   ";
  int looked = 0;
  auto counting = [&](const zv::PoolRow& row) {
    ++looked;
    return article(row);
  };
  articleLines({}, counting, rows);
  EXPECT_EQ(looked, 2);

  testing_support::TestContext t;
  // A cancelled run writes nothing but still returns true; false is kept for a line that could not
  // be written.
  t.context.cancel = true;
  Lines out;
  std::string kinds;
  EXPECT_TRUE(el::writeArticles(t.context, pool(), {}, article, kinds, out));
  EXPECT_TRUE(out.lines.empty());
}

TEST(ArticleRecords, StopsAtTheFirstLineNotWritten) {
  for (const std::size_t refused : {1u, 2u, 5u}) {
    testing_support::TestContext t;
    Lines out;
    out.refuseFrom = refused;
    std::string kinds;
    EXPECT_FALSE(el::writeArticles(t.context, pool(), {}, article, kinds, out));
    EXPECT_EQ(out.lines.size(), refused - 1);
  }
}

}  // namespace
