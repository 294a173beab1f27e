// MAT_FIND: the lines of a position evaluated into P_TEMP (display mode) or into row arrays (list mode).
#include "common/calc/bill_of_material.h"

#include <gtest/gtest.h>

#include "tests/common/calc/calc_fixture.h"

namespace {

using namespace calc_test;
using common::calc::MatFindOptions;
using common::calc::STUECKLISTE;

// Eleven characters, while the position field holds fourteen; the test of overlong numbers depends
// on this difference.
constexpr const char* kPosition = "01.01.00010";

// MAT_FIND reports in two ways and the helpers follow them: display() takes the position from the
// catalogue record and its results are read back from P_TEMP with text() and number(), while
// list() names the position in the options and returns the rows.
class BillOfMaterial : public CalcTest {
 protected:
  // The catalogue has to stand on the position before the call, as no number is passed here. Tests
  // that display twice renew P_TEMP in between, so that row 1 belongs to the latest run.
  common::calc::MatFindResult display(MatFindOptions options = {}) {
    showPosition(kPosition);
    return engine.MAT_FIND(prompter, options);
  }
  // Overwrites listMode and positionNumber whatever the caller set; a test of another number has
  // to call MAT_FIND itself.
  std::vector<common::calc::BillListRow> list(MatFindOptions options = {}) {
    options.listMode = true;
    options.positionNumber = kPosition;
    return engine.MAT_FIND(prompter, options).rows;
  }
  // The flag goes to STCKL, which marks times altered by the user: the evaluation then leaves
  // AE100 and AE60 unscaled by the factor.
  void addTime(const std::string& number, double ae100, double ae60, bool changed) {
    add(tables().E_Server,
        {{"NUMMER", number}, {"KATALOG", "01"}, {"AE100", ae100}, {"AE60", ae60}, {"STCKL", changed}});
  }
  // NUMMER links the reference to a bill line of kind 2; supplier and article number link it to an
  // article by GH_KZ and GHN. The alternate number is the same for all references made here, so it
  // cannot tell two of them apart.
  void addReference(const std::string& number, const std::string& supplier, const std::string& kind,
                    const std::string& articleNumber) {
    add(tables().C_Server, {{"GH_KZ1", "RIRE"},
                            {"NUMMER", number},
                            {"KATALOG", "01"},
                            {"GH_KZ", supplier},
                            {"SCHALTER", kind},
                            {"ART_NUM", articleNumber},
                            {"ALTERNATE", "ALT"}});
  }
  // Refers to the fixture's context, so settings a test changes later still take effect. As a
  // member of the derived class it is built after the context and destroyed before it.
  STUECKLISTE engine{context};
};

// With factor 1,5 line A gets AE100 = 10 × 1.5 = 15, AE60 = 60 % of that = 9, and 9 × 3 pieces =
// 27 minutes. Line B has STCKL set and keeps 10 and 4, so 4 × 3 = 12. The stored AE60 of 4 differs
// from 60 % of 10, which shows from which field a value came.
TEST_F(BillOfMaterial, ConstructionTimesByFactorUnlessChangedByTheUser) {
  addPosition(kPosition);
  addLine(kPosition, "1", "3", "A", 3);
  addLine(kPosition, "2", "3", "B", 3);
  addTime("A", 10, 4, false);
  addTime("B", 10, 4, true);

  EXPECT_TRUE(display({.factor = "1,5"}).linesFound);
  EXPECT_DOUBLE_EQ(number(1, "E_AE100"), 15.00);
  EXPECT_DOUBLE_EQ(number(1, "E_AE60"), 9.00) << "from AE100, whatever AE60 holds";
  EXPECT_DOUBLE_EQ(number(1, "E_AE60S"), 27.000);
  EXPECT_DOUBLE_EQ(number(2, "E_AE100"), 10);
  EXPECT_DOUBLE_EQ(number(2, "E_AE60"), 4);
  EXPECT_DOUBLE_EQ(number(2, "E_AE60S"), 12);
  EXPECT_EQ(number(2, "E_RECNO"), 2);
  EXPECT_TRUE(engine.LESTCKL());

  // List mode starts from the other field: 4 × 1.5 = 6 per unit and 6 × 3 = 18, with ae100 left at
  // the stored 10. Line A therefore has 27 minutes in one mode and 18 in the other; sharing one
  // calculation would change one of them.
  const auto rows = list({.factor = "1,5"});
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_DOUBLE_EQ(rows[0].unitMinutes, 6.00) << "list mode scales the stored AE60";
  EXPECT_DOUBLE_EQ(rows[0].minutes, 18.00);
  EXPECT_DOUBLE_EQ(rows[0].ae100, 10);
  EXPECT_DOUBLE_EQ(rows[1].minutes, 12.00);
  EXPECT_TRUE(engine.LESTCKL());
  EXPECT_TRUE(prompter.messages().empty());
}

// PRS holds hundredths, so the articles cost 10,00 and 15,00. With GH02 chosen the second
// reference wins and the price is 2 × 15,00 = 30,00. GH03 has no reference, so the first one,
// GH01, is taken: 2 × 10,00 = 20,00.
TEST_F(BillOfMaterial, TheChosenWholesalersReferenceElseTheFirst) {
  addPosition(kPosition);
  addLine(kPosition, "1", "2", "100001", 2);
  addReference("100001", "GH01", "3", "N-1");
  addReference("100001", "GH02", "3", "S-1");
  add(tables().A_Server, {{"GH_KZ", "GH01"}, {"GHN", "N-1"}, {"PRS", "1000"}});
  add(tables().A_Server, {{"GH_KZ", "GH02"}, {"GHN", "S-1"}, {"PRS", "1500"}});

  display({.wholesaler = "GH02"});
  EXPECT_EQ(text(1, "C_GH"), "GH02");
  EXPECT_EQ(text(1, "C_ART_NUM"), "S-1");
  EXPECT_EQ(text(1, "C_ALT_NUM"), "ALT");
  EXPECT_EQ(text(1, "C_SCHALTER"), "3");
  // References and articles were added in the same order, so record 2 is the GH02 one in both
  // tables.
  EXPECT_EQ(number(1, "C_RECNO"), 2);
  EXPECT_DOUBLE_EQ(number(1, "EL_PREIS"), 30.00);
  EXPECT_EQ(number(1, "EL_RECNO"), 2);

  const auto rows = list({.wholesaler = "GH03"});
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].article, "GH01 N-1");
  EXPECT_EQ(rows[0].referenceArticle, "N-1");
  EXPECT_DOUBLE_EQ(rows[0].price, 20.00);
  EXPECT_DOUBLE_EQ(rows[0].unitPrice, 10.00);
}

