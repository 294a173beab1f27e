/*
 * Checks the raw material summary of a position, which sets the book data of the catalogue beside
 * the data of the bill. The fixture supplies basis prices, quotations and one catalogue record
 * with copper. SETUP calculates from these tables and settings and writes the results into
 * numbered labels, which the tests read as text. A bill is optional and has to be open and
 * committed before SETUP.
 */
#include "viewer/calculation/roh_wnd.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QTest>

#include "tests/support/position_tables.h"
#include "tests/support/test_context.h"
#include "tests/support_qt/position_owner_stub.h"

namespace {

class RohWndTest : public ::testing::Test {
 protected:
  RohWndTest() {
    testing_support::makeFolders(context, t.dir.path());
    common::RawMaterials& raw = context.settings.rawMaterials;
    raw.basis = {{{"CU", "150"}, {"AL", "230"}, {"AG", "500"}, {"PB", "90"}}};
    raw.quotations = {{{"CU", 700}, {"AL", 260}, {"AG", 800}, {"PB", 100}}};
    // The material price of 80 is the amount from which the book side takes its raw material
    // share.
    testing_support::openCatalogue(context, {.number = "01.01.00010", .mat = 80});
    dbf::Table& catalogue = *context.tables.H_Server;
    // EXPECT is used because the ASSERT macros contain a return statement that a constructor
    // cannot hold.
    EXPECT_TRUE(catalogue.putString("ROHART1", "CU"));
    EXPECT_TRUE(catalogue.putString("ROHGEW1", "1000"));
    EXPECT_TRUE(catalogue.putString("ROHKORR1", "0"));
    EXPECT_TRUE(catalogue.commit());
  }

  QString cell(viewer::ROH_WND& w, const char* name) { return w.findChild<QLabel*>(name)->text(); }

  testing_support::TestContext t;
  common::Context& context = t.context;
  testing_support::PositionOwnerStub owner;
};

TEST_F(RohWndTest, BookSideWithAndWithoutTheOnePercentRule) {
  viewer::ROH_WND w(&owner, context);
  EXPECT_EQ(w.windowTitle(), "in der Stückliste vorhandene Rohstoffwerte");
  EXPECT_EQ(w.findChild<QGroupBox*>("GB1")->title(), "Buchdaten");
  EXPECT_EQ(w.findChild<QGroupBox*>("GB2")->title(), "Stücklistendaten");
  EXPECT_GT(w.GETCONTROL("TXT", 94), 0);
  // GETCONTROL gives 0 for a number that has no control, so the labels of this column end at 94.
  EXPECT_EQ(w.GETCONTROL("TXT", 95), 0);

  // The share is 1000 * 150 / 100000 = 1,500, and the rule raises it by one percent to 1,515. The
  // rest of 80 is then 78,50 or 78,49. The same window is set up twice, so SETUP has to read
  // RohBezug again and overwrite the labels.
  for (const auto& [rule, share, rest] : {std::tuple{true, "1,515", "78,49"}, std::tuple{false, "1,500", "78,50"}}) {
    context.settings.RohBezug = rule;
    ASSERT_TRUE(w.SETUP());
    EXPECT_EQ(cell(w, "TXT10"), "CU");
    EXPECT_EQ(cell(w, "TXT90"), share);
    EXPECT_EQ(cell(w, "TXT94"), share);
    EXPECT_EQ(cell(w, "TXT101"), rest);
    EXPECT_EQ(cell(w, "TXT84"), "") << "no bill";
  }
  EXPECT_EQ(owner.registeredChildren().size(), 0u) << "the summary does not register";
  EXPECT_TRUE(t.prompter.messages().empty());
}

// Copper stands in both sources and aluminium just in the bill, so the second row has empty book
// cells and a book share of 0,000.
TEST_F(RohWndTest, AKindOnlyTheBillHoldsGetsItsOwnRow) {
  context.settings.RohBezug = false;
  testing_support::openBill(context, {{2, "4011"}});
  dbf::Table& bill = *context.tables.P_Server;
  ASSERT_TRUE(bill.goTo(1));
  for (const auto& [field, value] : {std::pair{"EL_ROHART1", "CU"}, {"EL_ROHGEW1", "500"}, {"EL_BASIS1", "150"},
                                     {"EL_ROHART2", "AL"}, {"EL_ROHGEW2", "100"}, {"EL_BASIS2", "230"}}) {
    ASSERT_TRUE(bill.putString(field, value));
  }
  ASSERT_TRUE(bill.putNumber("EL_PREIS", 30));
  ASSERT_TRUE(bill.commit());

  viewer::ROH_WND w(&owner, context);
  ASSERT_TRUE(w.SETUP());
  // The quantity 2 times the weight 500 gives 1000,00.
  EXPECT_EQ(cell(w, "TXT50"), "1000,00");
  EXPECT_EQ(cell(w, "TXT60"), "700");
  EXPECT_EQ(cell(w, "TXT70"), "150,000");
  // The bill side uses quotation less basis: 1000 * (700 - 150) / 100000 = 5,500. Aluminium
  // follows the same way in TXT81: 200 * (260 - 230) / 100000 = 0,060.
  EXPECT_EQ(cell(w, "TXT80"), "5,500");
  EXPECT_EQ(cell(w, "TXT11"), "AL");
  EXPECT_EQ(cell(w, "TXT21"), "");
  EXPECT_EQ(cell(w, "TXT31"), "");
  EXPECT_EQ(cell(w, "TXT41"), "");
  EXPECT_EQ(cell(w, "TXT91"), "0,000");
  EXPECT_EQ(cell(w, "TXT81"), "0,060");
  EXPECT_EQ(cell(w, "TXT84"), "5,560");
  // EL_PREIS enters as it stands, without the quantity 2. Less the sum of 5,560 it leaves 24,44.
  EXPECT_EQ(cell(w, "TXT102"), "30,00");
  EXPECT_EQ(cell(w, "TXT103"), "24,44");

  w.show();
  QTest::keyClick(&w, Qt::Key_Escape);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(w.result(), QDialog::Rejected);
}

}  // namespace
