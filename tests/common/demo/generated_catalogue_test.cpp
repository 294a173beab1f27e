/*
 * Generates a catalogue of 30 positions over 500 articles and evaluates each position twice, once
 * as a list and once into the result table. The list supplies the price, time and raw material
 * checks, the table the final row count, and no message may appear on the way.
 */
#include "common/demo/generated_catalogue.h"

#include <gtest/gtest.h>

#include "common/calc/bill_of_material.h"
#include "common/calc/calculation_tables.h"
#include "common/domain/raw_materials.h"
#include "common/tables/table_fields.h"
#include "common/tables/table_objects.h"
#include "tests/support/test_context.h"

namespace {

TEST(GeneratedCatalogue, EveryLineFindsWhatItNames) {
  testing_support::TestContext t;
  common::Context& c = t.context;
  c.folders.data = t.dir / "DATEN_2627/";
  c.folders.temp = t.dir / "temp/";
  std::filesystem::create_directories(c.folders.temp);
  ASSERT_TRUE(common::demo::buildGeneratedCatalogue(t.prompter, c, {.positions = 30, .articles = 500}));
  common::HOLE_ROSTOFFE(c);
  c.settings.rawMaterials.quotations[0].quotation = 700;
  ASSERT_TRUE(common::calc::openCalculationTables(t.prompter, c));
  ASSERT_TRUE(common::calc::renewPTemp(t.prompter, c));

  common::calc::STUECKLISTE engine(c);
  dbf::Table& catalogue = *c.tables.H_Server;
  int positions = 0;
  int surcharged = 0;
  for (catalogue.goTop(); !catalogue.eof(); catalogue.skip(1), ++positions) {
    const auto rows = engine.MAT_FIND(t.prompter, {.positionNumber = common::fieldText(catalogue, "LPOSNR"),
                                                   .listMode = true})
                          .rows;
    // Stops the test when lines are missing, since the loop below indexes rows without a check of
    // its own.
    ASSERT_EQ(rows.size(), 8u);
    // Price and time are required of the first six lines only; the last two of the eight are
    // merely counted.
    for (std::size_t j = 0; j < 6; ++j) {
      EXPECT_GT(rows[j].price, 0) << positions << "/" << j;
      EXPECT_GT(rows[j].unitMinutes, 0) << positions << "/" << j;
      if (!rows[j].rawMaterials[0].kind.empty()) ++surcharged;
    }
    // Evaluates the same position through the current record. The result table was renewed once
    // before the loop, so its rows add up to 30 x 8 = 240.
    EXPECT_TRUE(engine.MAT_FIND(t.prompter).linesFound);
  }
  EXPECT_EQ(positions, 30);
  EXPECT_GT(surcharged, 0);
  EXPECT_EQ(c.tables.P_Server->recordCount(), 30u * 8u);
  EXPECT_TRUE(t.prompter.messages().empty()) << t.prompter.messages()[0].text;
  common::DATABASECLOSE(c.tables);
}

}  // namespace