// Of the three lines the first alone finds an article. The other two must come back blank, because
// values left over from the line before would show up as an article and a price they do not have.
TEST_F(BillOfMaterial, ListRowsCarryOnlyTheirOwnLinesData) {
  context.settings.rawMaterials.quotations[0] = {"CU", 700};
  context.settings.RohBezug = false;
  addPosition(kPosition);
  // The trailing blanks must not hinder the match with the reference and the time of 100001, and
  // the row returns the number without them.
  addLine(kPosition, "1", "2", "100001  ", 3);
  addLine(kPosition, "2", "3", "CU", 0.043);
  addLine(kPosition, "3", "2", "100009", 1);  // a reference of an unknown kind
  addReference("100001", "GH01", "3", "N-1");
  addReference("100009", "GH01", "7", "N-9");
  addRawArticle("GH01", "N-1", {{"01", "4300", "150"}});
  // addRawArticle() leaves A_Server on the new article, so these fields go to that record.
  ASSERT_TRUE(common::demo::putFields(*tables().A_Server, {{"TYP", "NYM-J"}, {"BZ2", "grau"}}));
  addTime("100001", 2.5, 1.5, false);

  const auto rows = list({.wholesaler = "GH01"});
  ASSERT_EQ(rows.size(), 3u);
  const auto& r = rows[0];
  EXPECT_EQ(r.article, "GH01 N-1");
  EXPECT_DOUBLE_EQ(r.quantity, 3);
  EXPECT_DOUBLE_EQ(r.minutes, 4.50);
  EXPECT_EQ(common::rtrim(r.description), "Kabel");
  EXPECT_EQ(common::rtrim(r.type), "NYM-J");
  // The copper surcharge is 43,0 × (700 − 150) / 1000 = 23,65. Then 123,65 / 100 × 3 = 3,7095 is
  // rounded to 3,71.
  EXPECT_DOUBLE_EQ(r.price, 3.71);  // (100,00 + 23,65) per 100, × 3
  EXPECT_DOUBLE_EQ(r.unitMinutes, 1.50);
  EXPECT_EQ(r.rawMaterials[0].kind, "CU");
  EXPECT_EQ(r.rawMaterials[0].weight, "     43,0");
  EXPECT_EQ(r.number, "100001");
  EXPECT_EQ(r.referenceKind, "3");
  EXPECT_EQ(r.referenceArticle, "N-1");
  EXPECT_DOUBLE_EQ(r.ae100, 2.5);
  EXPECT_EQ(r.gtin, "4012345000017");
  // Derived from the rounded line price: 3,71 / 3 = 1,2367. Dividing 123,65 by 100 would give
  // 1,2365.
  EXPECT_DOUBLE_EQ(r.unitPrice, 1.2367);

  for (const auto& other : {rows[1], rows[2]}) {
    EXPECT_EQ(other.article, "");
    EXPECT_EQ(other.description, "");
    EXPECT_EQ(other.price, 0);
    EXPECT_EQ(other.unitPrice, 0);
    EXPECT_EQ(other.rawMaterials[0].kind, "");
    EXPECT_EQ(other.gtin, "");
  }
  EXPECT_EQ(rows[1].referenceArticle, "");
  // The unknown kind is still reported, although the row gets no article.
  EXPECT_EQ(rows[2].referenceKind, "7");
  EXPECT_TRUE(prompter.messages().empty());

  // gtinFirst swaps the two numbers: the GTIN follows the supplier in article, and gtin carries
  // the supplier's own number.
  const auto byGtin = list({.wholesaler = "GH01", .gtinFirst = true});
  EXPECT_EQ(byGtin[0].article, "GH01 4012345000017");
  EXPECT_EQ(byGtin[0].gtin, "N-1");
}

