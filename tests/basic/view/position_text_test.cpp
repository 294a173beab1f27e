/*
 * Checks the text shown for a position: the head with number and texts, the optional bill, and the
 * block of values with wage, material and raw-material lines. Most tests start from bookPosition
 * and settingsWithCopper, change one thing and compare the text that pane returns. Expected
 * amounts depend on the numbers in those two helpers, so changing a helper shifts results in
 * several tests.
 */
#include "basic/view/position_text.h"

#include <gtest/gtest.h>

#include "common/strings/text.h"

namespace {

using basic::BillRow;
using basic::PaneOptions;
using basic::PaneSettings;
using basic::ShownPosition;

const std::string kHyphens = "\r\n------------------------------\r\n";

// Copper has basis 150 and a quotation chosen by the test. Aluminium is quoted at its basis of
// 230, so it can appear as a line without changing the price.
PaneSettings settingsWithCopper(double quotation) {
  PaneSettings settings;
  settings.lohn = "45,74";
  settings.matZu = "20";
  settings.rawMaterials.basis[0] = {"CU", "150"};
  settings.rawMaterials.quotations[0] = {"CU", quotation};
  settings.rawMaterials.basis[1] = {"AL", "230"};
  settings.rawMaterials.quotations[1] = {"AL", 230};
  return settings;
}

// Book values of 100 EUR material and 30 minutes, with 1000 g of copper and no correction.
ShownPosition bookPosition() {
  ShownPosition position;
  position.lposnr = "01.02.0030    ";
  position.pnotiz = "Schuko-Steckdose liefern";
  position.mat = 100;
  position.ae = 30;
  position.rawSlots[0] = {"CU", "1000", ""};
  return position;
}

// Passes no wage rows, so wage and material surcharge come from the settings. The test of the wage
// row calls positionPaneText itself.
std::string pane(const ShownPosition& position, const PaneSettings& settings, const PaneOptions& options = {},
                 const std::vector<BillRow>& bill = {}) {
  return basic::positionPaneText(position, options, {}, settings, bill).text;
}

// Cuts the head away. The closing hyphens begin with the same characters, but find stops at the
// heading of the values, which comes first. A text without values would make substr throw.
std::string valuesOf(const std::string& text) { return text.substr(text.find("\r\n------")); }

TEST(PositionText, BookValuesPricedWithTheDailyQuotationPlusOnePercent) {
  // Copper goes out at 1,01 x 150 / 100 = 1,515 and comes in at 1,01 x 700 / 100 = 7,07, so 100
  // becomes 105,56. The wage is 30 x 45,74 / 60 = 22,87.
  PaneSettings settings = settingsWithCopper(700);
  settings.kalk = true;
  EXPECT_EQ(pane(bookPosition(), settings),
            "01.02.0030 Schuko-Steckdose liefern\r\n"
            "\r\n------kalkulierte Werte-------\r\n"
            "Bauzeit/Min.(30,00) Lohn(45,74 Std.) = 22,87 EUR\r\n"
            "Material 105,56 EUR +(20%) = 126,67 EUR"
            "\r\nRohstoff CU( TN 700) * Gewicht 1000 g"
            "\r\nSumme 149,54 EUR  ohne MWST." +
                kHyphens);
  // Without this switch the one percent is dropped: 100 - 1,50 + 7,00 = 105,50.
  settings.rohBezug = false;
  EXPECT_NE(pane(bookPosition(), settings).find("Material 105,50 EUR"), std::string::npos);
}

TEST(PositionText, BookValueCases) {
  struct Case {
    const char* name;
    double quotation;
    std::array<basic::BookRawSlot, 2> slots;
    bool kalk;
    std::string values;
  };
  // The correction is taken off both the old and the new share, so the net price stays at 105,56
  // and only the included surcharge shows it. The raw-material line is printed even where the
  // quotation equals the basis and the price does not move.
  const Case cases[] = {
      {"quotation equal to the basis", 150, {{{"CU", "1000", ""}}}, false,
       "\r\n------kumulierte Buchwerte-------\r\nBauzeit/Min. 30,00\r\nMat-Netto 100,00 EUR"
       "\r\nRohstoff CU( TN 150) * Gewicht 1000 g" + kHyphens},
      // (1,01 x 150 - 5) / 100 = 1,465 out, (1,01 x 700 - 5) / 100 = 7,02 in.
      {"a correction", 700, {{{"CU", "1000", "5"}}}, false,
       "\r\n------kumulierte Buchwerte-------\r\nBauzeit/Min. 30,00\r\nMat-Netto 105,56 EUR"
       " * enthaltener Rohstoffzuschlag 7,02 EUR\r\nRohstoff CU( TN 700) * Gewicht 1000 g * Korrektur 5" + kHyphens},
      // Copper 7,07 - 1,515 and aluminium 2,323 - 2,323 (weight 1000, quotation = basis 230), rounded once.
      {"two raw materials", 700, {{{"CU", "1000", ""}, {"AL", "1000", ""}}}, true,
       "\r\n------kalkulierte Werte-------\r\nBauzeit/Min.(30,00) Lohn(45,74 Std.) = 22,87 EUR\r\n"
       "Material 105,56 EUR +(20%) = 126,67 EUR\r\nRohstoff CU( TN 700) * Gewicht 1000 g"
       "\r\nRohstoff AL( TN 230) * Gewicht 1000 g\r\nSumme 149,54 EUR  ohne MWST." + kHyphens},
      {"a kind without quotation has no line and no share", 700, {{{"PB", "500", ""}}}, false,
       "\r\n------kumulierte Buchwerte-------\r\nBauzeit/Min. 30,00\r\nMat-Netto 100,00 EUR" + kHyphens},
  };
  for (const Case& c : cases) {
    PaneSettings settings = settingsWithCopper(c.quotation);
    settings.kalk = c.kalk;
    ShownPosition position = bookPosition();
    // Replaces the copper slot that bookPosition filled in, so each case has just its own
    // materials.
    position.rawSlots = {c.slots[0], c.slots[1]};
    EXPECT_EQ(valuesOf(pane(position, settings)), c.values) << c.name;
  }
}

TEST(PositionText, HeadOfNumberShortTextPreTextAndPositionText) {
  struct Case {
    const char* preText;
    const char* positionText;
    bool shortText;
    bool merge;
    const char* head;
  };
  // Merging joins pre-text and position text with a blank instead of a line break. A position text
  // made up of bold parts only adds nothing to the head, and a line break already at its end is
  // not doubled.
  const Case cases[] = {
      {"Vortext", "Text", false, false, "01.02.0030 Vortext\r\nText\r\n"},
      {"Vortext", "Text", false, true, "01.02.0030 Vortext Text\r\n"},
      {"", "Text", false, false, "01.02.0030 Text\r\n"},
      {"Vortext", "", false, false, "01.02.0030 Vortext\r\n"},
      {"Vortext", "Text", true, false, "01.02.0030 [ Kurz ]\r\nVortext\r\nText\r\n"},
      {"Vortext", "<B>Hinweis</B>  <b>zwei</b>", false, false, "01.02.0030 Vortext\r\n"},
      {"", "Text\r\n", false, false, "01.02.0030 Text\r\n"},
  };
  for (const Case& c : cases) {
    ShownPosition position = bookPosition();
    position.knotiz = "Kurz  ";
    position.preText = c.preText;
    position.pnotiz = c.positionText;
    const std::string text = pane(position, settingsWithCopper(700), {.merge = c.merge, .shortText = c.shortText});
    // The head ends with its own line break and the values start with another, so this cut keeps
    // the head's closing break.
    EXPECT_EQ(text.substr(0, text.find("\r\n------")), c.head) << c.preText << "|" << c.positionText;
  }
}

// The type is the same in every row and the minutes stay unset; tests that need eAe60s assign it
// afterwards.
BillRow billRow(const char* kind, const char* supplier, const char* number, const char* alternate, double quantity,
                const char* description, double price) {
  BillRow row;
  row.cSchalter = kind;
  row.cGh = supplier;
  row.cArtNum = number;
  row.cAltNum = alternate;
  row.menge = quantity;
  row.elBez = description;
  row.elTyp = "UP ";
  row.elPreis = price;
  return row;
}

TEST(PositionText, BillLinesAreNinetyNineCharactersInFixedColumns) {
  std::vector<BillRow> bill = {
      billRow("3", "DXL ", "N-1            ", "ALT-1          ", 1, " Steckdose ", 12.5),
      billRow("1", "GH1 ", "4012345000017  ", "A-7            ", 12.25, std::string(70, 'x').c_str(), 1234.5),
  };
  bill[0].eAe60s = 10.5;
  bill[1].eAe60s = 3;
  const std::string text = pane(bookPosition(), settingsWithCopper(700), {.bill = true}, bill);
  const std::string heading = "\r\nStückliste (DXL) bestehend aus:\r\n";
  const std::size_t start = text.find(heading);
  ASSERT_NE(start, std::string::npos) << text;
  std::vector<std::string> lines;
  // Collects the column heading and the two rows; end + 2 steps over the line break.
  for (std::size_t at = start + heading.size(); lines.size() < 3;) {
    const std::size_t end = text.find("\r\n", at);
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  using common::padr;
  EXPECT_EQ(lines[0], "   Menge" + padr(" Art.Nummer", 19) + "Bezeichnung" + std::string(56, ' ') + "Preis");
  EXPECT_EQ(lines[1], "    1,00 " + padr("N-1", 18) + padr("Steckdose UP", 60) + " " + "      12,50");
  EXPECT_EQ(lines[2], "   12,25 " + padr("GH1 A-7", 18) + std::string(60, 'x') + " " + "    1234,50");
  // 8 for the quantity, a blank, 18 for the number, 60 for the description, a blank and 11 for the
  // price make 99.
  for (const std::string& line : lines) EXPECT_EQ(line.size(), 99u) << line;
}

TEST(PositionText, TheArticleNumberFollowsTheSearchKindAndTheAlternativeBox) {
  struct Case {
    const char* kind;
    bool alternative;
    const char* supplier;
    const char* shown;
  };
  // Kind "1" shows the alternate number and "3" or an empty kind the article number; the box swaps
  // the two. A foreign supplier goes in front with all four characters, so "GH1 " leaves a gap and
  // "GH01" does not.
  const Case cases[] = {
      {"1", false, "DXL ", "ALT"}, {"1", true, "DXL ", "ART"}, {"3", false, "DXL ", "ART"},
      {"3", true, "DXL ", "ALT"},  {"", false, "DXL ", "ART"}, {"3", false, "GH1 ", "GH1 ART"},
      {"3", false, "GH01", "GH01ART"},
  };
  for (const Case& c : cases) {
    const BillRow row = billRow(c.kind, c.supplier, "ART", "ALT", 1, "", 0);
    EXPECT_EQ(basic::billArticleNumber(row, "DXL ", c.alternative), common::padr(c.shown, 18))
        << c.kind << c.alternative << c.supplier;
  }
  // Four characters of supplier and fifteen of number exceed the 18 columns, so the final 5 is cut
  // off.
  BillRow longNumber = billRow("3", "GH01", "123456789012345", "", 1, "", 0);
  EXPECT_EQ(basic::billArticleNumber(longNumber, "DXL ", false), "GH0112345678901234");
}

TEST(PositionText, BillValuesSumTheRowsAndTheirRawMaterial) {
  // Prices and minutes are added as they stand (12,50 + 7,25 and 10,5 + 3), while the weight is
  // multiplied by the quantity: 2 x 10 g = 20 g. The correction is 150 x 20 / 1000 = 3. The
  // position's own 100 EUR and 30 minutes play no part.
  std::vector<BillRow> bill = {billRow("3", "DXL ", "N-1", "", 2, "Kabel", 12.5),
                               billRow("3", "DXL ", "N-2", "", 1, "Dose", 7.25)};
  bill[0].eAe60s = 10.5;
  bill[1].eAe60s = 3;
  bill[0].rawSlots[0] = {"CU", "10", "150"};
  PaneSettings settings = settingsWithCopper(700);
  EXPECT_EQ(valuesOf(pane(bookPosition(), settings, {.bill = true}, bill)),
            "\r\n------Stücklisten-Werte-------\r\nBauzeit/Min. 13,50\r\nMat-Netto 19,75 EUR"
            "\r\nRohstoff CU( TN 700) * Gewicht 20 g * Korrektur 3" + kHyphens);

  // The surcharge is only named as included; the material stays at 19,75.
  bill[0].suzuschlag = 0.4;
  settings.kalk = true;
  // 13,5 minutes x 45,74 / 60 = 10,29; 19,75 x 1,2 = 23,70.
  EXPECT_EQ(valuesOf(pane(bookPosition(), settings, {.bill = true}, bill)),
            "\r\n------kalkulierte Werte-------\r\nBauzeit/Min.(13,50) Lohn(45,74 Std.) = 10,29 EUR\r\n"
            "Material 19,75 EUR +(20%) = 23,70 EUR * enthaltener Rohstoffzuschlag 0,40 EUR"
            "\r\nRohstoff CU( TN 700) * Gewicht 20 g * Korrektur 3\r\nSumme 33,99 EUR  ohne MWST." + kHyphens);

  // With the bill chosen but empty, the values are zero and do not fall back to the book values.
  EXPECT_EQ(valuesOf(pane(bookPosition(), settings, {.bill = true}, {})),
            "\r\n------kalkulierte Werte-------\r\nBauzeit/Min.(0,00) Lohn(45,74 Std.) = 0,00 EUR\r\n"
            "Material 0,00 EUR +(20%) = 0,00 EUR\r\nRohstoff CU( TN 700) * Gewicht 0 g * Korrektur 0"
            "\r\nSumme 0,00 EUR  ohne MWST." + kHyphens)
      << "an empty bill: no list, the heading all the same";
}

TEST(PositionText, TheWageRowOfThePositionReplacesTheSettings) {
  common::WageParameterRow row;
  row.rates.lohn1 = "50,00";
  row.rates.matzu1 = "10";
  // The range is written without dots and covers the whole group 01.02, so position 01.02.0030
  // falls into it.
  row.ablpos = "0102";
  row.bislpos = "0102";
  // With the quotation at the basis the material stays at 100, so the row's 10 percent gives
  // 110,00 and its wage 30 x 50 / 60 = 25,00.
  PaneSettings settings = settingsWithCopper(150);
  settings.kalk = true;
  const basic::PaneText shown = basic::positionPaneText(bookPosition(), {}, {row}, settings, {});
  ASSERT_TRUE(shown.wageRow);
  EXPECT_EQ(shown.wageRow->rates.lohn1, "50,00");
  EXPECT_NE(shown.text.find("Lohn(50,00 Std.) = 25,00 EUR"), std::string::npos) << shown.text;
  EXPECT_NE(shown.text.find("+(10%) = 110,00 EUR"), std::string::npos) << shown.text;

  settings.lohn.clear();
  settings.matZu.clear();
  EXPECT_NE(pane(bookPosition(), settings).find("Lohn(0 Std.) = 0,00 EUR"), std::string::npos)
      << "no row and empty settings";
}

TEST(PositionText, TheSearchTermIsMarkedWithOrWithoutCase) {
  const struct {
    const char* term;
    bool caseSensitive;
    std::size_t at;
  } cases[] = {{"schuko", false, 13}, {"schuko", true, 0}, {"Schuko", true, 20}, {"", false, 0}, {"fehlt", false, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(basic::searchMark("Steckdose [ SCHUKO Schuko ]", c.term, c.caseSensitive), c.at)
        << c.term << c.caseSensitive;
  }
}

}  // namespace
