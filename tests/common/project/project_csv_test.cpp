// The project CSV: its bytes for the options of the print group, and the ends of a run.
#include "common/project/project_csv.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "common/project/cumulated_bill.h"
#include "common/project/project_print.h"
#include "platform/codepage.h"
#include "tests/common/project/output_fixture.h"
#include "tests/support/file_text.h"

namespace {

using common::project::OutputOptions;
using testing_support::ProjectRow;

// Compares the whole text of the project CSV with literal expectations for different print
// options, and checks what happens when a write fails or an output file is in use. Most tests go
// through csv(), which runs DRUCKCSV into P1.CSV and decodes the result; the failure test calls
// writeProjectCsv with a sink of its own. The three constants hold the heading, row and totals
// shared by the runs on stored data, so a change to that layout is made here once. Blanks and line
// ends count, as the comparison is exact.
constexpr const char* kStoredHeading =
    "Projekt-Druck vom 17.12.2026 - 09:05:03 Uhr\r\nProjekt : P1\r\n\r\n"
    "Berechnung und Kalkulation nach gespeicherten Projektdaten\r\n\r\n"
    "Leistungsposition; Vor-Positionstext; Mat.Netto; Mat+Zuschlag; Bauzeit/Min; Lohn/Min; Menge; Einzelpreis; "
    "Gesamtpreis\r\n\r\n";
// The figures follow from each other: 10,00 material plus 20 % is 12,00, 30 minutes at 45,74 an
// hour is 22,87, together 34,87, and twice that is 69,74. Double quotes inside the position text
// appear as single ones, since the field itself is enclosed in double quotes. Net material has
// four decimals here, while the current calculation prints two.
constexpr const char* kStoredRow =
    "\" 01.02.0030\";\"Vortext \nKabel 'NYM' verlegen \nim Rohr\"; 10,0000 € ; 12,00 € ;30,00;22,87 € ;2,000;34,87 € ;"
    "69,74 € \r\n";
// 19 % of 69,74 is 13,2506, printed as 13,25, and 69,74 + 13,25 gives 82,99.
constexpr const char* kTotals =
    "Projekt-Summe: ;;;69,74 € \r\n19.0 % gesetzl. Mwst.: ;;;13,25 € \r\nProjekt-Endsumme: ;;;82,99 € \r\n\r\n";

using output_test::options;

class ProjectCsv : public output_test::OutputTest {
 protected:
  // The file of a run, decoded from Windows-1252 after checking that it is single-byte text.
  std::string csv(const OutputOptions& o, const std::vector<ProjectRow>& rows = {output_test::kLine}) {
    common::project::DRUCKCSV(prompter, context, project(rows), o, run, probe);
    const std::string bytes = testing_support::fileText(projectFile("P1.CSV"));
    // Decoding lets the expectations be written as ordinary UTF-8 literals with umlauts and the
    // euro sign.
    return platform::toUtf8(bytes, platform::CodePage::Windows1252);
  }
};

TEST_F(ProjectCsv, StoredProjectDataWithoutOptions) {
  EXPECT_EQ(csv(options(false, false, false, false)), std::string(kStoredHeading) + kStoredRow + "\r\n\r\n" + kTotals);
  // Reads the raw bytes again, because the decoded text no longer tells which byte stood for the
  // euro sign.
  EXPECT_NE(testing_support::fileText(projectFile("P1.CSV")).find(" \x80 "), std::string::npos) << "euro as 0x80";
  // A successful run hands the finished file to the launcher once.
  ASSERT_EQ(launcher.locals.size(), 1u);
  EXPECT_EQ(launcher.locals[0], projectFile("P1.CSV"));
  EXPECT_TRUE(prompter.messages().empty());
}

TEST_F(ProjectCsv, StoredProjectDataWithCalculationAndStatistic) {
  // The statistic multiplies by the quantity 2: 60 minutes, material gain 2 x 2,00 = 4,00, wage
  // gain 2 x 22,87 = 45,74. Own costs are the net material alone, 2 x 10,00 = 20,00, which leaves
  // 69,74 - 20,00 = 49,74, or 71,32 % of the project sum.
  EXPECT_EQ(csv(options(false, false, false, true)),
            std::string(kStoredHeading) + kStoredRow +
                "Kalkulation bei Menge=1 bezogen auf Projekt-Übergabewerte\r\n"
                "Mat/Netto: 10,00 €    Mat/Aufschlag: 20,00 % = 2,00 €   > 12,00 € \r\n"
                "Bauzeit/Min.: 30,00   Lohn/Std.: 45,74 €  = 22,87 € \r\n\r\n\r\n\r\n" +
                kTotals +
                "*----Projektstatistik----*\r\nBauzeit-Summe: 60,00 Min.\r\nMaterialertrag: 4,00 € \r\n"
                "Lohnertrag: 45,74 € \r\nProjekt-Selbstkosten: 20,00 € \r\nDeckungsbeitrag: 49,74 €  = 71,32 %\r\n" +
                std::string(40, '-') + "\r\n\r\n");
}

TEST_F(ProjectCsv, CurrentCalculationWithBillPricesCalculationAndLineWidth) {
  // The first four flags choose, in this order, the current calculation, the bill, its prices, and
  // the calculation with the statistic; 12 is the line width. "Kabel 'NYM'" has 11 characters and
  // fits, so "verlegen" moves to the next line. Unlike the stored run, own costs here include
  // wages: 20,00 material + 30,00 wages = 50,00. That lowers the wage gain to 45,74 - 30,00 =
  // 15,74 and the contribution to 69,74 - 50,00 = 19,74.
  EXPECT_EQ(csv(options(true, true, true, true, false, 12)),
            "Projekt-Druck vom 17.12.2026 - 09:05:03 Uhr\r\nProjekt : P1\r\n\r\n"
            "Berechnung und Kalkulation nach aktueller Stückliste und aktuellen Kalkulationswerten\r\n"
            "Tagesnotiz CU = 512,30 € /100Kg\r\n\r\n"
            "Leistungsposition; Vor-Positionstext; Mat.Netto; Mat+Zuschlag; Bauzeit/Min; Lohn/Min; Menge; Einzelpreis; "
            "Gesamtpreis\r\n\r\n"
            "\" 01.02.0030\";\"Vortext\r\nKabel 'NYM'\nverlegen\nim Rohr\r\n\"; 10,00 € ; 12,00 € ;30,00; 22,87 € ;2,000; "
            "34,87 € ; 69,74 € \r\n"
            "Stückliste (Preise mit Zuschlag)\r\nArtikel-Nummer; Bezeichnung; Menge; Preis*Menge; Bauzeit/Min.\r\n"
            "\"DXL  G4012345000017\";\"Mantelleitung NYM-J 3x1,5\";2,0000;12,00 € ;30,00\r\n"
            "\r\nKalkulation bei Menge=1 bezogen auf aktuelle Kalkulationswerte\r\n"
            "Mat/Netto: 10,00 €    Mat/Aufschlag: 20 % = 2,00 €  = 12,00 € \r\n"
            "Bauzeit/Min.: 30,00  Lohn/Std.: 45,74 €  = 22,87 € \r\n\r\n" +
                std::string(50, '-') + "\r\n\r\n\r\n" + kTotals +
                "*----Projektstatistik----*\r\nBauzeit-Summe: 60,00 Min.\r\nMaterialertrag: 4,00 € \r\n"
                "Lohnertrag: 15,74 € \r\nProjekt-Selbstkosten: 50,00 € \r\nDeckungsbeitrag: 19,74 €  = 28,31 %\r\n" +
                std::string(40, '-') + "\r\n\r\n");
}

TEST_F(ProjectCsv, BillWithoutPricesOnStoredData) {
  // Without prices the bill heading ends at the quantity, yet the row keeps its closing semicolon.
  // The line of 50 dashes belongs to the bill: the stored run with just the calculation has none.
  EXPECT_EQ(csv(options(false, true, false, false)),
            std::string(kStoredHeading) + kStoredRow +
                "Stückliste (Preise mit Zuschlag)\r\nArtikel-Nummer; Bezeichnung; Menge\r\n"
                "\"DXL  G4012345000017\";\"Mantelleitung NYM-J 3x1,5\";2,0000;\r\n" +
                std::string(50, '-') + "\r\n\r\n\r\n" + kTotals);
}

TEST_F(ProjectCsv, HeadRowsMarkersAndOtherCurrency) {
  // Changed before the run, because the currency is taken from the settings and not from the
  // project rows.
  context.settings.Waehrung = "CHF";
  std::vector<ProjectRow> rows;
  // The texts of the six rows *T01 to *T06 are joined with "|" into one quoted field ahead of the
  // first position.
  for (int k = 1; k <= 6; ++k) rows.push_back({.lposnr = "*T0" + std::to_string(k), .info = "Kopf " + std::to_string(k)});
  // A quantity of 0 turns the row into a bare marker line, whatever its unit price, and adds
  // nothing to the sum.
  rows.push_back({.lposnr = "01.02.0030", .menge = 0, .ep = 34.87});
  // Quantity and price are both 1, yet the sum stays 0,00: a position that is not in the data is
  // reported but not counted.
  rows.push_back({.lposnr = "09.09.9999", .menge = 1, .ep = 1});
  // Its text "Schluss" appears nowhere in the expected output.
  rows.push_back({.lposnr = "*T07", .info = "Schluss"});
  const std::string text = csv(options(false, false, false, true), rows);
  // Cuts off the heading, which was compared in full by the earlier tests. As the project sum is
  // 0, the last line of the statistic carries no percentage, unlike the runs with a sum.
  EXPECT_EQ(text.substr(std::string(kStoredHeading).size()),
            "\"Projekt vom: Kopf 1|Kopf 2|Kopf 3|Kopf 4|Kopf 5|Kopf 6\n\"\r\n\r\n"
            "\r\n**  01.02.0030  **\r\n\r\n"
            "\r\n09.09.9999 Leistungsposition nicht im Datenbestand\r\n\r\n\r\n\r\n"
            "Projekt-Summe: ;;;0,00 CHF \r\n19.0 % gesetzl. Mwst.: ;;;0,00 CHF \r\nProjekt-Endsumme: ;;;0,00 CHF \r\n\r\n"
            "*----Projektstatistik----*\r\nBauzeit-Summe: 0,00 Min.\r\nMaterialertrag: 0,00 CHF \r\n"
            "Lohnertrag: 0,00 CHF \r\nProjekt-Selbstkosten: 0,00 CHF \r\nDeckungsbeitrag: 0,00 CHF \r\n" +
                std::string(40, '-') + "\r\n\r\n");
}

// Fails every write from the given one on, as a full disk does.
struct FailingSink final : common::project::OutputSink {
  explicit FailingSink(int first) : failFrom(first) {}
  bool write(std::string_view text) override {
    // Counts the refused write too, so failFrom is 1-based: with 3, the first two writes are kept
    // and the third and all later ones fail.
    if (++writes >= failFrom) return false;
    written += text;
    return true;
  }
  int failFrom;
  int writes = 0;
  std::string written;
};

TEST_F(ProjectCsv, AFailedWriteAfterTheHeadingEndsTheRunWithoutTotalsAndOpensNothing) {
  dbf::Table& table = project({output_test::kLine, output_test::kLine});
  // The two accepted writes hold the heading and the start of the first row up to its text; the
  // remaining columns are refused. Neither a second row nor totals may follow, and the cancel flag
  // is set.
  FailingSink sink(3);
  EXPECT_FALSE(common::project::writeProjectCsv(prompter, context, table, options(false, false, false, false), run, sink));
  EXPECT_EQ(sink.written, std::string(kStoredHeading) + "\" 01.02.0030\";\"Vortext \nKabel 'NYM' verlegen \nim Rohr\";");
  EXPECT_TRUE(context.cancel);

  // Here the very first write fails, so not even the heading gets out.
  FailingSink heading(1);
  EXPECT_FALSE(common::project::writeProjectCsv(prompter, context, table, options(false, false, false, false), run, heading));
  // The count covers both runs, as the prompter is not cleared in between: together they may raise
  // one message.
  ASSERT_EQ(prompter.messages().size(), 1u);
  EXPECT_EQ(prompter.messages()[0].text,
            "CSV-Datei konnte nicht geschrieben werden !\r\nMöglicherweise ist die Datei durch eien andere Anwendung geöffnet.");
}

TEST_F(ProjectCsv, AnOutputTheOfficeSuiteShowsIsNotWrittenOver) {
  // Used in place of the fixture's probe, so that the lock files written below are really looked
  // for on disk.
  common::SystemOpenFileProbe office;
  const OutputOptions o = options(false, false, false, false);
  const struct {
    const char* file;
    std::function<void(dbf::Table&)> write;
  } outputs[] = {
      {"P1.CSV", [&](dbf::Table& p) { common::project::DRUCKCSV(prompter, context, p, o, run, office); }},
      {"StckListe_P1.CSV", [&](dbf::Table& p) { common::project::PSHSTCKL(prompter, context, p, o, run, office); }},
      {"P1.TXT", [&](dbf::Table& p) { common::project::DRUCKWORD(prompter, context, p, o, run, false, office); }},
  };
  // All three writers get the same table, each under its own output name derived from P1.
  dbf::Table& table = project({output_test::kLine});
  for (const auto& output : outputs) {
    prompter.clear();
    std::ofstream(projectFile(output.file)) << "shown";
    // An office suite marks an open document with a file named ".~lock.<name>#" beside it; the
    // probe has to recognise the output as open by that.
    std::ofstream(projectFile(std::string(".~lock.") + output.file + "#")) << "meier";
    output.write(table);
    // The text from before the call must survive. A writer that opened the file first and probed
    // afterwards would already have emptied it.
    EXPECT_EQ(testing_support::fileText(projectFile(output.file)), "shown") << output.file;
    ASSERT_FALSE(prompter.messages().empty()) << output.file;
    EXPECT_NE(prompter.messages().back().text.find(">" + std::string(output.file) + "<"), std::string::npos)
        << prompter.messages().back().text;
  }
  // Checked after all three runs: a refused output is not opened for the user either.
  EXPECT_TRUE(launcher.locals.empty());
}

}  // namespace
