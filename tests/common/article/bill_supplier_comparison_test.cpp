/*
 * Checks a comparison that sets the articles of a bill beside the offers of chosen suppliers. A
 * bill row names an article by record number; the reference table links that article, by its
 * number or else its GTIN, to the articles of other suppliers, whose prices are then set against
 * the bill's. A result line has one offer place per chosen supplier, in the order they were asked
 * for, and a place without a link stays empty. The tables are shared through the context, so the
 * comparison has to put their orders and record pointers back.
 */
#include "common/article/bill_supplier_comparison.h"

#include <gtest/gtest.h>

#include "common/catalog/structures.h"
#include "common/demo/catalogue_tables.h"
#include "common/tables/table_objects.h"
#include "common/tables/table_orders.h"
#include "tests/support/article_tables.h"
#include "tests/support/position_tables.h"
#include "tests/support/test_context.h"

namespace {

using common::MessageKind;

// The article is a record number in ELDANORM.DBF; 0 marks a row without an article, such as
// labour.
struct BillRow {
  std::uint32_t article;  // EL_RECNO
  const char* text;
  double unitPrice;       // EL_PREIS_M
};

// The article fixture with the tables opened as the position window has them, R1 (DXL 100001) also at AB1
// A10001 and GH01 G100, R2 (the GTIN of DXL 100002) also at AB1 A10001, and an evaluated bill.
class BillSupplierComparison : public ::testing::Test {
 protected:
  BillSupplierComparison() {
    testing_support::makeFolders(context, t.dir.path());
    testing_support::buildArticleTables(context);
    // The links are added before the indexes are built and the tables opened, so the INREF order
    // covers them.
    EXPECT_TRUE(common::demo::fillTable(t.prompter, context, "REFERENZ", [](common::demo::Appender& r) {
      r.add({{"NUMMER", "R1"}, {"GH_KZ", "AB1"}, {"SCHALTER", "3"}, {"ART_NUM", "A10001"}});
      r.add({{"NUMMER", "R1"}, {"GH_KZ", "GH01"}, {"SCHALTER", "3"}, {"ART_NUM", "G100"}});
      r.add({{"NUMMER", "R2"}, {"GH_KZ", "AB1"}, {"SCHALTER", "3"}, {"ART_NUM", "A10001"}});
    }));
    EXPECT_TRUE(common::demo::buildCatalogueIndexes(t.prompter, context));
    context.settings.RohBezug = false;
    // A fixed quotation is needed because the price of an article with copper depends on it.
    context.settings.rawMaterials.quotations[0].quotation = 650;
    openArticleTables();
  }
  ~BillSupplierComparison() override { common::DATABASECLOSE(context.tables); }

  void openArticleTables() {
    const auto open = [&](const char* file, std::initializer_list<std::string_view> tags) {
      auto table = common::OPEN_SERVER(t.prompter, context, context.folders.data / file);
      // EXPECT is used because the fatal ASSERT macros cannot stand in a function that returns a
      // value. A failure is therefore noted with the file name and the set-up goes on.
      EXPECT_TRUE(common::SERVER_OK(table) && common::openOrders(t.prompter, *table, tags)) << file;
      return table;
    };
    common::GlobalTables& g = context.tables;
    g.A_Server = open("ELDANORM.DBF", {"INEAN", "INGHN", "INHSN"});
    g.Z_Server = open("Z_DATEN.DBF", {"INROH"});
    g.C_Server = open("REFERENZ.DBF", {"INREF"});
  }

  void bill(std::initializer_list<BillRow> rows) {
    auto table = testing_support::createAndOpen(context.folders.temp / "P_TEMP.DBF", common::catalog::pTempStructure(2));
    for (const BillRow& row : rows) {
      EXPECT_TRUE(table->appendBlank());
      EXPECT_TRUE(table->putNumber("EL_RECNO", row.article));
      EXPECT_TRUE(table->putString("EL_BEZ", row.text));
      EXPECT_TRUE(table->putNumber("EL_PREIS_M", row.unitPrice));
    }
    EXPECT_TRUE(table->commit());
    // In a bill of three rows the pointer now stands in the middle, so a comparison that walks the
    // rows and does not return would be noticed.
    EXPECT_TRUE(table->goTo(2));
    // Ownership passes to the context, and the destructor closes the bill with the other tables.
    context.tables.P_Server = std::move(table);
  }

