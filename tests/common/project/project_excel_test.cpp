// The project sheet: where its cells land for the options of the print group, and saving the workbook.
#include "common/project/project_excel.h"

#include <gtest/gtest.h>

#include "tests/common/project/output_fixture.h"
#include "tests/support/file_text.h"
#include "tests/support/recording_spreadsheet.h"

namespace {

using common::project::OutputOptions;
using testing_support::ProjectRow;

using output_test::options;

// Checks cell by cell where the project sheet puts its texts, figures and formulas, and how the
// workbook is saved. The fixture's write() fills a project table and sends it through
// writeProjectSheet into a recording spreadsheet, which the tests then query by row and column,
// both counted from 1. The formulas name fixed cells, so a shift by one row breaks the sums and
// not just the look. The later saving tests pass the recorder straight to saveProjectSheet.
class ProjectSheet : public output_test::OutputTest {
 protected:
  bool write(const OutputOptions& o, const std::vector<ProjectRow>& rows) {
    return common::project::writeProjectSheet(prompter, context, project(rows), o, run, sheet);
  }
  bool grey(long row, long column) const {
    const auto* c = sheet.cell(row, column);
    // A cell that was not written counts as not grey, so a true result also proves that the cell
    // exists.
    return c && c->fill == 15;
  }

  testing_support::RecordingSpreadsheet sheet;
};

TEST_F(ProjectSheet, StoredDataWithoutOptionsSeparatesPositionsByOneRow) {
  ProjectRow empty = output_test::kLine;
  empty.menge = 0;
  ASSERT_TRUE(write(options(false, false, false, false, false), {output_test::kLine, empty, output_test::kLine}));
  EXPECT_EQ(sheet.at(1, 1), "Projekt: P1");
  EXPECT_EQ(sheet.cell(1, 10)->bold, true);
  EXPECT_EQ(sheet.at(2, 2), "17.12.2026\n09:05 Uhr");
  EXPECT_EQ(sheet.at(2, 1), "Berechnung und Kalkulation nach\ngespeicherten Projektdaten");
  // On stored data the copper quotation stands in column 7 and column 8 stays empty; the run on
  // the current bill has the same figure in column 8. The raw material formulas rely on this, as
  // they subtract G2 from H2.
  EXPECT_DOUBLE_EQ(sheet.cell(2, 7)->number, 512.30);
  EXPECT_DOUBLE_EQ(sheet.cell(2, 9)->number, 230);
  EXPECT_EQ(sheet.cell(2, 8), nullptr);
  EXPECT_EQ(sheet.cell(2, 10), nullptr);

  EXPECT_EQ(sheet.at(4, 1), "Leistung");
  EXPECT_EQ(sheet.at(5, 1), "01.02.0030");
  // Quantity in F times unit price in G. The sheet holds a formula, so the total follows when the
  // user changes either cell.
  EXPECT_EQ(sheet.at(5, 8), "=ROUND(F5 * G5 ,2 )");
  EXPECT_EQ(sheet.cell(5, 8)->bold, true);
  EXPECT_TRUE(grey(5, 8));
  EXPECT_DOUBLE_EQ(sheet.cell(5, 7)->number, 34.87);
  EXPECT_EQ(sheet.at(6, 1), "Vortext\nKabel \"NYM\" verlegen\nim Rohr");
  // The zero line writes nothing but moves the next position down by one: heading 10, not 9.
  for (long row : {7, 8, 9}) {
    for (long column = 1; column <= 11; ++column) EXPECT_EQ(sheet.cell(row, column), nullptr) << row;
  }
  EXPECT_EQ(sheet.at(10, 1), "Leistung");
  EXPECT_EQ(sheet.at(11, 8), "=ROUND(F11 * G11 ,2 )");
  EXPECT_EQ(sheet.at(14, 7), "Projekt-Summe");
  // The range runs from row 3 to the row just above the sum and so takes in headings and blank
  // rows, which SUM ignores. It therefore fits any number of positions.
  EXPECT_EQ(sheet.at(14, 8), "=ROUND(SUM(H3:H13),2 )");
  // F2 holds the tax rate in percent, so H15 is the tax and H16 the final sum.
  EXPECT_EQ(sheet.at(15, 8), "=ROUND( H14* F2/100 ,2 )");
  EXPECT_EQ(sheet.at(16, 8), "=H14 + H15");
  EXPECT_TRUE(grey(16, 8));
  EXPECT_TRUE(sheet.finished);
  EXPECT_TRUE(sheet.widths.empty()) << "autofit replaces the widths";
}

TEST_F(ProjectSheet, SixHeadRowsComeBeforeTheFirstHeading) {
  std::vector<ProjectRow> rows;
  // The rows are numbered *T1 here, without the zero of *T01; both spellings are taken as head
  // rows.
  for (int i = 1; i <= 6; ++i) rows.push_back({.lposnr = "*T" + std::to_string(i), .info = "K" + std::to_string(i)});
  rows.push_back(output_test::kLine);
  ASSERT_TRUE(write(options(false, false, false, false, false), rows));
  // The joined head text takes row 5 and pushes the first position heading from row 4 to row 7.
  EXPECT_EQ(sheet.at(5, 1), "Projekt vom: K1|K2|K3|K4|K5|K6\n");
  EXPECT_EQ(sheet.at(7, 1), "Leistung");
  EXPECT_EQ(sheet.at(8, 1), "01.02.0030");
}

TEST_F(ProjectSheet, CurrentBillWithPricesCalculationSharesAndStatistic) {
  ASSERT_TRUE(write(options(true, true, true, true, true), {output_test::kLine}));
  EXPECT_EQ(sheet.at(2, 1),
            "Berechnung und Kalkulation nach\naktueller Stückliste\nund aktuellen Kalkulationswerten");
  EXPECT_DOUBLE_EQ(sheet.cell(2, 8)->number, 512.30);
  EXPECT_EQ(sheet.at(4, 3), "Lohn/Std.");
  // Settings' rates: no wage row for the group.
  EXPECT_DOUBLE_EQ(sheet.cell(5, 2)->number, 30);
  EXPECT_DOUBLE_EQ(sheet.cell(5, 3)->number, 45.74);
  EXPECT_DOUBLE_EQ(sheet.cell(5, 4)->number, 20);
  // Row 6 gives the parts of the unit price: 12 for material with surcharge and 22,87 for wages,
  // together 34,87.
  EXPECT_DOUBLE_EQ(sheet.cell(6, 5)->number, 12);
  EXPECT_DOUBLE_EQ(sheet.cell(6, 7)->number, 22.87);
  EXPECT_EQ(sheet.at(7, 1), "Bezeichnung");
  // The description "Mantelleitung NYM-J 3x1,5" is split over columns 1 and 2 after its first
  // word.
  EXPECT_EQ(sheet.at(8, 1), "Mantelleitung");
  EXPECT_EQ(sheet.at(8, 2), "NYM-J 3x1,5");
  EXPECT_DOUBLE_EQ(sheet.cell(8, 4)->number, 2);
  // The bill row keeps the net 10, where the CSV prints 12,00. The surcharge comes in with E9
  // below and would count twice if it were already in this cell.
  EXPECT_DOUBLE_EQ(sheet.cell(8, 5)->number, 10);
  EXPECT_DOUBLE_EQ(sheet.cell(8, 6)->number, 30);
  // With the values of this run, E9 is 10 x 1,20 = 12, G9 is 45,74 / 60 x 30 = 22,87 and G5 is
  // their sum, 34,87. I5 is then 2 x 12 = 24, J5 is 69,74 - 24 = 45,74 and K5 is 30 x 2 = 60
  // minutes. The order in the list does not matter, as each entry is looked up by its cell.
  const std::vector<std::tuple<long, long, std::string>> formulas{
      {9, 6, "=SUM(F8 : F8 )"},
      {9, 5, "=ROUND(SUM(E8 : E8 ) * (1+D5/100) + N9 + P9,2 )"},
      {9, 7, "=ROUND(C5/60 *  F9 ,2 )"},
      {5, 7, "=E9 + G9"},
      {5, 9, "=ROUND(F5 * E9 ,2 )"},
      {5, 10, "=H5 - I5"},
      {5, 11, "=F9 * F5"},
      {13, 9, "=SUM(I3:I12)"},
      {13, 11, "=ROUND(SUM(K3:K12),2 )"},
      {18, 2, "=K13"},
      {23, 2, "=B20 + B22"},
      {23, 3, "=B23 / H13"},
  };
  for (const auto& [row, column, formula] : formulas) {
    EXPECT_EQ(sheet.at(row, column), formula) << row << "/" << column;
    EXPECT_TRUE(grey(row, column)) << row << "/" << column;
  }
  // Gains for one unit: 12,00 - 10,00 on material and 22,87 - 15,00 on wages. Times the quantity 2
  // they give the 4 and 15,74 of the statistic checked below.
  EXPECT_EQ(sheet.at(10, 2), "2,00 €\n7,87 €");
  EXPECT_EQ(sheet.at(11, 1), "**  01.02.0030  **");
  EXPECT_EQ(sheet.at(17, 1), "*----Projektstatistik----*");
  EXPECT_DOUBLE_EQ(sheet.cell(19, 2)->number, 4);
  EXPECT_DOUBLE_EQ(sheet.cell(21, 2)->number, 15.74);
}

TEST_F(ProjectSheet, StoredDataWithBillAndPricesKeepTheStoredUnitPrice) {
  ASSERT_TRUE(write(options(false, true, true, false, false), {output_test::kLine}));
  EXPECT_EQ(sheet.at(9, 6), "=SUM(F8 : F8 )") << "the bill is summed";
  ASSERT_NE(sheet.cell(5, 7), nullptr);
  // The current run has the formula =E9 + G9 in this cell. On stored data it must be the plain
  // figure from the project row, or a bill changed since then would alter the price.
  EXPECT_EQ(sheet.cell(5, 7)->kind, "currency");
  EXPECT_DOUBLE_EQ(sheet.cell(5, 7)->number, 34.87);
}

TEST_F(ProjectSheet, MissingPositionAndEmptyBill) {
  // Adds the position without any bill line, which leads to the text "keine Stückliste" below.
  addPosition("01.02.0040");
  ASSERT_TRUE(write(options(false, true, false, false, false),
                    {{.lposnr = "99.99.9999", .menge = 1}, {.lposnr = "01.02.0040", .menge = 1, .ep = 5}}));
  // The message takes the place of the heading in row 4, and the next position starts two rows
  // further down, in row 6.
  EXPECT_EQ(sheet.at(4, 1), "99.99.9999 Leistungsposition nicht im Datenbestand");
  EXPECT_EQ(sheet.at(6, 1), "Leistung");
  EXPECT_EQ(sheet.at(7, 1), "01.02.0040");
  EXPECT_EQ(sheet.at(9, 1), "keine Stückliste");
  EXPECT_EQ(sheet.at(10, 1), "**  01.02.0040  **");
  EXPECT_EQ(sheet.at(12, 7), "Projekt-Summe");
}

TEST_F(ProjectSheet, CancelLeavesNoSumsButFinishesTheSheet) {
  // The hook is called during the run and stands in for a user who presses cancel between two
  // positions.
  run.pumpEvents = [this] { context.cancel = true; };
  EXPECT_FALSE(write(options(false, false, false, false, false), {output_test::kLine, output_test::kLine}));
  // The sheet must be finished after a cancel as well, even though write() returns false.
  EXPECT_TRUE(sheet.finished);
  for (const auto& [at, cell] : sheet.cells) EXPECT_NE(cell.value, "Projekt-Summe");
  // Row 9 is where the heading of a second position would land, after heading 4, data 5 and text
  // 6.
  EXPECT_EQ(sheet.cell(9, 1), nullptr) << "the second position is not written";
}

TEST_F(ProjectSheet, SavingAsksBeforeReplacingAndOpensTheFile) {
  project({output_test::kLine});
  const std::filesystem::path target = projectFile("P1.xlsx");
  EXPECT_EQ(common::project::saveProjectSheet(prompter, context, "P1", sheet), target);
  EXPECT_EQ(sheet.sheetName, "P1") << "the sheet is named after the project";
  ASSERT_EQ(launcher.locals.size(), 1u);
  EXPECT_EQ(launcher.locals[0], target);

  testing_support::RecordingSpreadsheet second;
  prompter.answer(false);
  // An empty path tells the caller that nothing was saved. One message in total shows that the
  // first save, with no file in the way, asked nothing.
  EXPECT_TRUE(common::project::saveProjectSheet(prompter, context, "P1", second).empty());
  ASSERT_EQ(prompter.messages().size(), 1u);
  EXPECT_EQ(prompter.messages()[0].caption, "Datei-Speichern");
  EXPECT_TRUE(second.saved.empty());

  prompter.answer(true);
  EXPECT_EQ(common::project::saveProjectSheet(prompter, context, "P1", second), target);
  EXPECT_EQ(testing_support::fileText(target), "workbook");
  // Looks for dot-named files in the target folder: if a save goes through a temporary file there,
  // it may not leave it behind.
  for (const auto& entry : std::filesystem::directory_iterator(target.parent_path())) {
    EXPECT_FALSE(entry.path().filename().string().starts_with(".")) << "left behind: " << entry.path();
  }
  // The two successful saves opened the file, the declined one did not.
  EXPECT_EQ(launcher.locals.size(), 2u);
}

TEST_F(ProjectSheet, ALinkPlantedAtTheNameIsReplacedNeverWrittenThrough) {
  project({output_test::kLine});
  const std::filesystem::path target = projectFile("P1.xlsx"), own = target.parent_path().parent_path() / "eigen";
  // The link points to a file that does not exist. A plain exists() follows links and would report
  // the name as free, and writing to it would then create the file at the other end.
  std::filesystem::create_symlink(own, target);
  EXPECT_EQ(common::project::saveProjectSheet(prompter, context, "P1", sheet), target);
  EXPECT_TRUE(prompter.messages().empty());
  // symlink_status looks at the entry itself, so this shows that nothing at all was made at the
  // link's destination.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(own)));
  EXPECT_FALSE(std::filesystem::is_symlink(target));
  EXPECT_EQ(testing_support::fileText(target), "workbook");
}

TEST_F(ProjectSheet, CopperAndAluminiumOfABillRowFillTheirWeightAndDifferenceColumns) {
  context.settings.rawMaterials.quotations[0] = {"CU", 700};
  context.settings.rawMaterials.quotations[1] = {"AL", 250};
  context.settings.RohBezug = false;
  addPosition("01.02.0050");
  // The last argument is the quantity 3, by which the weights below are multiplied. The number
  // 100001 leads to the article record added next, whose GH_KZ and ART_NUM in turn lead to the raw
  // article; all of these have to match.
  addLine("01.02.0050", "1", "2", "100001", 3);
  add(tables().C_Server, {{"GH_KZ1", "RIRE"}, {"NUMMER", "100001"}, {"KATALOG", "01"}, {"GH_KZ", "DXL "},
                          {"SCHALTER", "3"}, {"ART_NUM", "N-1"}, {"ALTERNATE", "ALT"}});
  // Slot 1 copper 43,0 kg, slot 2 aluminium 20,0 kg, slot 3 brass without weight.
  addRawArticle("DXL ", "N-1", {{"01", "4300", "150"}, {"02", "2000", "230"}, {"05", "0", "300"}});
  ASSERT_TRUE(write(options(true, true, true, false, false), {{.lposnr = "01.02.0050", .menge = 1}}));
  ASSERT_EQ(sheet.at(7, 1), "Bezeichnung");
  EXPECT_EQ(sheet.at(7, 13), "Roh-Gew. CU");
  EXPECT_EQ(sheet.at(7, 16), "Roh-Diff.AL");
  EXPECT_DOUBLE_EQ(sheet.cell(8, 13)->number, 129);  // 43,0 x 3
  EXPECT_EQ(sheet.at(8, 14), "=ROUND(M8* (H2- G2)/100000 ,2 )");
  EXPECT_DOUBLE_EQ(sheet.cell(8, 15)->number, 60);
  EXPECT_EQ(sheet.at(8, 16), "=ROUND(O8* (J2- i2)/100000 ,2 )");
  EXPECT_TRUE(grey(8, 14));
  EXPECT_TRUE(grey(8, 16));
  // Columns 17 and 18 would be the third pair. The brass slot has weight 0, so it gets neither a
  // heading nor a value.
  for (long column : {17, 18}) {
    EXPECT_EQ(sheet.cell(7, column), nullptr) << column;
    EXPECT_EQ(sheet.cell(8, column), nullptr) << column;
  }
  // N9 and P9 are the cells that the material formula in E9 adds, so these sums have to stay in
  // the row directly below the bill.
  EXPECT_EQ(sheet.at(9, 14), "=SUM(N8 : N8 )");
  EXPECT_EQ(sheet.at(9, 16), "=SUM(P8 : P8 )");
}

}  // namespace
