/*
 * Checks the lookups made around an article: opening its tables, seeking by the start of a key,
 * telling where the record stands in the order, and reaching construction time and raw material
 * through linked tables. The fixture writes the table files into a test folder but opens nothing,
 * so a test can damage files before it calls open(). The opened tables live in the context's
 * global tables, which the lookups read. open() has to succeed before articles() is used, because
 * that dereferences the article table.
 */
#include "common/article/article_lookup.h"

#include <gtest/gtest.h>

#include "common/article/article_record.h"
#include "common/tables/table_objects.h"
#include "common/tables/table_orders.h"
#include "platform/file_lookup.h"
#include "tests/support/article_tables.h"
#include "tests/support/position_tables.h"
#include "tests/support/test_context.h"

namespace {

namespace fs = std::filesystem;
using common::article::BrowsePosition;

class ArticleLookup : public ::testing::Test {
 protected:
  ArticleLookup() {
    testing_support::makeFolders(context, t.dir.path());
    testing_support::buildArticleTables(context);
  }
  // The destructor body runs before the members are destroyed, so the tables are closed while the
  // context and its folder still exist.
  ~ArticleLookup() override { common::DATABASECLOSE(context.tables); }

  bool open() { return common::article::openArticleTables(t.prompter, context); }
  dbf::Table& articles() { return *context.tables.A_Server; }