// A raw material is spread over three columns with the same number, and the three have to come
// from the same slot. The second article's CU and AL bases are one higher than the first's, so a
// basis carried over from the row before is noticed. The quotations name AG before PB while the
// columns have PB before AG, so the column order is not that of the quotations.
TEST_F(BillOfMaterial, RawMaterialColumnsKeepKindWeightAndBasisTogether) {
  context.settings.rawMaterials.quotations = {{{"CU", 150}, {"AL", 230}, {"AG", 500}, {"PB", 90}}};
  addPosition(kPosition);
  addLine(kPosition, "1", "2", "R1", 1);
  addLine(kPosition, "2", "2", "R2", 1);
  addReference("R1", "GH01", "3", "N-1");
  addReference("R2", "GH01", "3", "N-2");
  addRawArticle("GH01", "N-1", {{"01", "100", "150"}, {"02", "200", "230"}, {"03", "300", "90"}, {"04", "4", "500"}});
  addRawArticle("GH01", "N-2", {{"01", "100", "151"}, {"02", "200", "231"}, {"05", "300", "330"}, {"", "", ""}});

  display({.wholesaler = "GH01"});
  ASSERT_EQ(rows(), 2u);
  // Weights are stored in hundredths and shown with one decimal: 100 gives 1,0, while the 4 of the
  // AG slot is 0,04 and shows as 0,0.
  const std::vector<std::array<std::string, 3>> first = {
      {"CU", "1,0", "150"}, {"AL", "2,0", "230"}, {"PB", "3,0", "90"}, {"AG", "0,0", "500"}};
  // MS is not among the quotations set above and is still listed. The empty fourth slot leaves
  // kind and basis blank, but its weight reads 0,0.
  const std::vector<std::array<std::string, 3>> second = {
      {"CU", "1,0", "151"}, {"AL", "2,0", "231"}, {"MS", "3,0", "330"}, {"", "0,0", ""}};
  for (std::uint32_t row = 1; row <= 2; ++row) {
    const auto& expected = row == 1 ? first : second;
    for (std::size_t n = 0; n < 4; ++n) {
      const std::string column = std::to_string(n + 1);
      SCOPED_TRACE("row " + std::to_string(row) + " column " + column);
      EXPECT_EQ(text(row, "EL_ROHART" + column), expected[n][0]);
      EXPECT_EQ(common::alltrim(text(row, "EL_ROHGEW" + column)), expected[n][1]);
      EXPECT_EQ(text(row, "EL_BASIS" + column), expected[n][2]);
    }
  }
}

