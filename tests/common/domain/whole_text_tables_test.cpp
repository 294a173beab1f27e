/*
 * Checks how readWholeTextParts gathers the parts of a position's text: the position from
 * H_Server, its pre-text and hints from VT_Server, and the rows of an optional bill table. The
 * fixture opens the catalogue and three pre-text records but no bill; a test that needs one opens
 * it first, because hints appear only when bill rows exist.
 */
#include "common/domain/whole_text_tables.h"

#include <gtest/gtest.h>

#include "tests/support/position_tables.h"
#include "tests/support/test_context.h"

namespace {

class WholeTextTables : public ::testing::Test {
 protected:
  WholeTextTables() {
    testing_support::makeFolders(context, t.dir.path());
    testing_support::openCatalogue(context, {.number = "01.02.0030",
                                             .shortText = "Abzweigdose",
                                             .notiz = "Notiz",
                                             .positionText = "Dose setzen <B>nur Fachbetrieb</B>",
                                             .metavtnr = "01.02.10"});
    testing_support::openPreTexts(context, {{"01.02.10", "Vortext <B>trocken</B>"},
                                            {"01.02.11", "Zusatz eins"},
                                            {"01.02.12", "Zusatz zwei"}});
  }

  testing_support::TestContext t;
  common::Context& context = t.context;
};

TEST_F(WholeTextTables, ReadsThePositionTheBillInRecordOrderAndTheHints) {
  testing_support::openBill(context, {{2.5, "4011234567890123", "Abzweigdose", "AP 7"}, {1, "K-17", "Schelle", ""}});
  dbf::Table* bill = context.tables.P_Server.get();
  const common::WholeTextParts parts = common::readWholeTextParts(
      *context.tables.H_Server, context.tables.VT_Server.get(), true, false, bill, true);
  // The ten characters of the number come back padded to 14, so callers have to trim it
  // themselves.
  EXPECT_EQ(parts.number, "01.02.0030    ");
  EXPECT_EQ(parts.shortText, "Abzweigdose");
  EXPECT_EQ(parts.preText, "Vortext HINWEIS: trocken");
  EXPECT_EQ(parts.positionText, "Dose setzen");
  ASSERT_EQ(parts.bill.size(), 2u);
  EXPECT_EQ(parts.bill[0].quantity, 2.5);
  // The 16 characters given to openBill come back as 15; the final 3 is cut off.
  EXPECT_EQ(parts.bill[0].articleNumber, "401123456789012");
  EXPECT_EQ(parts.bill[1].name, "Schelle" + std::string(53, ' '));
  // The position refers to 01.02.10, which supplies the pre-text; 01.02.11 and 01.02.12 become the
  // hints, joined by a line break.
  EXPECT_EQ(parts.hints, "Zusatz eins\r\nZusatz zwei");
  EXPECT_EQ(bill->recno(), 2u);

  const common::WholeTextParts shown = common::readWholeTextParts(
      *context.tables.H_Server, context.tables.VT_Server.get(), true, true, bill, false);
  // The flag before the bill argument keeps the bold part behind "HINWEIS: "; with false, as
  // above, it vanishes together with the blank before it.
  EXPECT_EQ(shown.positionText, "Dose setzen HINWEIS: nur Fachbetrieb");
  EXPECT_EQ(shown.hints, "");
}

TEST_F(WholeTextTables, NoBillTableOrNoRowsGivesNoRowsAndNoHints) {
  common::WholeTextParts parts = common::readWholeTextParts(*context.tables.H_Server, context.tables.VT_Server.get(),
                                                            true, false, nullptr, true);
  EXPECT_TRUE(parts.bill.empty());
  EXPECT_EQ(parts.hints, "");
  // A bill table without records has to give the same result as a null pointer.
  testing_support::openBill(context, {});
  parts = common::readWholeTextParts(*context.tables.H_Server, context.tables.VT_Server.get(), true, false,
                                     context.tables.P_Server.get(), true);
  EXPECT_TRUE(parts.bill.empty());
  EXPECT_EQ(parts.hints, "");
}

}  // namespace
