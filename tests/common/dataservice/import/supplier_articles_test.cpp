/*
 * Checks that copying articles for one supplier adds a row for each of that supplier's references,
 * filed under the supplier's code and article number, with the description taken from the DXL
 * article.
 */
#include "common/dataservice/import/supplier_articles.h"

#include <gtest/gtest.h>

#include "tests/common/dataservice/writer_fixture.h"

namespace dataservice_test {
namespace {

using SupplierArticles = WriterTest;

TEST_F(SupplierArticles, CopiesArePlainArticlesOfTheSupplierCountedInTheArticleField) {
  seed("ELDANORM.DBF", {{{"GH_KZ", "DXL "}, {"GHN", "234567"}, {"BZ1", "Leitung"}, {"RKZ", "0"}}});
  // Two references belong to GH01 and one to GH02. Only the first two may lead to copies, because
  // supplierCode selects GH01.
  seed("REFERENZ.DBF", {{{"GH_KZ", "GH01"}, {"NUMMER", "82345679"}, {"ART_NUM", "A-1"}},
                        {{"GH_KZ", "GH01"}, {"NUMMER", "82345679"}, {"ART_NUM", "A-2"}},
                        {{"GH_KZ", "GH02"}, {"NUMMER", "82345679"}, {"ART_NUM", "B-1"}}});
  openTables({});
  std::vector<std::pair<int, std::string>> shown;
  // Starting at 5 shows that the counter goes on from its old value: the two copies display 6 and
  // 7.
  writer.counters.articles = 5;
  writer.counters.show = [&shown](int field, const std::string& text) { shown.emplace_back(field, text); };
  writer.options.supplierCode = "GH01";
  common::dataservice::_DBSCHREIBELDANORMGH(writer);
  EXPECT_EQ(rowsOf(writer.tables.articles, {"GH_KZ", "GHN", "KP_NR", "BZ1"}),
            (std::vector<std::string>{"DXL|234567||Leitung", "GH01|A-1|A-1|Leitung", "GH01|A-2|A-2|Leitung"}));
  EXPECT_EQ(shown, (std::vector<std::pair<int, std::string>>{{142, "6"}, {142, "7"}}));
  EXPECT_FALSE(context.cancel);
  EXPECT_TRUE(prompter.messages().empty());
}

}  // namespace
}  // namespace dataservice_test