TEST_F(BillOfMaterial, CalledPositionsAreRecordedWithTheirCallData) {
  addPosition(kPosition);
  addPosition("02.01.00010");
  ASSERT_TRUE(tables().H_Server->putString("KNOTIZ", "Kurztext der gerufenen Position"));
  addLine(kPosition, "1", "3", "", 12, {{"LPOSNR_REK", "02.01.00010"}});
  addLine(kPosition, "2", "3", "", 2, {{"LPOSNR_REK", "02.01.00010"}, {"MENGE_REK", 1.5}, {"KNOTIZ", "eigene"}});
  addLine(kPosition, "3", "3", "", 2, {{"LPOSNR_REK", " 0 "}});
  addLine(kPosition, "4", "3", "", 2, {{"LPOSNR_REK", "0123"}, {"MENGE_REK", 1.0}});
  addLine("02.01.00010", "1", "3", "X", 1);
  addLine("02.01.00010", "2", "3", "X", 4);

  display();
  ASSERT_EQ(rows(), 4u) << "the called position's own lines are not evaluated";
  EXPECT_EQ(text(1, "M_LPREK"), "02.01.00010");
  EXPECT_EQ(text(1, "M_TEXT_REK"), "Kurztext der gerufenen Position");
  EXPECT_DOUBLE_EQ(number(1, "M_MG_REK"), 3.00);
  EXPECT_DOUBLE_EQ(number(1, "M_MENGE"), 12);
  EXPECT_EQ(number(1, "M_RECNO"), 1);
  // Reads the bill line itself rather than the P_TEMP row, as the computed quantity has to reach
  // the catalogue too.
  ASSERT_TRUE(tables().M_Server->goTo(1));
  EXPECT_DOUBLE_EQ(common::fieldNumber(*tables().M_Server, "MENGE_REK"), 3.00) << "stored in the catalogue";
  EXPECT_EQ(text(2, "M_TEXT_REK"), "eigene");
  EXPECT_DOUBLE_EQ(number(2, "M_MG_REK"), 1.5);
  EXPECT_EQ(text(3, "M_LPREK"), "");
  EXPECT_EQ(number(3, "M_MG_REK"), 0);
  EXPECT_EQ(text(4, "M_LPREK"), "0123");
  EXPECT_DOUBLE_EQ(number(4, "M_MG_REK"), 1.0);
  EXPECT_EQ(tables().H_Server->recno(), 1u) << "the catalogue is back on the shown position";
  EXPECT_TRUE(prompter.messages().empty());
}

TEST_F(BillOfMaterial, ArticleRecordNumberOnlyForAnArticleFound) {
  addPosition(kPosition);
  addArticle("4012345000017", {{"PRS", "100"}});
  addArticle("4012345000024", {{"PRS", "200"}});
  addLine(kPosition, "1", "1", "4012345000024", 1);
  addLine(kPosition, "2", "1", "4099999999999", 1);
  addLine(kPosition, "3", "2", "NO-REFERENCE", 1);

  display();
  EXPECT_EQ(number(1, "EL_RECNO"), 2);
  EXPECT_EQ(number(2, "EL_RECNO"), 0);
  EXPECT_EQ(number(3, "EL_RECNO"), 0);
  EXPECT_EQ(prompter.messages().size(), 1u);
}

// Variants share LPOSNR and differ in ILN. The walk goes on while LPOSNR stays the same, so line C
// of variant 4399902 is found from the first variant, and it ends before D of the next position. B
// is deleted and gets no row.
TEST_F(BillOfMaterial, TheWalkFollowsLposnrIntoLaterVariantsAndSkipsDeletedLines) {
  addPosition(kPosition, "4399901");
  addPosition(kPosition, "4399902");
  addLine(kPosition, "1", "3", "A", 1);
  addLine(kPosition, "2", "3", "B", 1);
  // addLine() left the table on line B, so B is the record deleted here.
  ASSERT_TRUE(tables().M_Server->deleteRecord());
  ASSERT_TRUE(tables().M_Server->unlock());
  // Added directly because addLine() writes ILN 4399901 into its lines.
  add(tables().M_Server, {{"LPOSNR", kPosition},
                          {"ILN", "4399902"},
                          {"LFDNR", "001"},
                          {"KATALOG", "01"},
                          {"LIST_ID", "1"},
                          {"SCHALTER", "3"},
                          {"NUMMER", "C"},
                          {"MENGE", 1.0}});
  addLine("01.01.00020", "1", "3", "D", 1);

  display();
  ASSERT_EQ(rows(), 2u);
  EXPECT_EQ(text(1, "M_NUMMER"), "A");
  EXPECT_EQ(text(2, "M_NUMMER"), "C");
  EXPECT_EQ(list().size(), 2u);
}

