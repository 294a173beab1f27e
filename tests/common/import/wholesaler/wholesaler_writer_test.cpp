// The linked article writer: the article and raw-material records, the link to the base reference, and a
// retry after a failed write that stores only what is missing.
#include "common/catalog/index_build.h"
#include "common/import/wholesaler/wholesaler_article.h"
#include "common/tables/table_objects.h"
#include "common/tables/table_orders.h"
#include "tests/common/catalog/table_builder.h"
#include "tests/common/import/wholesaler/wholesaler_fixture.h"

namespace testing_support {
namespace {

namespace af = common::import::article_field;
namespace rf = common::import::raw_field;
using common::import::PendingArticle;
using common::import::SCHREIBNEUENACZSATZ;

// Keeps the three tables of a write open as members, so one test can write several articles in a
// row. A test calls open() before write(), and close() before it reads the rows back.
class WholesalerWriterTest : public WholesalerImportTest {
 protected:
  // With rawReadOnly, Z_DATEN.DBF opens read-only, which makes the raw-material write fail while
  // the article table stays writable. The return type must stay void for the ASSERT_ macros.
  void open(bool rawReadOnly = false) {
    const std::filesystem::path& data = context.folders.data;
    articleTable = common::OPEN_SERVER(t.prompter, context, data / "ELDANORM.DBF", false);
    raw = common::OPEN_SERVER(t.prompter, context, data / "Z_DATEN.DBF", false, rawReadOnly);
    references = common::OPEN_SERVER(t.prompter, context, data / "REFERENZ.DBF", false);
    ASSERT_TRUE(articleTable && raw && references);
    ASSERT_TRUE(common::openIndex(t.prompter, *articleTable, "INEAN", true));
    ASSERT_TRUE(common::openIndex(t.prompter, *raw, "INROH", true));
    // Both indexes are built from REFERENZ.DBF as it stands now, so a test that replaces the table
    // must do so before open().
    for (const auto& [tag, key] : {std::pair{"INART", "GH_KZ + ART_NUM"}, {"INALTER", "GH_KZ + ALTERNATE"}}) {
      ASSERT_TRUE(common::catalog::INDEX(t.prompter, context, *references, data / tag, key, false));
      ASSERT_TRUE(common::openIndex(t.prompter, *references, tag));
    }
  }
  void close() {
    articleTable.reset();
    raw.reset();
    references.reset();
  }
  // The raw-material part is filled whatever rawFlag says, so the rows in Z_DATEN.DBF show the
  // effect of the flag alone.
  PendingArticle article(const std::string& gtin, const std::string& number, const std::string& rawFlag) {
    PendingArticle a;
    a.start(41, 35);
    a.article(af::kGhKz) = "GH01";
    a.article(af::kEan) = gtin;
    a.article(af::kGhn) = number;
    a.article(af::kKpZ) = "GH01";
    a.article(af::kKpNr) = number;
    a.article(af::kRkz) = rawFlag;
    a.article(af::kHit) = "1";
    a.raw(rf::kGhKz) = "GH01";
    a.raw(rf::kKpZ) = "GH01";
    a.raw(rf::kKpNr) = number;
    a.raw(rf::slot(1, rf::kKind)) = "01";
    return a;
  }
  bool write(PendingArticle& a) { return SCHREIBNEUENACZSATZ(a, *articleTable, *raw, *references, options); }

  common::TableObject articleTable, raw, references;
  // "DXL " is padded to the four characters of GH_KZ, as in the base reference row of the last
  // test.
  common::import::LinkOptions options{"DXL ", false, "    "};
};

// The third article repeats supplier, GTIN and number of the first and has to be written after it:
// it is stored as an article of its own, but its METAREFNR stays empty. Only flag "1" yields a
// raw-material row.
TEST_F(WholesalerWriterTest, WritesRawMaterialOnlyWithItsFlagAndLinksOnce) {
  open();
  PendingArticle first = article("4006381333931", "4711", "1");
  PendingArticle noRaw = article("4012345000099", "4712", "0");  // no reference either
  PendingArticle again = article("4006381333931", "4711", "");
  EXPECT_TRUE(write(first));
  EXPECT_TRUE(write(noRaw));
  EXPECT_TRUE(write(again));
  close();
  EXPECT_EQ(articles({"GHN", "METAREFNR", "HIT"}), (Rows{{"4711", "1000001", "1"}, {"4712", "", "1"}, {"4711", "", "1"}}));
  EXPECT_EQ(rows("Z_DATEN.DBF", {"KP_NR", "RA1"}), (Rows{{"4711", "01"}}));
  EXPECT_EQ(count("REFERENZ.DBF"), 6u);
}

TEST_F(WholesalerWriterTest, RetryAfterAFailedRawMaterialWriteStoresTheArticleOnce) {
  open(true);
  PendingArticle a = article("4006381333931", "4711", "1");
  EXPECT_FALSE(write(a));
  // The same object is passed again; one article row after both failures shows that the retry
  // appended no second one.
  EXPECT_FALSE(write(a));
  close();
  EXPECT_EQ(articles({"GHN"}).size(), 1u);
  // Z_DATEN.DBF is writable from here on, so the third call with the same object can finish.
  open();
  EXPECT_TRUE(write(a));
  close();
  EXPECT_EQ(articles({"GHN", "METAREFNR"}), (Rows{{"4711", "1000001"}}));
  EXPECT_EQ(rows("Z_DATEN.DBF", {"KP_NR"}), (Rows{{"4711"}}));
}

TEST_F(WholesalerWriterTest, ALinkWhoseCopyCannotBeWrittenIsDeletedAndFails) {
  // A reference table without SCHALTER: the link's copy fails after its append.
  std::filesystem::remove(context.folders.data / "REFERENZ.DBF");
  catalog_test::writeTable(context.folders.data / "REFERENZ.DBF",
                           {{"NUMMER", 'C', 14, 0}, {"GH_KZ", 'C', 4, 0}, {"ART_NUM", 'C', 15, 0},
                            {"ALTERNATE", 'C', 14, 0}, {"HIT", 'N', 5, 0}},
                           {{{{"NUMMER", "1000001"}, {"GH_KZ", "DXL "}, {"ART_NUM", "4006381333931"}}}});
  open();
  PendingArticle a = article("4006381333931", "4711", "");
  EXPECT_FALSE(write(a));
  close();
  // The leading "*" marks a deleted row. The copy had already taken number 1000001 and supplier
  // GH01, and the base row is left as it was.
  EXPECT_EQ(rows("REFERENZ.DBF", {"NUMMER", "GH_KZ"}), (Rows{{"1000001", "DXL"}, {"*", "1000001", "GH01"}}));
  EXPECT_EQ(articles({"GHN", "METAREFNR"}), (Rows{{"4711", ""}}));
}

}  // namespace
}  // namespace testing_support