  testing_support::TestContext t;
  common::Context& context = t.context;
};

TEST_F(BillSupplierComparison, EveryBillArticleBesideTheChosenSuppliersAndTheTablesStayWhereTheyWere) {
  bill({{1, "Mantelleitung", 20}, {0, "Lohn", 0}, {2, "Abzweigdose", 2.5}});
  common::GlobalTables& g = context.tables;
  // Order and record are set to known values that a search would disturb; the end of the test
  // expects both again.
  ASSERT_TRUE(g.A_Server->setOrder("INGHN"));
  ASSERT_TRUE(g.A_Server->goTo(3));

  const auto lines = common::article::billSupplierComparison(context, {"GH01", "AB1"});
  ASSERT_TRUE(lines);
  ASSERT_EQ(lines->size(), 2u) << "the line without an article is left out";
  const auto& cable = (*lines)[0];
  EXPECT_EQ(cable.recno, 1u);
  EXPECT_EQ(cable.number, "DXL 100001");
  EXPECT_EQ(cable.text, "Mantelleitung");
  ASSERT_EQ(cable.offers.size(), 2u);
  // Both offers are tested before they are dereferenced below. Place 0 belongs to GH01 and place 1
  // to AB1, as in the call.
  ASSERT_TRUE(cable.offers[0] && cable.offers[1]);
  EXPECT_EQ(cable.offers[0]->number, "G100");
  EXPECT_GT(cable.offers[0]->unitPrice, 13) << "G100's copper surcharge is reckoned in";
  EXPECT_EQ(cable.offers[1]->number, "A10001");
  EXPECT_DOUBLE_EQ(cable.offers[1]->unitPrice, 1);
  // The bill price is 20 and the offer 1, so the difference is 19. Measured against the offer that
  // is 1900 %, measured against the bill price 95 %.
  EXPECT_EQ(cable.offers[1]->difference, "19,00 €");
  EXPECT_EQ(cable.offers[1]->below, "1900,00 %");
  EXPECT_EQ(cable.offers[1]->above, "95,00 %");
  // 100002 has no reference by its number; its GTIN has one, at AB1 only.
  const auto& box = (*lines)[1];
  EXPECT_EQ(box.recno, 2u);
  EXPECT_FALSE(box.offers[0]);
  ASSERT_TRUE(box.offers[1]);
  EXPECT_EQ(box.offers[1]->difference, "1,50 €");

  const auto orderOf = [](const dbf::Table& table) { return table.orderFile(table.order())->tagName(); };
  EXPECT_EQ(orderOf(*g.A_Server), "INGHN");
  EXPECT_EQ(g.A_Server->recno(), 3u);
  EXPECT_EQ(orderOf(*g.C_Server), "INREF");
  EXPECT_EQ(g.P_Server->recno(), 2u);
  EXPECT_TRUE(t.prompter.messages().empty());
}

// Two kinds of emptiness are kept apart: without chosen suppliers the list of offers has no
// places, while a chosen supplier without a link has a place that holds nothing.
TEST_F(BillSupplierComparison, NoSupplierChosenOrNoneLinkedLeavesTheOffersEmpty) {
  bill({{3, "Schalter", 5}});
  auto lines = common::article::billSupplierComparison(context, {});
  ASSERT_TRUE(lines);
  ASSERT_EQ(lines->size(), 1u);
  EXPECT_TRUE((*lines)[0].offers.empty());
  lines = common::article::billSupplierComparison(context, {"AB1"});
  ASSERT_TRUE(lines);
  ASSERT_EQ((*lines)[0].offers.size(), 1u);
  EXPECT_FALSE((*lines)[0].offers[0]) << "R3 links no AB1 article";
}

TEST_F(BillSupplierComparison, AnEmptyReferenceTableIsTold) {
  bill({{1, "Mantelleitung", 20}});
  // The fixture's own handle is given up first, so that the table can be opened again for
  // emptying.
  context.tables.C_Server.reset();
  auto references = common::OPEN_SERVER(t.prompter, context, context.folders.data / "REFERENZ.DBF", false);
  ASSERT_TRUE(common::SERVER_OK(references) && references->zap());
  // The handle used for emptying is released before the tables are opened anew for the comparison.
  references.reset();
  openArticleTables();
  // An empty reference table gives no result at all, unlike a single article without a link, and
  // the user is told once.
  EXPECT_FALSE(common::article::billSupplierComparison(context, {"AB1"}));
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(t.prompter.messages()[0].kind, MessageKind::Information);
  EXPECT_EQ(t.prompter.messages()[0].caption, "Daten");
}

}  // namespace
