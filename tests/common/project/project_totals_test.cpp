// The project totals and their texts.
#include "common/project/project_totals.h"

#include <gtest/gtest.h>

#include "common/tables/table_objects.h"
#include "tests/common/project/project_fixture.h"
#include "tests/support/position_tables.h"
#include "tests/support/test_context.h"

namespace {

using testing_support::ProjectRow;

// The tests write project lines, open the table and compare the sums, first as numbers from
// computeProjectTotals and then as the texts made from them by totalsTexts. The number passed
// along is the count of decimals used for rounding.
struct ProjectTotalsTest : ::testing::Test {
  ProjectTotalsTest() { testing_support::makeFolders(context, t.dir.path()); }

  common::project::ProjectTotals totals(const std::vector<ProjectRow>& rows) {
    testing_support::writeProject(t.prompter, context, "SUMME", rows);
    common::TableObject table =
        common::OPEN_SERVER(t.prompter, context, common::calc::projectTablePath(context, "SUMME"));
    EXPECT_TRUE(common::SERVER_OK(table));
    // A table that did not open is reported by the expectation above and gives zero totals here,
    // so that a null table is not dereferenced.
    return table ? common::project::computeProjectTotals(*table, 2) : common::project::ProjectTotals{};
  }

  testing_support::TestContext t;
  common::Context& context = t.context;
};

TEST_F(ProjectTotalsTest, ALineWithoutPriceAddsItsWageFromMinutesAndRate) {
  const ProjectRow priced{.lposnr = "01.02.0030", .menge = 2, .ae60 = 30, .lohnstd = 45.74, .mat = 10,
                          .matproz = 20, .ep = 34.87};
  ProjectRow unpriced = priced;
  // EP 0 takes the line out of the net sum, but its time, material and wage still count.
  unpriced.ep = 0;
  const common::project::ProjectTotals sums =
      totals({{.lposnr = "*T01", .info = "17.12.2026", .pproz = "0"}, priced, unpriced});
  // Net comes from the priced line alone, 2 × 34,87. Time is 2 × 30 for each line, material 2 ×
  // 12,00, and wage 2 × 22,87 = 45,74, where 22,87 is 30 minutes at 45,74 an hour. The head row
  // adds nothing.
  EXPECT_DOUBLE_EQ(sums.net, 69.74);
  EXPECT_DOUBLE_EQ(sums.time, 120);
  EXPECT_DOUBLE_EQ(sums.material, 48);
  EXPECT_NEAR(sums.wage, 91.48, 1e-9);

  // 19 % of 69,74 is 13,2506, shown as 13,25, which makes 82,99 with the net.
  const common::project::TotalsTexts texts = common::project::totalsTexts(sums, 2, "19.0", false);
  EXPECT_EQ(texts.net, "69,74");
  EXPECT_EQ(texts.vat, "13,25");
  EXPECT_EQ(texts.gross, "82,99");
  EXPECT_EQ(texts.wage, "91,48");
  EXPECT_EQ(texts.material, "48,00");
  EXPECT_EQ(texts.time, "120,00");
  // The last argument switches the time from minutes to hours, minutes and seconds.
  EXPECT_EQ(common::project::totalsTexts(sums, 2, "19.0", true).time, "2:00:00");
}

TEST_F(ProjectTotalsTest, TheNetAddsTheLinesAsTheOutputsPriceThem) {
  // Each line is R(MENGE × R(EP, d), d) as in the CSV, the print and the sheet: 72,63 twice, not R(145,2514, 2).
  const ProjectRow line{.lposnr = "01.02.0030", .menge = 1, .ep = 72.6257};
  const common::project::ProjectTotals sums = totals({line, line});
  EXPECT_DOUBLE_EQ(sums.net, 145.26);
  const common::project::TotalsTexts texts = common::project::totalsTexts(sums, 2, "19.0", false);
  // VAT is taken from the summed net: 19 % of 145,26 is 27,5994, so 27,60.
  EXPECT_EQ(texts.net + " " + texts.vat + " " + texts.gross, "145,26 27,60 172,86");
}

TEST_F(ProjectTotalsTest, RoundingFollowsTheDecimalsSetting) {
  // MAT 3,333 with 10 % gives 3,67 at two decimals, 3,666 at three (× 3: 10,998); the material part is rounded again.
  const std::vector<ProjectRow> rows{{.lposnr = "1", .menge = 3, .ae60 = 1.11, .mat = 3.333, .matproz = 10, .ep = 5}};
  testing_support::writeProject(t.prompter, context, "RUND", rows);
  common::TableObject table = common::OPEN_SERVER(t.prompter, context, common::calc::projectTablePath(context, "RUND"));
  ASSERT_TRUE(common::SERVER_OK(table));
  // 3 × 3,67; rounding after the multiplication would give 11,00.
  EXPECT_DOUBLE_EQ(common::project::computeProjectTotals(*table, 2).material, 11.01);
  EXPECT_DOUBLE_EQ(common::project::computeProjectTotals(*table, 3).material, 10.998);
  // 3 × 1,11 minutes is 3,33 and comes out as 3 without decimals.
  EXPECT_DOUBLE_EQ(common::project::computeProjectTotals(*table, 0).time, 3);
  EXPECT_EQ(common::project::totalsTexts({.net = 1234567.891}, 2, "7", false).net, "1234567,89")
      << "an amount wider than 11 characters shows in full";
}

TEST_F(ProjectTotalsTest, DeletedRowsAndAnEmptyTableAddNothing) {
  // A table without records must give zero and not fail on the first read.
  EXPECT_EQ(totals({}).net, 0);
  testing_support::writeProject(t.prompter, context, "DEL", {{.lposnr = "1", .menge = 1, .ep = 10},
                                                             {.lposnr = "2", .menge = 1, .ep = 5}});
  common::TableObject table = common::OPEN_SERVER(t.prompter, context, common::calc::projectTablePath(context, "DEL"));
  ASSERT_TRUE(table->goTo(2));
  // Marks record 2 without packing, so it is still in the file and the sum has to pass over it:
  // 10, not 15.
  ASSERT_TRUE(table->deleteRecord());
  ASSERT_TRUE(table->commit());
  EXPECT_DOUBLE_EQ(common::project::computeProjectTotals(*table, 2).net, 10);
}

}  // namespace