// The article has copper with a basis of 150, so the list run has a surcharge to compute. An empty
// EL_BASIS1 in the row that was there before proves that this step leaves P_TEMP's current row
// untouched.
TEST_F(BillOfMaterial, ListModeLeavesThePositionWindowsTableAlone) {
  context.settings.rawMaterials.quotations[0] = {"CU", 700};
  addPosition(kPosition);
  addLine(kPosition, "1", "2", "R1", 1);
  addReference("R1", "GH01", "3", "N-1");
  addRawArticle("GH01", "N-1", {{"01", "4300", "150"}});
  add(tables().P_Server, {{"M_NUMMER", "shown"}});

  EXPECT_EQ(list({.wholesaler = "GH01"}).size(), 1u);
  EXPECT_EQ(rows(), 1u);
  EXPECT_EQ(text(1, "M_NUMMER"), "shown");
  EXPECT_EQ(text(1, "EL_BASIS1"), "") << "the surcharge writes no basis in list mode";
}

TEST_F(BillOfMaterial, TheBillTableAloneDecidesWhetherLinesAreEvaluated) {
  addPosition(kPosition);
  addLine(kPosition, "1", "3", "A", 1);
  addTime("A", 10, 6, false);
  // The switch only chooses between bill and book values in the window.
  context.switches.billOfMaterial = false;
  EXPECT_TRUE(display().linesFound);
  ASSERT_EQ(rows(), 1u);
  EXPECT_DOUBLE_EQ(number(1, "E_AE60"), 6);
  EXPECT_EQ(list().size(), 1u);
  context.switches.billOfMaterial = true;

  ASSERT_TRUE(common::calc::renewPTemp(prompter, context));
  // First a closed table, then a null pointer: either counts as a bill without lines and raises no
  // box. P_TEMP was renewed just before, so the row count of 0 at the end shows that nothing was
  // appended.
  ASSERT_TRUE(tables().M_Server->close());
  EXPECT_FALSE(display().linesFound);
  EXPECT_TRUE(list().empty());
  tables().M_Server.reset();
  EXPECT_TRUE(list().empty());
  EXPECT_EQ(rows(), 0u);
  EXPECT_TRUE(prompter.messages().empty());
}

TEST_F(BillOfMaterial, WithoutArticlesTheLinesKeepTheirTimesAndNoBoxComesPerLine) {
  addPosition(kPosition);
  addLine(kPosition, "1", "1", "4012345000017", 2);
  addLine(kPosition, "2", "2", "100001", 1);
  addReference("100001", "GH01", "3", "N-1");
  addTime("4012345000017", 10, 6, false);

  display({.wholesaler = "GH01"});
  ASSERT_EQ(rows(), 2u);
  EXPECT_DOUBLE_EQ(number(1, "E_AE60S"), 12);
  EXPECT_EQ(number(1, "EL_PREIS"), 0);
  EXPECT_EQ(text(2, "C_GH"), "GH01");
  EXPECT_TRUE(prompter.messages().empty());

  // Once the table holds articles, a missing one is told again.
  addArticle("4099999999999", {{"PRS", "100"}});
  ASSERT_TRUE(common::calc::renewPTemp(prompter, context));
  display({.wholesaler = "GH01"});
  // The added GTIN matches neither line, so both are reported now, one box each.
  EXPECT_EQ(prompter.messages().size(), 2u);
}

// A line of kind 1 reaches its article by GTIN without a reference and must still get the
// raw-material columns. The slots are given with AL first, yet CU takes column 1; weight and basis
// have to move along with the kind.
TEST_F(BillOfMaterial, ArticlesNamedByGtinGetTheirRawMaterialSlotsToo) {
  context.settings.rawMaterials.quotations[0] = {"CU", 700};
  addPosition(kPosition);
  addLine(kPosition, "1", "1", "4012345000017", 1);
  addRawArticle("GH01", "N-1", {{"02", "200", "230"}, {"01", "4300", "150"}});

  display({.wholesaler = "GH01"});
  ASSERT_EQ(rows(), 1u);
  EXPECT_EQ(text(1, "EL_ROHART1"), "CU");
  EXPECT_EQ(common::alltrim(text(1, "EL_ROHGEW1")), "43,0");
  EXPECT_EQ(text(1, "EL_BASIS1"), "150");
  EXPECT_EQ(text(1, "EL_ROHART2"), "AL");
  EXPECT_EQ(common::alltrim(text(1, "EL_ROHGEW2")), "2,0");
  EXPECT_EQ(number(1, "EL_RECNO"), 1);
}

