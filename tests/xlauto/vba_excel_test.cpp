// VBA_Excel's workbooks as another reader sees them: Debian's python3-openpyxl.
#include "xlauto/vba_excel.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/command_output.h"
#include "tests/support/file_text.h"
#include "tests/support/recording_prompter.h"
#include "tests/support/temp_dir.h"
#include "xlauto/excel_notation.h"
#include "xlauto/open_excel.h"

namespace {

namespace fs = std::filesystem;

// The workbook's first sheet through openpyxl; not an object when the peer failed.
nlohmann::json readBack(const fs::path& file) {
  // With exceptions turned off, output that is no JSON parses to a discarded value, so a failed
  // script shows as a failed is_object() in the test and not as a throw. The single quotes keep a
  // path with blanks one shell argument.
  return nlohmann::json::parse(testing_support::commandOutput("/usr/bin/python3 '" QOR_SOURCE_DIR
                                                               "/tests/xlauto/read_workbook.py' '" + file.string() + "'"),
                               nullptr, false);
}

// Fills one row per case, saves, and compares what the other reader finds. The arguments after the
// value are row, then column: (15, 3, 2) below means cell B3.
TEST(VbaExcel, CellsAsTheFileHoldsThem) {
  testing_support::TempDir dir;
  xlauto::VBA_Excel sheet;
  sheet.FuellZelleText("  abc  ", 1, 1, 20.0, true);
  sheet.FuellZelleWrapText("Zeile 1\nZeile 2", 2, 1);
  sheet.FuellZelleZahl(1234.5, 3, 1);
  sheet.FuellZelleWaehr(1234.5, 4, 1);
  sheet.FuellZelleProzent(0.155, 5, 1);
  // The formula comes back in upper case and without its blanks; "%" picks the number format 0.0%,
  // "W" below the euro format.
  sheet.FuellZelleFormel("=round(a3 * 2 ,2 )", 6, 1, "%", true);
  sheet.FuellZelleFormel("=A3", 7, 1, "W", true);
  sheet.FuellZelleFormel("=A3", 7, 1, "W");  // bold absent: the earlier bold stays
  // Blanks inside a quoted string belong to the text and must survive, unlike those around
  // operators.
  sheet.FuellZelleFormel("=A3&\" a b\"", 8, 1, "Z", false);
  // Without the last argument the number is a palette index, 15 giving C0C0C0; with true it is a
  // colour number with red in its lowest byte, so 255 gives FF0000.
  sheet.BackColor(15, 3, 2);
  sheet.BackColor(255, 4, 2, true);
  sheet.FontSize(14, 2, 3);
  sheet.FuellZelleZahl(1, 9, 1);
  sheet.FuellZelleText("ersetzt", 9, 1);  // a second value replaces the first
  const fs::path file = dir / "Projekt.xlsx";
  ASSERT_TRUE(sheet.SaveAs(file));

  const nlohmann::json book = readBack(file);
  ASSERT_TRUE(book.is_object());
  const auto& cells = book["cells"];
  EXPECT_EQ(cells["A1"]["value"], "abc");
  EXPECT_EQ(cells["A1"]["format"], "@");
  EXPECT_TRUE(cells["A1"]["bold"]);
  EXPECT_NEAR(book["widths"]["A"].get<double>(), 20, 1);  // the file adds the cell padding
  EXPECT_EQ(cells["A2"]["value"], "Zeile 1\nZeile 2");
  EXPECT_TRUE(cells["A2"]["wrap"]);
  EXPECT_EQ(cells["A3"]["value"], 1234.5);
  EXPECT_EQ(cells["A3"]["format"], "0.00");
  EXPECT_EQ(cells["A4"]["format"], "#,##0.00 \"€\"");
  EXPECT_EQ(cells["A5"]["format"], "0.0%");
  EXPECT_EQ(cells["A6"]["value"], "=ROUND(A3*2,2)");
  EXPECT_EQ(cells["A6"]["format"], "0.0%");
  EXPECT_TRUE(cells["A6"]["bold"]);
  EXPECT_TRUE(cells["A7"]["bold"]);
  EXPECT_EQ(cells["A7"]["format"], "#,##0.00 \"€\"");
  EXPECT_EQ(cells["A8"]["value"], "=A3&\" a b\"");
  EXPECT_FALSE(cells["A8"]["bold"]);
  EXPECT_EQ(cells["B3"]["fill"], "C0C0C0");
  EXPECT_EQ(cells["B4"]["fill"], "FF0000");
  EXPECT_EQ(cells["C2"]["size"], 14);
  EXPECT_EQ(cells["A9"]["value"], "ersetzt");
}

TEST(VbaExcel, TheSheetCarriesTheNameItWasGivenAsATabMayHoldIt) {
  const std::pair<const char*, const char*> cases[] = {
      {"Müller Küche", "Müller Küche"},
      {"Bau[2]: A/B*?\\", "Bau_2__ A_B___"},
      {"'Angebot'", "Angebot"},
      {"Ein sehr langer Projektname für das Bürogebäude", "Ein sehr langer Projektname für"},
  };
  for (const auto& [name, tab] : cases) {
    SCOPED_TRACE(name);
    testing_support::TempDir dir;
    xlauto::VBA_Excel sheet;
    sheet.FuellZelleText("x", 1, 1);
    sheet.nameSheet(name);
    const fs::path file = dir / "Projekt.xlsx";
    ASSERT_TRUE(sheet.SaveAs(file));
    const nlohmann::json book = readBack(file);
    ASSERT_TRUE(book.is_object());
    EXPECT_EQ(book["name"], tab);
  }
}

TEST(VbaExcel, AutofitReplacesTheWidthsByTheLongestShownText) {
  testing_support::TempDir dir;
  xlauto::VBA_Excel sheet;
  // Column 1 starts wider than its texts need, so the fit must narrow as well as widen; column 3
  // gets a width but no value.
  sheet.Zellenbreite(1, 1, 50);
  sheet.Zellenbreite(1, 3, 7);
  sheet.FuellZelleText("kurz", 1, 1);
  sheet.FuellZelleWrapText("eine lange Zeile\nkurz", 2, 1);
  sheet.FuellZelleWaehr(1234567.5, 1, 2);  // shows "1,234,567.50 €"
  sheet.Beenden();
  const auto& widths = sheet.cells().widths;
  // Each line of a wrapped text counts by itself: 16 characters plus 2, not the 21 of the whole
  // text.
  EXPECT_EQ(widths.at(1), 18);  // "eine lange Zeile" and a margin of two
  // The formatted value counts, not the bare number: 14 characters plus 2, with the € as one
  // character.
  EXPECT_EQ(widths.at(2), 16);
  EXPECT_EQ(widths.at(3), 7) << "an empty column keeps its width";
}

TEST(VbaExcel, SaveAsLeavesAnExistingFileAlone) {
  testing_support::TempDir dir;
  const fs::path file = dir / "Projekt.xlsx";
  testing_support::writeFileText(file, "alt");
  xlauto::VBA_Excel sheet;
  sheet.FuellZelleText("neu", 1, 1);
  EXPECT_FALSE(sheet.SaveAs(file));
  EXPECT_EQ(testing_support::fileText(file), "alt");
  EXPECT_FALSE(sheet.SaveAs(dir / "fehlt" / "Projekt.xlsx"));
  EXPECT_EQ(sheet.SaveFormat(), 51);
}

TEST(VbaExcel, NotationOfTheObjectModel) {
  const struct {
    const char* formula;
    const char* stored;
  } formulas[] = {{"=ROUND(F5 * G5 ,2 )", "=ROUND(F5*G5,2)"}, {"=sum(f2:f4)", "=SUM(F2:F4)"},
                  {"=i2&\" kg Cu\"", "=I2&\" kg Cu\""}};
  for (const auto& c : formulas) EXPECT_EQ(xlauto::fileFormula(c.formula), c.stored) << c.formula;
  uint32_t rgb = 0;
  EXPECT_TRUE(xlauto::paletteColour(15, rgb));
  EXPECT_EQ(rgb, 0xC0C0C0u);
  // An index beyond the palette is reported by false, so a caller has to test the result before
  // using rgb.
  EXPECT_FALSE(xlauto::paletteColour(57, rgb));
  EXPECT_EQ(xlauto::rgbOfExcelColour(255), 0xFF0000u);
  // The outer bytes change places and green stays: CC 99 66 is blue, green, red and becomes 66 99
  // CC.
  EXPECT_EQ(xlauto::rgbOfExcelColour(0xCC9966), 0x6699CCu);
}

TEST(OpenExcel, NewSheetOrNothing) {
  testing_support::TempDir dir;
  testing_support::RecordingPrompter prompter;
  EXPECT_NE(xlauto::OpenExcel(prompter, ""), nullptr);
  EXPECT_TRUE(prompter.messages().empty());

  const std::string missing = (dir / "fehlt.xlsx").string();
  prompter.answer(false);
  EXPECT_EQ(xlauto::OpenExcel(prompter, missing), nullptr);
  prompter.answer(true);
  EXPECT_NE(xlauto::OpenExcel(prompter, missing), nullptr);
  // One question for each call with the missing file; the call with the empty name added none.
  ASSERT_EQ(prompter.messages().size(), 2u);
  EXPECT_EQ(prompter.messages()[0].caption, "Microsoft-Excel");
  EXPECT_EQ(prompter.messages()[0].text,
            "die Datei\r\n" + missing + "\r\nkonnte nicht gefunden werden.\r\n\r\nSoll diese Datei neu angelegt werden ?");

  // This file exists but holds no workbook: the result is null, and nothing counts as open
  // afterwards.
  testing_support::writeFileText(dir / "da.xlsx", "x");
  EXPECT_EQ(xlauto::OpenExcel(prompter, (dir / "da.xlsx").string()), nullptr);
  EXPECT_FALSE(xlauto::IsExcelOpen());
}

}  // namespace