  testing_support::TestContext t;
  // This refers into t, so t has to be declared before it.
  common::Context& context = t.context;
};

TEST_F(ArticleLookup, OpensTheTablesAndBuildsTheMissingReferenceIndex) {
  ASSERT_TRUE(open());
  EXPECT_TRUE(t.prompter.messages().empty());
  common::GlobalTables& tables = context.tables;
  for (const common::TableObject* table : {&tables.A_Server, &tables.Z_Server, &tables.C_Server, &tables.E_Server}) {
    EXPECT_TRUE(common::SERVER_OK(*table));
  }
  EXPECT_TRUE(platform::fileExists(common::indexFilePath(*tables.C_Server, "INREFNUM")));
  // The active order is reached in two steps: order() tells which one is set, and orderFile()
  // gives the file whose tag name is compared.
  EXPECT_EQ(tables.C_Server->orderFile(tables.C_Server->order())->tagName(), "INREF");
  EXPECT_EQ(tables.A_Server->orderCount(), 3u);
  EXPECT_EQ(tables.Z_Server->orderFile(tables.Z_Server->order())->tagName(), "INROH");
}

// Two refusals follow each other: first an article table without records, then a missing
// BAUZEIT.DBF. Each gives one message and leaves no usable article table behind.
TEST_F(ArticleLookup, EmptyOrMissingTablesRefuseTheSetUp) {
  // The memo file goes together with its table, so that the empty table created next starts
  // without leftovers.
  for (const char* file : {"ELDANORM.DBF", "ELDANORM.FPT"}) fs::remove(context.folders.data / file);
  {
    // The block ends the life of this handle, so the new file is no longer held from here when
    // open() reaches it.
    auto table = testing_support::createAndOpen(context.folders.data / "ELDANORM.DBF",
                                                common::catalog::DBSTRUC_ELDANORM());
  }
  EXPECT_FALSE(open());
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(t.prompter.messages()[0].caption, "Daten");
  EXPECT_EQ(t.prompter.messages()[0].text,
            "Artikelstammdaten wurden noch nicht eingelesen !\r\nDas Material der Stückliste kann nicht angezeigt "
            "werden.");
  EXPECT_FALSE(common::SERVER_OK(context.tables.A_Server));

  testing_support::buildArticleTables(context);
  fs::remove(context.folders.data / "BAUZEIT.DBF");
  // Without this the message of the first refusal would be counted again below.
  t.prompter.clear();
  EXPECT_FALSE(open());
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_NE(t.prompter.messages()[0].text.find("konnte nicht gefunden werden"), std::string::npos);
  EXPECT_EQ(context.tables.A_Server, nullptr) << "every global table closed";
  EXPECT_EQ(context.tables.C_Server, nullptr);
}

// INGHN sorts by supplier and then by article number, so AB1 stands first and GH01 last among the
// fixture's records. The keys sought may be shorter than the stored ones.
TEST_F(ArticleLookup, SeeksByPrefixAndTellsTheBrowsingPosition) {
  ASSERT_TRUE(open());
  ASSERT_TRUE(articles().setOrder("INGHN"));
  EXPECT_EQ(common::article::seekArticle(&articles(), "AB1"), 4u) << "the first supplier in the order";
  EXPECT_EQ(common::article::browsePosition(articles()), BrowsePosition::Start);
  // The nine characters fit both "DXL 100001" and "DXL 100002"; the seek stops at the first of
  // them, record 1.
  EXPECT_EQ(common::article::seekArticle(&articles(), "DXL 10000"), 1u) << "the first of the prefix";
  EXPECT_EQ(common::article::browsePosition(articles()), BrowsePosition::Between);
  EXPECT_EQ(common::article::seekArticle(&articles(), "DXL 100002"), 2u);
  EXPECT_EQ(common::article::browsePosition(articles()), BrowsePosition::Between);
  // Finding out whether a neighbour exists can move the record pointer, so the caller relies on it
  // being restored.
  EXPECT_EQ(articles().recno(), 2u) << "the pointer is put back";
  EXPECT_EQ(common::article::seekArticle(&articles(), "GH01"), 5u);
  EXPECT_EQ(common::article::browsePosition(articles()), BrowsePosition::End);
  EXPECT_FALSE(common::article::seekArticle(&articles(), "DXL 999999"));
  // A failed seek does not stay on the former record: the table is left at its end, and a caller
  // has to move before reading fields.
  EXPECT_TRUE(articles().eof());
  EXPECT_FALSE(common::article::seekArticle(&articles(), "GH09"));
}

// A single record is both first and last in the table; Start takes precedence over End.
TEST_F(ArticleLookup, OneRecordIsAtTheStart) {
  auto table = testing_support::createAndOpen(context.folders.data / "ONE.DBF", common::catalog::DBSTRUC_ELDANORM());
  ASSERT_TRUE(table->appendBlank());
  ASSERT_TRUE(table->goTop());
  EXPECT_EQ(common::article::browsePosition(*table), BrowsePosition::Start);
}

// The number is tried first and the GTIN second. The result keeps two cases apart: "0,00" for a
// reference that has no construction time, and "--" where no reference is found.
TEST_F(ArticleLookup, ConstructionTimeThroughTheReference) {
  ASSERT_TRUE(open());
  common::GlobalTables& tables = context.tables;
  const struct {
    std::string number, gtin, shown;
  } cases[] = {
      {"100001", "", "12,500"},                    // by the wholesaler number
      {"  999 ", "4006381333948", "3,000"},        // by the GTIN when the number has none
      {"2000010", "", "0,00"},                      // a reference without construction time
      {"999", "4000000000000", "--"},              // no reference
      {"", "", "--"},                              // blank numbers find nothing
  };
  for (const auto& c : cases) {
    EXPECT_EQ(common::article::constructionTime(tables, c.number, c.gtin), c.shown) << c.number << " " << c.gtin;
    // Whichever search succeeded or failed, INREF must be the active order again, since the next
    // lookup and other users of the table start from it.
    EXPECT_EQ(tables.C_Server->orderFile(tables.C_Server->order())->tagName(), "INREF");
  }
  common::DATABASECLOSE(tables);
  // Closing leaves the table pointers null; the lookup answers this like an unknown number instead
  // of failing.
  EXPECT_EQ(common::article::constructionTime(tables, "100001", ""), "--") << "no reference table";
}

// Article 1 has a raw-material record and article 2 has none. A null table gives the same empty
// result as an article without a record, so callers need one check for both.
TEST_F(ArticleLookup, RawMaterialRecordOfTheArticle) {
  ASSERT_TRUE(open());
  ASSERT_TRUE(articles().goTo(1));
  const auto raw = common::article::findRawMaterial(context.tables.Z_Server.get(),
                                                    common::article::readArticleRecord(articles()));
  ASSERT_TRUE(raw);
  EXPECT_EQ(raw->recno, 1u);
  EXPECT_EQ(raw->slotData[0].kind, "01");
  // Slot values come back at full field width: the weight keeps its trailing blanks, and an unused
  // slot's kind is two blanks, not an empty string. Code that tests for emptiness has to trim
  // first.
  EXPECT_EQ(raw->slotData[0].weight, "1200   ");
  EXPECT_EQ(raw->slotData[1].kind, "  ");
  ASSERT_TRUE(articles().goTo(2));
  EXPECT_FALSE(common::article::findRawMaterial(context.tables.Z_Server.get(),
                                                common::article::readArticleRecord(articles())));
  EXPECT_FALSE(common::article::findRawMaterial(nullptr, common::article::readArticleRecord(articles())));
}

}  // namespace
