/*
 * Checks which articles are listed for a raw material and how the list is sorted. The fixture
 * fills the article table ELDANORM and the raw-material table Z_DATEN, builds their indexes and
 * opens both. The search walks the articles of the first supplier, looks up each one's
 * raw-material record and keeps those whose first slot holds the wanted kind. The sorting works on
 * the finished rows alone and needs no tables.
 */
#include "common/article/raw_material_articles.h"

#include <gtest/gtest.h>

#include "common/catalog/structures.h"
#include "common/demo/catalogue_tables.h"
#include "common/tables/table_objects.h"
#include "common/tables/table_orders.h"
#include "tests/support/position_tables.h"
#include "tests/support/test_context.h"

namespace {

using common::article::RawMaterialArticleRow;
using common::demo::Appender;

class RawMaterialArticles : public ::testing::Test {
 protected:
  // The set-up is done here and not in a constructor because the ASSERT macros return from the
  // function they stand in, which a constructor does not allow.
  void SetUp() override {
    testing_support::makeFolders(context, t.dir.path());
    ASSERT_TRUE(common::demo::createCatalogueTables(t.prompter, context));
    ASSERT_TRUE(common::demo::fillTable(t.prompter, context, "ELDANORM", [](Appender& a) {
      // Derives the other numbers from the article number, so a result shows which field it came
      // from: article 1 has the EAN 401 and the HSN H1. KP_Z and KP_NR are the same in the
      // raw-material record and link the two tables.
      const auto article = [&a](const char* supplier, const char* number, const char* rkz, const char* peh) {
        a.add({{"GH_KZ", supplier}, {"GHN", number}, {"EAN", std::string("40") + number}, {"HSN", std::string("H") + number},
               {"BZ1", std::string("Kabel ") + number}, {"BZ2", "grau"}, {"TYP", "NYM J 3x1,5"}, {"VMG", "50"},
               {"PEH", peh}, {"RKZ", rkz}, {"KP_Z", "HERST"}, {"KP_NR", number}});
      };
      article("DXL", "1", "1", "3");   // copper in slot 1
      article("DXL", "2", "0", "3");   // RKZ "0"
      article("DXL", "3", "1", "1");   // no raw-material record
      article("DXL", "4", "1", "3");   // copper only in slot 2
      article("DXL", "5", "1", "2");   // copper in slot 1
      article("GH01", "6", "1", "3");  // another supplier: the walk ends
      article("DXL", "7", "1", "3");   // after another supplier: not reached
    }));
    ASSERT_TRUE(common::demo::fillTable(t.prompter, context, "Z_DATEN", [](Appender& z) {
      const auto raw = [&z](const char* supplier, const char* number, const char* ra1, const char* rg1, const char* rb1,
                            const char* ra2) {
        z.add({{"GH_KZ", supplier}, {"KP_Z", "HERST"}, {"KP_NR", number}, {"RA1", ra1}, {"RG1", rg1}, {"RB1", rb1},
               {"RA2", ra2}});
      };
      raw("DXL", "1", "01", "0110", "90", "");
      raw("DXL", "2", "01", "96", "150", "");
      raw("DXL", "4", "02", "30", "230", "01");
      raw("DXL", "5", "01", "96", "110", "");
      raw("GH01", "6", "01", "96", "150", "");
      raw("DXL", "7", "01", "96", "150", "");
    }));
    // The indexes are built after both tables are filled, so that they cover all records, and
    // before INROH is opened below.
    ASSERT_TRUE(common::demo::buildCatalogueIndexes(t.prompter, context));
    articles = common::OPEN_SERVER(t.prompter, context, context.folders.data / "ELDANORM.DBF");
    rawData = common::OPEN_SERVER(t.prompter, context, context.folders.data / "Z_DATEN.DBF");
    EXPECT_TRUE(common::openIndex(t.prompter, *rawData, "INROH", true));
  }

  testing_support::TestContext t;
  common::Context& context = t.context;
  // Declared after the test context, so these tables are closed before the context and its
  // temporary folder go away.
  common::TableObject articles, rawData;
};

// Only articles 1 and 5 pass: 2 has RKZ 0, 3 has no raw-material record and 4 has copper in the
// second slot. The values are prepared for display: the type loses its blanks, the weight 0110 its
// leading zero, and PEH 3 and 2 become the price units 100 and 10.
TEST_F(RawMaterialArticles, FirstSuppliersArticlesWithTheKindInSlotOne) {
  auto rows = common::article::rawMaterialArticles(*articles, *rawData, "1");
  ASSERT_EQ(rows.size(), 2u);
  const RawMaterialArticleRow& first = rows[0];
  EXPECT_EQ(first.description, "Kabel 1 grau NYMJ3x1,5");
  EXPECT_EQ(first.weight, "110");
  EXPECT_EQ(first.priceUnit, "100");
  EXPECT_EQ(first.basis, "90");
  EXPECT_EQ(first.wholesalerNumber, "1");
  EXPECT_EQ(first.gtin, "401");
  EXPECT_EQ(first.manufacturerNumber, "H1");
  EXPECT_EQ(first.packingQuantity, "50");
  EXPECT_EQ(rows[1].wholesalerNumber, "5");
  EXPECT_EQ(rows[1].priceUnit, "10");

  // By size 96 comes before 110, as text it would be the other way round. The bases 90 and 110
  // show the opposite rule: as text "110" comes first.
  common::article::sortRawMaterialArticles(rows, "CU");
  EXPECT_EQ(rows[0].weight, "96") << "weights sort by size";
  common::article::sortRawMaterialArticles(rows, "BAS");
  EXPECT_EQ(rows[0].basis, "110") << "bases sort as text";
  common::article::sortRawMaterialArticles(rows, "BAS");
  EXPECT_EQ(rows[0].basis, "110") << "every click ascending";
  common::article::sortRawMaterialArticles(rows, "VPM");
  EXPECT_EQ(rows[0].basis, "110") << "no sort";

  const auto aluminium = common::article::rawMaterialArticles(*articles, *rawData, "2");
  ASSERT_EQ(aluminium.size(), 1u);
  EXPECT_EQ(aluminium[0].wholesalerNumber, "4") << "aluminium in slot 1, copper in slot 2";
  EXPECT_TRUE(common::article::rawMaterialArticles(*articles, *rawData, "").empty());
}

// Öse comes after Zange, so the umlaut is ordered by its character code and not next to O as in a
// dictionary. A text that is the beginning of another comes before it.
TEST(RawMaterialArticleSort, WindowsOrderAndPrefixesFirst) {
  std::vector<RawMaterialArticleRow> rows(4);
  rows[0].description = "Öse";
  rows[1].description = "Zange";
  rows[2].description = "Kabel lang";
  rows[3].description = "Kabel";
  common::article::sortRawMaterialArticles(rows, "BEZ");
  EXPECT_EQ(rows[0].description, "Kabel");
  EXPECT_EQ(rows[1].description, "Kabel lang");
  EXPECT_EQ(rows[2].description, "Zange");
  EXPECT_EQ(rows[3].description, "Öse");
}

}  // namespace
