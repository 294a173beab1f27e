// The raw-material summary: book and bill shares per kind and the material with and without them.
#include "common/calc/raw_material_summary.h"

#include <gtest/gtest.h>

#include "tests/support/position_tables.h"
#include "tests/support/test_context.h"

namespace {

using common::calc::BillRawRow;
using common::calc::RawMaterialInput;
using Cells = std::map<std::string, std::string>;

// Basis and quotation differ for every kind, so a mix-up of the two shows in the shares. The bases
// are texts, the quotations numbers.
common::RawMaterials lists() {
  common::RawMaterials raw;
  raw.basis = {{{"CU", "150"}, {"AL", "230"}, {"AG", "500"}, {"PB", "90"}}};
  raw.quotations = {{{"CU", 700}, {"AL", 260}, {"AG", 800}, {"PB", 100}}};
  return raw;
}

// The cell names hold a column and a row: TXT10 and TXT11 are the kinds of the first two rows,
// TXT84 and TXT94 the sums of their columns. TXT100 to TXT103 hold the material with and without
// the shares, first for the book, then for the bill.
Cells cells(const RawMaterialInput& input, bool rule = false) {
  return common::calc::rawMaterialCells(input, lists(), {.procurementRule = rule, .decimals = 2});
}

// The marker keeps a cell that was not written apart from one that holds an empty text.
std::string at(const Cells& c, const std::string& name) {
  const auto it = c.find(name);
  return it == c.end() ? "<leer>" : it->second;
}

TEST(RawMaterialSummary, BookShareWithAndWithoutTheOnePercentRule) {
  RawMaterialInput input;
  // A book slot holds kind, weight and correction as field texts; the trailing blank of the kind
  // must not reach the cell.
  input.book[0] = {"CU ", "1000", "0"};
  input.bookMaterial = 80;
  // The share is 150 × 1000 / 1000 / 100 = 1,500, and the rule raises it by 1 % to 1,515. The rest
  // is 80 − 1,515 = 78,485, rounded up to 78,49.
  for (const auto& [rule, share, rest] : {std::tuple{true, "1,515", "78,49"}, std::tuple{false, "1,500", "78,50"}}) {
    const Cells c = cells(input, rule);
    EXPECT_EQ(at(c, "TXT10"), "CU");
    EXPECT_EQ(at(c, "TXT20"), "1000,00");
    EXPECT_EQ(at(c, "TXT30"), "150");
    EXPECT_EQ(at(c, "TXT40"), "0,000");
    EXPECT_EQ(at(c, "TXT90"), share);
    EXPECT_EQ(at(c, "TXT94"), share);
    EXPECT_EQ(at(c, "TXT100"), "80,00");
    EXPECT_EQ(at(c, "TXT101"), rest);
    EXPECT_EQ(at(c, "TXT84"), "<leer>") << "no bill";
    EXPECT_EQ(at(c, "TXT50"), "<leer>");
  }
}

TEST(RawMaterialSummary, BillSideAndAKindOnlyTheBillHolds) {
  RawMaterialInput input;
  input.book[0] = {"CU", "1000", "0"};
  // Copper in slots 1 and 3: the later slot's weight and correction are kept.
  input.book[2] = {"CU", "2000", "1000"};
  input.bookMaterial = 50;
  // Slot weights count per unit: 500 × 2 makes 1000,00 of copper, and 100 × 2 makes 200,00 of
  // aluminium.
  BillRawRow row{.quantity = 2, .price = 30};
  row.rawSlots[0] = {"CU", 500, 150};
  row.rawSlots[1] = {"AL", 100, 230};
  BillRawRow tiny{.quantity = 0.001, .price = 1.5};
  // 0,004 g round to 0,00, while its basis amount still counts.
  tiny.rawSlots[0] = {"CU", 4, 150};
  // The third row has no raw slot, yet its price still counts in the bill material.
  input.bill = std::vector<BillRawRow>{row, tiny, BillRawRow{.quantity = 1, .price = 10}};
  const Cells c = cells(input);
  EXPECT_EQ(at(c, "TXT20"), "2000,00");
  EXPECT_EQ(at(c, "TXT40"), "1000,000");
  EXPECT_EQ(at(c, "TXT90"), "2,990") << "(150 x 2000 / 1000 - 1) / 100";
  EXPECT_EQ(at(c, "TXT50"), "1000,00");
  EXPECT_EQ(at(c, "TXT60"), "700");
  // The copper rows contribute 150 and 150 × 0,004 / 1000 = 0,0006, together 150,0006.
  EXPECT_EQ(at(c, "TXT70"), "150,001");
  EXPECT_EQ(at(c, "TXT80"), "5,500") << "(700 x 1000 / 1000 - 150,0006) / 100";
  // Aluminium only in the bill: a row of its own, no book cells, a book share of 0.
  EXPECT_EQ(at(c, "TXT11"), "AL");
  EXPECT_EQ(at(c, "TXT21"), "<leer>");
  EXPECT_EQ(at(c, "TXT31"), "<leer>");
  EXPECT_EQ(at(c, "TXT41"), "<leer>");
  EXPECT_EQ(at(c, "TXT91"), "0,000");
  EXPECT_EQ(at(c, "TXT51"), "200,00");
  EXPECT_EQ(at(c, "TXT61"), "260");
  EXPECT_EQ(at(c, "TXT71"), "46,000");
  // (260 × 200 / 1000 − 46) / 100 = 0,06.
  EXPECT_EQ(at(c, "TXT81"), "0,060");
  EXPECT_EQ(at(c, "TXT84"), "5,560") << "the sum of the shares as written";
  // The prices are added as they stand, 30 + 1,50 + 10, without the quantities. Taking off the
  // shares of 5,56 leaves 35,94.
  EXPECT_EQ(at(c, "TXT102"), "41,50");
  EXPECT_EQ(at(c, "TXT103"), "35,94");
  EXPECT_EQ(at(c, "TXT94"), "2,990");
  EXPECT_EQ(at(c, "TXT12"), "<leer>");
}

TEST(RawMaterialSummary, NoKindAnywhere) {
  RawMaterialInput input;
  input.bookMaterial = 12.5;
  input.bill = std::vector<BillRawRow>{{.quantity = 1, .price = 7}};
  const Cells c = cells(input);
  // Without a kind the sum is a bare "0" instead of a figure with three places, and nothing is
  // taken off the material.
  EXPECT_EQ(at(c, "TXT94"), "0");
  EXPECT_EQ(at(c, "TXT100"), "12,50");
  EXPECT_EQ(at(c, "TXT101"), "12,50");
  // A bill that has a price but no kind leaves the bill cells unwritten, the price of 7 included.
  for (const char* empty : {"TXT10", "TXT84", "TXT102", "TXT103"}) EXPECT_EQ(at(c, empty), "<leer>") << empty;
}

TEST(RawMaterialSummary, ReadsTheCatalogueRecordAndEveryBillRow) {
  testing_support::TestContext t;
  common::Context& context = t.context;
  testing_support::makeFolders(context, t.dir.path());
  testing_support::openCatalogue(context, {.number = "01.01.00010", .mat = 80});
  dbf::Table& catalogue = *context.tables.H_Server;
  // The second slot of the record must arrive in book[1], so the position of a slot is kept even
  // when the one before it is blank.
  ASSERT_TRUE(catalogue.putString("ROHART2", "CU"));
  ASSERT_TRUE(catalogue.putString("ROHGEW2", "1000"));
  ASSERT_TRUE(catalogue.putString("ROHKORR2", "150000"));
  testing_support::openBill(context, {{2, "4011"}, {1, "4012"}});
  dbf::Table& bill = *context.tables.P_Server;
  ASSERT_TRUE(bill.goTo(1));
  ASSERT_TRUE(bill.putString("EL_ROHART1", "CU"));
  ASSERT_TRUE(bill.putString("EL_ROHGEW1", "500"));
  ASSERT_TRUE(bill.putString("EL_BASIS1", "150"));
  ASSERT_TRUE(bill.putNumber("EL_PREIS", 12.5));
  // The pointer is set before the call, so the check below can show that the walk over the bill
  // puts it back.
  ASSERT_TRUE(bill.goTo(2));

  const RawMaterialInput input = common::calc::readRawMaterialInput(context);
  EXPECT_EQ(bill.recno(), 2u) << "the bill's pointer is back";
  EXPECT_EQ(input.book[1].kind, "CU");
  // Texts are handed on with their padding, as the blank kind of the second bill row shows too, so
  // the summary has to cope with trailing blanks.
  EXPECT_EQ(input.book[1].correction, "150000      ");
  EXPECT_DOUBLE_EQ(input.bookMaterial, 80);
  ASSERT_TRUE(input.bill);
  ASSERT_EQ(input.bill->size(), 2u);
  EXPECT_DOUBLE_EQ((*input.bill)[0].quantity, 2);
  EXPECT_DOUBLE_EQ((*input.bill)[0].price, 12.5);
  EXPECT_EQ((*input.bill)[0].rawSlots[0].kind, "CU");
  EXPECT_DOUBLE_EQ((*input.bill)[0].rawSlots[0].weight, 500);
  EXPECT_DOUBLE_EQ((*input.bill)[0].rawSlots[0].basis, 150);
  EXPECT_EQ((*input.bill)[1].rawSlots[0].kind, "  ");

  // An empty bill has no bill side.
  testing_support::openBill(context, {});
  // A bill without rows gives no value at all instead of an empty list, and the summary then
  // writes no bill cells.
  EXPECT_FALSE(common::calc::readRawMaterialInput(context).bill);
}

}  // namespace
