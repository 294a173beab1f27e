// The supplier article master from the publisher's articles: copies per reference, the raw-material copies,
// ALTERNATE filled from the article's GTIN, no row twice, and a supplier without references; and the data
// service's form of the copy.
#include "common/catalog/index_build.h"
#include "common/demo/catalogue_tables.h"
#include "common/import/wholesaler/supplier_master.h"
#include "common/tables/table_orders.h"
#include "tests/common/import/norm_import_fixture.h"

namespace testing_support {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// Two DXL articles, their raw-material rows and five references form the stock that the copy works
// on. The derived fixture below calls this SetUp first and adds its own rows to it.
class SupplierMasterTest : public NormImportTest {
 protected:
  void SetUp() override {
    NormImportTest::SetUp();
    ASSERT_TRUE(common::demo::fillTable(t.prompter, context, "ELDANORM", [](common::demo::Appender& table) {
      // RKZ is "1" here and "0" for the second article. It decides whether the article's Z_DATEN
      // rows are copied along.
      table.add({{"GH_KZ", "DXL "}, {"EAN", "4006381333931"}, {"GHN", "234567"}, {"BZ1", "Leitung"}, {"RKZ", "1"},
                 {"KP_Z", "4012345000008"}, {"KP_NR", "234567"}, {"HIT", 2.0}, {"INFOLANG", "Langtext"}});
      table.add({{"GH_KZ", "DXL "}, {"EAN", "96385074"}, {"GHN", "345678"}, {"RKZ", "0"}, {"KP_Z", "4012345000008"}});
    }));
    ASSERT_TRUE(common::demo::fillTable(t.prompter, context, "Z_DATEN", [](common::demo::Appender& table) {
      table.add({{"GH_KZ", "DXL "}, {"KP_Z", "4012345000008"}, {"KP_NR", "234567"}, {"RA1", "01"}, {"RG1", "43"}});
      // This row belongs to the article with RKZ "0", so it is there to be passed over by the
      // copy.
      table.add({{"GH_KZ", "DXL "}, {"KP_Z", "4012345000008"}, {"KP_NR", "345678"}, {"RA1", "02"}});
    }));
    ASSERT_TRUE(common::demo::fillTable(t.prompter, context, "REFERENZ", [](common::demo::Appender& table) {
      // NUMMER is one character longer than the article number: "1234567" leads to GHN "234567".
      // Of the five rows one belongs to another supplier, one already has an ALTERNATE, and
      // "1999999" has no article.
      const auto add = [&](const char* supplier, const char* number, const char* article, const char* alternate) {
        table.add({{"GH_KZ1", "RIRE"}, {"NUMMER", number}, {"KATALOG", "01"}, {"GH_KZ", supplier}, {"SCHALTER", "3"},
                   {"ART_NUM", article}, {"ALTERNATE", alternate}});
      };
      add("ABC ", "1234567", "A-1", "");
      add("XYZ ", "1234567", "X-1", "");
      add("ABC ", "1234567", "A-2", "KEEP");
      add("ABC ", "1345678", "A-3", "");
      add("ABC ", "1999999", "A-4", "");
    }));
    ASSERT_TRUE(common::demo::buildCatalogueIndexes(t.prompter, context));
    // The supplier code is the first four characters, "ABC " with its blank, as it is stored in
    // GH_KZ.
    host.supplier = "ABC  <> VUZE-Großhandel";
  }
};

TEST_F(SupplierMasterTest, CopiesThePublisherArticleForEachReference) {
  EXPECT_TRUE(common::import::_DBSCHREIBELDANORMGH(context, host));
  ASSERT_FALSE(t.prompter.messages().empty());
  EXPECT_EQ(t.prompter.messages()[0].caption, "Hinweis");
  // The two blanks after ABC are the fourth character of the code and the separator before the
  // next word.
  EXPECT_EQ(t.prompter.messages()[0].text, "Der GH-Artikelstamm ABC  wird aus den DXL-Artikeln generiert.");
  EXPECT_EQ(host.log.back().text, "Die GH-Artikeldaten wurden generiert.");
  const Rows articles = rows("ELDANORM.DBF", {"GH_KZ", "EAN", "GHN", "KP_NR", "KP_Z", "BZ1", "RKZ", "HIT", "INFOLANG"});
  // The first two rows are the DXL articles from SetUp. Three of the four ABC references yield a
  // row, with ART_NUM in both GHN and KP_NR; A-4 finds no article and X-1 belongs to XYZ.
  EXPECT_EQ(Rows(articles.begin() + 2, articles.end()),
            (Rows{{"ABC", "4006381333931", "A-1", "A-1", "4012345000008", "Leitung", "1", "2", "Langtext"},
                  {"ABC", "4006381333931", "A-2", "A-2", "4012345000008", "Leitung", "1", "2", "Langtext"},
                  {"ABC", "96385074", "A-3", "A-3", "4012345000008", "", "0", "", ""}}));
  // A-1 and A-2 both refer to 234567, so its raw-material row is copied twice, each time under the
  // new number. A-3 gets none because of its RKZ "0".
  EXPECT_EQ(rows("Z_DATEN.DBF", {"GH_KZ", "KP_Z", "KP_NR", "RA1", "RG1"}),
            (Rows{{"DXL", "4012345000008", "234567", "01", "43"},
                  {"DXL", "4012345000008", "345678", "02", ""},
                  {"ABC", "4012345000008", "A-1", "01", "43"},
                  {"ABC", "4012345000008", "A-2", "01", "43"}}));
  // The EAN goes only into an empty ALTERNATE of this supplier: "KEEP" stays, and X-1 and A-4
  // remain blank.
  EXPECT_EQ(rows("REFERENZ.DBF", {"ART_NUM", "ALTERNATE"}),
            (Rows{{"A-1", "4006381333931"}, {"X-1", ""}, {"A-2", "KEEP"}, {"A-3", "96385074"}, {"A-4", ""}}));

  // A second run finds every row there already; the catalogue's index INREF keeps its key.
  EXPECT_TRUE(common::import::_DBSCHREIBELDANORMGH(context, host));
  // Still 2 + 3 articles and, below, 2 + 2 raw-material rows: finding everything in place counts
  // as success and adds nothing.
  EXPECT_EQ(count("ELDANORM.DBF"), 5u);
  EXPECT_EQ(count("Z_DATEN.DBF"), 4u);
  common::TableObject references = common::OPEN_SERVER(t.prompter, context, context.folders.data / "REFERENZ.DBF");
  ASSERT_TRUE(references && common::openIndex(t.prompter, *references, "INREF"));
  EXPECT_EQ(references->orderFile(1)->expression(), "GH_KZ1+NUMMER+KATALOG");
}

TEST_F(SupplierMasterTest, SupplierWithoutReferencesWritesNothing) {
  host.supplier = "QQQ  <> Unbekannt";
  // Having no reference for the supplier is a failure, unlike a repeated run that merely finds
  // nothing new.
  EXPECT_FALSE(common::import::_DBSCHREIBELDANORMGH(context, host));
  EXPECT_EQ(host.log.back().text,
            "Die Erstellung der GH-Artikeldaten wurde aufgrund eines Zuordnungsfehlers nicht durchgeführt.");
  EXPECT_EQ(count("ELDANORM.DBF"), 2u);
}

// The data service's form on the import's tables with their temporary tags.
class DataServiceSupplierMasterTest : public SupplierMasterTest {
 protected:
  void SetUp() override {
    SupplierMasterTest::SetUp();
    ASSERT_TRUE(common::demo::fillTable(t.prompter, context, "ELDANORM", [](common::demo::Appender& table) {
      // This article has neither EAN nor KP_Z, and its number of four characters is reached by the
      // reference "12345" added below.
      table.add({{"GH_KZ", "DXL "}, {"GHN", "2345"}, {"BZ1", "Kurz"}, {"RKZ", "0"}});
      // The supplier's own article carries the publisher's number 345678, which keeps the copy
      // from making A-3.
      table.add({{"GH_KZ", "ABC "}, {"GHN", "345678"}, {"BZ1", "Eigen"}, {"RKZ", "1"}, {"KP_Z", "4012345000008"}});
    }));
    ASSERT_TRUE(common::demo::fillTable(t.prompter, context, "REFERENZ", [](common::demo::Appender& table) {
      table.add({{"NUMMER", "12345"}, {"GH_KZ", "ABC "}, {"ART_NUM", "A-5"}});
    }));
    // The key puts a supplier's references in the order of NUMMER, so "12345" comes before
    // "1234567" although its row was added last. That is why A-5 is the first new article in the
    // test below.
    open(context.tables.C_Server, "REFERENZ.DBF", "INT_REF", "GH_KZ+NUMMER");
    open(context.tables.A_Server, "ELDANORM.DBF", "INT_GHNR", "GH_KZ+GHN");
    open(context.tables.Z_Server, "Z_DATEN.DBF", "INT_Z", "GH_KZ+KP_Z+KP_NR");
  }
  // Builds the index on the open table and then opens it there; tag serves both as the file name
  // in the data folder and as the name to open. The function returns void because ASSERT_TRUE
  // requires it.
  void open(common::TableObject& table, const std::string& file, const std::string& tag, const std::string& key) {
    table = common::OPEN_SERVER(t.prompter, context, context.folders.data / file, false);
    ASSERT_TRUE(table);
    ASSERT_TRUE(common::catalog::INDEX(t.prompter, context, *table, context.folders.data / tag, key, false));
    ASSERT_TRUE(common::openIndex(t.prompter, *table, tag, true));
  }
  bool copy() {
    return common::import::copyPublisherArticles("ABC ", *context.tables.C_Server, *context.tables.A_Server,
                                                 *context.tables.Z_Server, [this] { ++appended; });
  }
  // Closes the three tables of the context and empties their handles, so that the test afterwards
  // reads what is in the files.
  void close() {
    for (common::TableObject* table : {&context.tables.C_Server, &context.tables.A_Server, &context.tables.Z_Server}) {
      ASSERT_TRUE((*table)->close());
      table->reset();
    }
  }
  int appended = 0;
};

TEST_F(DataServiceSupplierMasterTest, CopiesWhatTheSupplierLacksUnderThePublisherNumber) {
  EXPECT_TRUE(copy());
  close();
  // Three articles and three raw-material rows are added, so the callback does not run once for
  // each row written.
  EXPECT_EQ(appended, 3);
  // This form shows no box, whereas _DBSCHREIBELDANORMGH announces its work with a "Hinweis".
  EXPECT_TRUE(t.prompter.messages().empty());
  const Rows articles = rows("ELDANORM.DBF", {"GH_KZ", "GHN", "KP_NR", "BZ1", "RKZ"});
  EXPECT_EQ(Rows(articles.begin() + 4, articles.end()),
            (Rows{{"ABC", "A-5", "A-5", "Kurz", "0"},  // NUMMER of 5 characters: publisher number "2345"
                  {"ABC", "A-1", "A-1", "Leitung", "1"},
                  {"ABC", "A-2", "A-2", "Leitung", "1"}}));  // the supplier has 345678 already
  EXPECT_EQ(rows("Z_DATEN.DBF", {"GH_KZ", "KP_Z", "KP_NR", "RA1", "RG1"}),
            (Rows{{"DXL", "4012345000008", "234567", "01", "43"},
                  {"DXL", "4012345000008", "345678", "02", ""},
                  {"ABC", "4012345000008", "A-1", "01", "43"},
                  {"ABC", "4012345000008", "A-2", "01", "43"},
                  {"ABC", "4012345000008", "A-3", "02", ""}}));  // by the supplier's own RKZ "1"
  // A-1 has an article with an EAN, yet its ALTERNATE stays empty: this form leaves the references
  // as they are.
  EXPECT_EQ(rows("REFERENZ.DBF", {"ART_NUM", "ALTERNATE"})[0], (std::vector<std::string>{"A-1", ""}));
}

}  // namespace
}  // namespace testing_support
