// The raw-material correction of a project line's material price.
#include "common/project/surcharge_correction.h"

#include <gtest/gtest.h>

#include "common/calc/bill_of_material.h"
#include "common/calc/calculation_tables.h"
#include "common/tables/table_fields.h"
#include "common/tables/table_objects.h"
#include "common/tables/table_orders.h"
#include "tests/common/project/catalogue_fixture.h"
#include "tests/common/project/project_fixture.h"
#include "tests/support/demo_catalogue.h"
#include "tests/support/test_context.h"

namespace {

using common::project::CorrectionSlot;

// The basis is text and the quotation a number, as RawMaterials keeps them. The second kind, AL,
// stands beside copper so that a lookup has to go by the kind and not simply take the first entry.
common::RawMaterials copperAt(const std::string& basis, double quotation) {
  common::RawMaterials raw;
  raw.basis[0] = {"CU", basis};
  raw.quotations[0] = {"CU", quotation};
  raw.basis[1] = {"AL", "200"};
  raw.quotations[1] = {"AL", 250};
  return raw;
}

// The change is added to the book price. Copper going from 100 to 200 adds 1.01 to 50, and the
// same slot given twice adds 2.02, so the second slot does not build on the already raised price.
// A quotation equal to its basis, a kind without a quotation (MS) and unfilled slots leave the
// price as it is.
TEST(CorrectedBookPrice, SlotsMoveThePriceByTheQuotationChange) {
  struct Case {
    double book;
    std::array<CorrectionSlot, 4> slots;
    common::RawMaterials raw;
    double expected;
  };
  const Case cases[] = {
      {100, {CorrectionSlot{"CU", "500", "3"}}, copperAt("850", 850), 100},
      {50, {CorrectionSlot{"CU", "1000", "0"}}, copperAt("100", 200), 51.01},
      {50, {CorrectionSlot{"MS", "1000", "0"}}, copperAt("100", 200), 50},
      {50, {}, copperAt("100", 200), 50},
      // A kind met twice is applied twice.
      {50, {CorrectionSlot{"CU", "1000", "0"}, CorrectionSlot{"CU", "1000", "0"}}, copperAt("100", 200), 52.02},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(common::project::correctedBookPrice(c.book, c.slots, c.raw), c.expected) << c.book;
  }
}

struct SurchargeCorrectionTest : ::testing::Test {
  SurchargeCorrectionTest() { testing_support::makeFolders(context, t.dir.path()); }

  // A project of one line with that number and MAT 7, current in D_Server.
  void openLine(const std::string& number) {
    // The project file has to exist before it can be opened, and its one line is record 1. The
    // tests later overwrite LPOSNR in this open record to move on to another position without
    // writing a second project.
    testing_support::writeProject(t.prompter, context, "P", {{.lposnr = number, .mat = 7}});
    context.tables.D_Server = common::OPEN_SERVER(t.prompter, context, common::calc::projectTablePath(context, "P"));
    ASSERT_TRUE(common::SERVER_OK(context.tables.D_Server));
    ASSERT_TRUE(context.tables.D_Server->goTo(1));
  }

  testing_support::TestContext t;
  // Bound to the context inside t, so t must stay declared before it.
  common::Context& context = t.context;
};

TEST_F(SurchargeCorrectionTest, WithoutBillDataTheCatalogueSlotsDecide) {
  // With this switch off, the price comes from the catalogue line and its slots, not from a bill
  // of material.
  context.switches.billOfMaterial = false;
  context.settings.rawMaterials = copperAt("100", 200);
  testing_support::openCatalogueLines(
      context, {{.number = "01.01.0010", .mat = 50, .slots = {CorrectionSlot{"CU", "1000", "0"}}},
                {.number = "01.01.0020", .mat = 12}});
  openLine("01.01.0010");
  common::project::SurchargeCorrection correction(t.prompter, context);
  // The catalogue's 50 is corrected by 1.01. The 7 passed in does not enter the result.
  EXPECT_DOUBLE_EQ(correction.ZUSCHLAGKORREKTURWERT(7), 51.01);
  // The same correction object follows the change, because it takes the position number from the
  // current project line at each call.
  ASSERT_TRUE(context.tables.D_Server->putString("LPOSNR", "01.01.0020"));
  EXPECT_DOUBLE_EQ(correction.ZUSCHLAGKORREKTURWERT(7), 12) << "no slot: the catalogue's price";
  EXPECT_TRUE(t.prompter.messages().empty());

  // A number the catalogue lacks gives back the price passed in, 7, together with one message. The
  // check just before found no messages, so this one belongs to this call.
  ASSERT_TRUE(context.tables.D_Server->putString("LPOSNR", "09.09.0090"));
  EXPECT_DOUBLE_EQ(correction.ZUSCHLAGKORREKTURWERT(7), 7);
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(t.prompter.messages()[0].caption, "Rohstoff-Korrekturwert-Berechnung");
  EXPECT_EQ(t.prompter.messages()[0].text,
            "Die Original-Leistungsposition zu Projekt-Leistungsposition\r\n09.09.0090 wurde nicht gefunden.");
}

TEST_F(SurchargeCorrectionTest, WithBillDataTheBillIsPricedWithTablesOfItsOwn) {
  testing_support::buildDemoCatalogue(context, t.dir.path() / "data");
  context.tables.H_Server = common::OPEN_SERVER(t.prompter, context, context.folders.data / "QOR.DBF");
  ASSERT_TRUE(common::openIndex(t.prompter, *context.tables.H_Server, "INPOS", true));
  // A catalogue position with a price of 5 but no bill lines. The result 0 further down therefore
  // shows that neither this price nor the 7 passed in replaces an empty bill.
  ASSERT_TRUE(context.tables.H_Server->appendBlank());
  ASSERT_TRUE(context.tables.H_Server->putString("LPOSNR", "09.09.00010"));
  ASSERT_TRUE(context.tables.H_Server->putNumber("MAT", 5));
  openLine("02.01.00010");
  double expected = 0;
  {
    // Lives in an inner block so that it is destroyed before the last check on M_Server, which
    // shows that its end does not close the global tables.
    common::project::SurchargeCorrection correction(t.prompter, context);
    ASSERT_TRUE(correction.ready());
    const double corrected = correction.ZUSCHLAGKORREKTURWERT(7);
    EXPECT_FALSE(context.tables.M_Server) << "the global bill tables stay as they were";
    ASSERT_TRUE(context.tables.D_Server->putString("LPOSNR", "09.09.00010"));
    EXPECT_DOUBLE_EQ(correction.ZUSCHLAGKORREKTURWERT(7), 0) << "no bill lines";

    // The global tables are opened only now, after the check that the correction had left M_Server
    // empty. The engine below needs them to work out the expected sum independently.
    ASSERT_TRUE(common::calc::openCalculationTables(t.prompter, context));
    common::calc::STUECKLISTE engine(context);
    for (const auto& row : engine.MAT_FIND(t.prompter, {.positionNumber = "02.01.00010", .listMode = true}).rows) {
      expected += row.price;
    }
    // Keeps the comparison meaningful: two empty bills would also agree, at 0.
    EXPECT_GT(expected, 0);
    EXPECT_DOUBLE_EQ(corrected, expected);
  }
  EXPECT_TRUE(common::SERVER_OK(context.tables.M_Server)) << "a position display keeps its tables";
  // The fixture has no destructor of its own, so the tables held in the context are closed here.
  common::DATABASECLOSE(context.tables);
}

}  // namespace