// Minutes are 6 × quantity: 72 000 fits, 1 500 000 and 1 800 000 do not. Two values are refused
// but one message is expected, and a refused total does not keep the quantity out of its row.
TEST_F(BillOfMaterial, LargeQuantitiesReachTheRowAndARefusedValueIsToldOnce) {
  addPosition(kPosition);
  addLine(kPosition, "1", "3", "A", 12000);
  addLine(kPosition, "2", "3", "A", 250000);
  addLine(kPosition, "3", "3", "A", 300000);
  addTime("A", 10, 6, false);

  display();
  ASSERT_EQ(rows(), 3u);
  EXPECT_DOUBLE_EQ(number(1, "M_MENGE"), 12000);
  EXPECT_DOUBLE_EQ(number(1, "E_AE60S"), 72000);
  // 1 500 000 minutes and more do not fit E_AE60S: the run says so once.
  EXPECT_DOUBLE_EQ(number(2, "M_MENGE"), 250000);
  EXPECT_EQ(messages(), std::vector<std::string>{"Stückliste: Nicht alle Werte der Stückliste passen in die "
                                                 "Tabelle P_TEMP.DBF !\r\nDie angezeigten Summen sind "
                                                 "unvollständig."});
}

// Three blanks and a 9 make the number 15 characters long, one more than the field. Cutting it
// before the comparison would turn it into the valid position and return lines for a number that
// names none.
TEST_F(BillOfMaterial, ANumberLongerThanThePositionFieldFindsNoLines) {
  addPosition(kPosition);
  addLine(kPosition, "1", "3", "A", 1);
  EXPECT_EQ(list().size(), 1u);
  // Built by hand because list() would put kPosition back.
  MatFindOptions options;
  options.listMode = true;
  options.positionNumber = std::string(kPosition) + "   9";  // cut to 14 characters it would be the position
  EXPECT_TRUE(engine.MAT_FIND(prompter, options).rows.empty());
  options.positionNumber = std::string(kPosition) + "      ";
  EXPECT_EQ(engine.MAT_FIND(prompter, options).rows.size(), 1u) << "trailing blanks do not count";
}

// P_TEMP holds one row, the one shown, when its file lock makes the appends fail. Writing the
// fields of a line without its own row would land there, and E_AE100 would become 10. The lines
// still count as found.
TEST_F(BillOfMaterial, ALineWhoseRowCannotBeAppendedWritesNowhere) {
  addPosition(kPosition);
  addLine(kPosition, "1", "3", "A", 1);
  addLine(kPosition, "2", "3", "B", 1);
  addTime("A", 10, 6, false);
  add(tables().P_Server, {{"M_NUMMER", "shown"}});
  // Has to live to the end of the test, as the lock belongs to this handle.
  std::unique_ptr<dbf::Table> other;  // another window or program holding P_TEMP
  ASSERT_TRUE(dbf::Table::open(tables().P_Server->path(), {}, other));
  ASSERT_TRUE(other->lockFile());
  // One answer of no for each of the two lines; a further question would show in the message count
  // below.
  prompter.answer(false);
  prompter.answer(false);

  EXPECT_TRUE(display().linesFound);
  EXPECT_EQ(rows(), 1u);
  EXPECT_EQ(text(1, "M_NUMMER"), "shown");
  EXPECT_EQ(number(1, "E_AE100"), 0);
  ASSERT_EQ(prompter.messages().size(), 2u) << "asked once per line, never for its groups";
  EXPECT_EQ(prompter.messages()[1].caption, "Datei-Verriegelung");
}

// An open bill table that has no line for the position gives the same result as a closed one.
TEST_F(BillOfMaterial, APositionWithoutLines) {
  addPosition(kPosition);
  EXPECT_FALSE(display().linesFound);
  EXPECT_TRUE(list().empty());
  EXPECT_EQ(rows(), 0u);
}

}  // namespace
