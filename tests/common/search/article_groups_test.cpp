/*
 * Checks the article group tree and the article list behind a group node. Each test starts from
 * freshly built article tables whose ELDANORM records differ in supplier and number, so that the
 * listing has something to leave out. The tree is read from a group table that each tree test
 * fills itself, while a listing takes the key that articleGroupKey derives from a node's text.
 * Both calls return an optional: no value means that there was nothing to build or list from,
 * which differs from a list without rows. The listing must also leave the context's article table
 * as it found it, closed or on its record.
 */
#include "common/search/article_groups.h"

#include <gtest/gtest.h>

#include "common/demo/catalogue_tables.h"
#include "common/strings/text.h"
#include "common/tables/table_objects.h"
#include "common/tables/table_orders.h"
#include "tests/support/article_tables.h"
#include "tests/support/position_tables.h"
#include "tests/support/test_context.h"

namespace {

class ArticleGroups : public ::testing::Test {
 protected:
  ArticleGroups() {
    testing_support::makeFolders(context, t.dir.path());
    testing_support::buildArticleTables(context);
    // Publisher articles of group "123" (one with points), a neighbour, and another supplier's "123".
    EXPECT_TRUE(common::demo::fillTable(t.prompter, context, "ELDANORM", [](common::demo::Appender& a) {
      a.add({{"GH_KZ", "DXL"}, {"GHN", "123.01"}, {"BZ1", "Dose"}, {"BZ2", " für"}, {"TYP", "Typ\r\nA"}});
      a.add({{"GH_KZ", "DXL"}, {"GHN", "12399"}, {"BZ1", "Deckel"}});
      a.add({{"GH_KZ", "DXL"}, {"GHN", "124"}, {"BZ1", "Rahmen"}});
      a.add({{"GH_KZ", "AB1"}, {"GHN", "12305"}, {"BZ1", "Fremd"}});
    }));
    // The indexes are built once the records are in, because the listing finds a group through
    // them.
    EXPECT_TRUE(common::demo::buildCatalogueIndexes(t.prompter, context));
  }
  ~ArticleGroups() override { common::DATABASECLOSE(context.tables); }

  // Gives each row as number and text with a bar between them. A missing list counts as a test
  // failure here, so an empty result in a passing test means a list without rows.
  std::vector<std::string> listed(std::string_view key) {
    std::vector<std::string> rows;
    const auto found = common::search::LISTARTIKEL(t.prompter, context, key);
    EXPECT_TRUE(found.has_value()) << key;
    if (found) {
      for (const auto& row : *found) rows.push_back(common::rtrim(row.number) + "|" + row.text);
    }
    return rows;
  }

  testing_support::TestContext t;
  common::Context& context = t.context;
};

// Records are taken in table order. "1" opens a main group with key "1A" and a point in its text,
// "123" and "12345" go under it, and "2" opens the next one. Five records thus give three top
// nodes.
TEST_F(ArticleGroups, GroupsStandUnderTheMainGroupReadLastBeforeThem) {
  testing_support::buildArticleGroups(
      context, {{"9X", "Vorweg"}, {"1", "Installation"}, {"123", "Dosen"}, {"12345", "Lang"}, {"2", "Licht"}});
  const auto tree = common::search::articleGroupTree(t.prompter, context);
  ASSERT_TRUE(tree.has_value());
  ASSERT_EQ(tree->size(), 3u);
  EXPECT_EQ((*tree)[0].key, "9X");  // before any main group: under the root
  EXPECT_EQ((*tree)[0].text, "9X Vorweg");
  EXPECT_EQ((*tree)[1].key, "1A");
  EXPECT_EQ((*tree)[1].text, "1. Installation");
  ASSERT_EQ((*tree)[1].groups.size(), 2u);
  EXPECT_EQ((*tree)[1].groups[1].key, "12345");
  EXPECT_EQ((*tree)[1].groups[1].text, "12345 Lang");
  EXPECT_EQ((*tree)[2].text, "2. Licht");
  EXPECT_TRUE((*tree)[2].groups.empty());
}

TEST_F(ArticleGroups, AnEmptyGroupTableIsToldAndGivesNoTree) {
  // An empty table yields no value and a message, not an empty tree.
  testing_support::buildArticleGroups(context, {});
  EXPECT_FALSE(common::search::articleGroupTree(t.prompter, context).has_value());
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(t.prompter.messages()[0].caption, "Daten");
  EXPECT_EQ(t.prompter.messages()[0].text, "Es wurden bisher keine Artikel-Gruppen-Daten eingelesen.");
}

TEST_F(ArticleGroups, AGroupListsOnlyThePublishersArticlesOfItsFirstThreeCharacters) {
  // "124" fails on the group and AB1's "12305" on the supplier. The line break in TYP becomes a
  // blank, and "Deckel" keeps both joining blanks although the fields after it are empty.
  const std::vector<std::string> group = {"123.01|Dose für Typ A", "12399|Deckel  "};
  EXPECT_EQ(listed(common::search::articleGroupKey("12345 Lang")), group);
  EXPECT_EQ(listed(common::search::articleGroupKey("123 Dosen")), group);
  // A main group's key still gives a list, only without rows, while the two characters "12" below
  // give no list at all.
  EXPECT_TRUE(listed(common::search::articleGroupKey("1. Installation")).empty());
  EXPECT_FALSE(common::search::LISTARTIKEL(t.prompter, context, "12").has_value());
  EXPECT_FALSE(common::SERVER_OK(context.tables.A_Server)) << "opened for the list and closed again";
}

TEST_F(ArticleGroups, AnOpenArticleTableKeepsItsRecord) {
  context.tables.A_Server = common::OPEN_SERVER(t.prompter, context, context.folders.data / "ELDANORM.DBF");
  ASSERT_TRUE(common::openOrders(t.prompter, *context.tables.A_Server, {"INGHN"}));
  // Record 2 is set on purpose: the listing has to move through this same open table and then
  // return to it.
  context.tables.A_Server->goTo(2);
  EXPECT_EQ(listed("123").size(), 2u);
  EXPECT_EQ(context.tables.A_Server->recno(), 2u);
}

}  // namespace
