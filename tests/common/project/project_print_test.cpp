// The project print: the text file's bytes for the options of the print group, the Word document as
// python-docx reads it, saving over an existing document, and the ends of a run.
#include "common/project/project_print.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/codepage.h"
#include "tests/common/office/docx_test_support.h"
#include "tests/common/project/output_fixture.h"
#include "tests/support/command_output.h"
#include "tests/support/file_text.h"
#include "tests/support/libreoffice.h"

namespace {

using common::project::OutputOptions;
using testing_support::ProjectRow;

// The separator line of the text file. Its length of 52 characters also serves to cut off the end
// of a cancelled print.
const std::string kDashes = std::string(50, '-') + "\r\n";
// The heading of a run on stored data. A run on current values has other lines after the project
// name, so its test spells them out itself.
const std::string kStoredHeading =
    "Projekt-Druck vom 17.12.2026 - 09:05:03 Uhr\r\nProjekt : P1\r\n\r\n"
    "Berechnung und Kalkulation nach gespeicherten Projektdaten\r\n";

using output_test::options;

// Per paragraph of the body: bold, italic (1 when every run is), the tab stops (twips and L or D) and
// the text; then the page set-up and the footer.
constexpr const char* kPeer = R"(
import sys, docx
from docx.oxml.ns import qn
d = docx.Document(sys.argv[1])
for p in d.paragraphs:
    runs = [r for r in p.runs if r.text]
    bold = int(bool(runs) and all(r.bold for r in runs))
    italic = int(bool(runs) and all(r.italic for r in runs))
    tabs = ','.join('%d%s' % (t.position.twips, 'D' if int(t.alignment) == 3 else 'L') for t in p.paragraph_format.tab_stops)
    print('P %d %d [%s] %s' % (bold, italic, tabs, p.text.replace('\t', '<TAB>').replace('\n', '<LF>')))
s = d.sections[-1]
print('margins %d %d %d %d' % (s.top_margin.twips, s.bottom_margin.twips, s.left_margin.twips, s.right_margin.twips))
print('tab %s' % d.settings.element.find(qn('w:defaultTabStop')).get(qn('w:val')))
print('footer %d' % int('PAGE' in s.footer.paragraphs[0]._p.xml))
)";

// text() and word() call DRUCKWORD with the same kind of arguments; the flag after run chooses the
// text file or the Word document. text() hands back the decoded file, while a document is left on
// disk for peer() or docx_test to read. Options, prompter, launcher and run come from the base
// fixture, and a test sets up its answers before the call.
class ProjectPrint : public output_test::OutputTest {
 protected:
  ProjectPrint() {
    context.folders.program = dir / "programm/";
    // The last five values are millimetres: margins top, bottom, left and right, then the default
    // tab. 15 mm is 850 twips, 20 mm is 1134 and 40 mm is 2268, which are the numbers the document
    // test expects.
    context.settings.word = {"DOCX", "ARIAL", "10", "15", "15", "20", "15", "40"};
    std::filesystem::create_directories(context.folders.program);
    // The template a Word run starts from. One test removes it again to reach the question about a
    // missing template.
    docx_test::writeZip(context.folders.program / "Start.DOTX", docx_test::templateParts());
    // The stream is a temporary, so the script is flushed and closed at the end of this statement,
    // before Python reads it.
    std::ofstream(dir / "peer.py") << kPeer;
  }

  // The text file of a run, decoded from Windows-1252.
  std::string text(const OutputOptions& o, const std::vector<ProjectRow>& rows = {output_test::kLine}) {
    // project(rows) sets up the table first and leaves it in D_Server, where a later Word run
    // finds it.
    common::project::DRUCKWORD(prompter, context, project(rows), o, run, false, probe);
    // The expected texts are UTF-8 literals, so the file has to be converted before umlauts can
    // match.
    return platform::toUtf8(testing_support::fileText(projectFile("P1.TXT")), platform::CodePage::Windows1252);
  }
  void word(const OutputOptions& o) {
    // A table that is already open is used again. A second word(), or a Word run after text(),
    // thus prints the same rows.
    if (!context.tables.D_Server) project({output_test::kLine});
    common::project::DRUCKWORD(prompter, context, *context.tables.D_Server, o, run, true, probe);
  }
  std::vector<std::string> peer(const std::filesystem::path& file) {
    // Running python-docx gives a reading of the document that does not rest on the program's own
    // code.
    std::istringstream lines(testing_support::commandOutput("/usr/bin/python3 " + (dir / "peer.py").string() + " " +
                                                            file.string()));
    std::vector<std::string> result;
    for (std::string line; std::getline(lines, line);) result.push_back(line);
    return result;
  }
};

TEST_F(ProjectPrint, TextFileOfStoredDataWithBillPricesCalculationAndStatistic) {
  // The amounts follow from one line with quantity 2. Material is 10,00 + 20 % = 12,00, and 30
  // minutes at 45,74 make 22,87, together 34,87 and twice that 69,74. VAT is 13,25. Of the costs
  // of 50,00, 20,00 is net material, and the yields 4,00 + 15,74 give 19,74, which is 28,31 % of
  // 69,74.
  EXPECT_EQ(text(options(false, true, true, true)),
            kStoredHeading + kDashes +
                "\r\n01.02.0030\tMenge: 2,000\tEinzelpreis: 34,87 EUR\tGesamtpreis: 69,74 EUR\r\n"
                "Vortext\r\nKabel \"NYM\" verlegen\r\nim Rohr\r\n"
                "Stückliste: ( Menge - Art.Nummer - Bezeichnung - Preis*Menge - Bauzeit/Min. )\r\n"
                "\t2,0000 \tDXL  G4012345000017 \tMantelleitung NYM-J 3x1,5 \t12,00 \t30,00\r\n"
                "\t\t\t\t12,00\t30,00\r\n"
                "Kalkulation bei Menge=1 bezogen auf Projekt-Übergabewerte\r\n"
                "Mat/Netto: 10,00 EUR   Mat/Aufschlag: 20,00 % = 2,00 EUR  > 12,00 EUR\r\n"
                "Bauzeit/Min.: 30,00   Lohn/Std.: 45,74 EUR = 22,87 EUR\r\n\r\n" +
                kDashes + "\r\n\r\n" +
                "\tProjekt-Summe: \t69,74 EUR\r\n\t19.0% gesetzl. Mwst.: \t13,25 EUR\r\n"
                "\tProjekt-Endsumme: \t82,99 EUR\r\n\r\n"
                "*----Projektstatistik----*\r\nBauzeit-Summe: 60,00 Min.\r\nMaterialertrag: 4,00EUR\r\n"
                "Lohnertrag: 15,74EUR\r\nProjekt-Selbstkosten: 50,00EUR\r\nDeckungsbeitrag: 19,74EUR = 28,31 %\r\n" +
                std::string(40, '-') + "\r\n\r\n");
  // The finished text file is opened once.
  ASSERT_EQ(launcher.locals.size(), 1u);
  EXPECT_EQ(launcher.locals[0], projectFile("P1.TXT"));
  EXPECT_TRUE(prompter.messages().empty());
}

TEST_F(ProjectPrint, TextFileOfCurrentValuesWithSharesAndUnpaddedBillWithoutPrices) {
  OutputOptions o = options(true, true, false, true);
  // Adds the "Material ... Lohn ..." line below the position, which the first test does not have.
  o.shares = true;
  const std::string t = text(o);
  // Cutting at the first position number leaves the heading, which is compared as a whole.
  EXPECT_EQ(t.substr(0, t.find("01.02.0030")),
            "Projekt-Druck vom 17.12.2026 - 09:05:03 Uhr\r\nProjekt : P1\r\n\r\n"
            "Berechnung und Kalkulation nach aktueller Stückliste und aktuellen Kalkulationswerten\r\n"
            "Tagesnotiz CU = 512,30 EUR/100Kg\r\nLohn/Std. 45,74 EUR  - Materialaufschlag 20 %\r\n\r\n"
            "Leistung / Menge / Einzelpreis / Gesamtpreis\r\nVor-Positionstext\r\n" +
                kDashes + "\r\n");
  // Looks for the pieces one after the other and lets other text stand between them. Spacing
  // differs from the stored run: a tab comes before the total price, and the surcharge reads "20
  // %" instead of "20,00 %".
  EXPECT_TRUE(docx_test::inOrder(
      t, {"01.02.0030\tMenge: 2,000\tEinzelpreis: 34,87 EUR\tGesamtpreis: \t69,74 EUR\r\n",
          "Material 12,00  Lohn 22,87\r\n", "\t2,0000 \tDXL  G4012345000017 \tMantelleitung NYM-J 3x1,5\r\n",
          "Kalkulation bei Menge=1 bezogen auf aktuelle Kalkulationswerte\r\n"
          "Mat/Netto: 10,00 EUR   Mat/Aufschlag: 20 % = 2,00 EUR = 12,00 EUR\r\n"
          "Bauzeit/Min.: 30,00  Lohn/Std.: 45,74 EUR = 22,87 EUR\r\n",
          "Bauzeit-Summe: 60,00 Min.", "Lohnertrag: 15,74EUR"}))
      << t;
  // Four tabs in a row open the line with the bill's total, as the first test shows.
  EXPECT_EQ(t.find("\t\t\t\t"), std::string::npos) << "no bill total without prices";
}

TEST_F(ProjectPrint, HeadRowsMarkersMissingLinesAndAnEmptyBill) {
  // Puts a second position into the stock, one that prints "keine Stückliste"; 09.09.9999 below is
  // left out of the stock.
  addPosition("01.02.0040");
  std::vector<ProjectRow> rows;
  for (int k = 1; k <= 6; ++k) rows.push_back({.lposnr = "*T0" + std::to_string(k), .info = "Kopf " + std::to_string(k)});
  // Quantity 0 turns the line into a marker: its number between asterisks, without prices.
  rows.push_back({.lposnr = "01.02.0030", .menge = 0, .ep = 34.87});
  // A number that is not in the stock gives a notice, and its price of 1 does not reach the sum,
  // which stays 0,00.
  rows.push_back({.lposnr = "09.09.9999", .menge = 1, .ep = 1});
  rows.push_back({.lposnr = "01.02.0040", .menge = 1});
  // A head row after the sixth leaves no trace in the output.
  rows.push_back({.lposnr = "*T07", .info = "Schluss"});
  const std::string t = text(options(true, true, false, false), rows);
  // 19 is the length of "Vor-Positionstext" with its line break, so the comparison starts right
  // behind the heading. The joined head line ends with a bare line feed before the next CR LF, and
  // the bytes must match that.
  EXPECT_EQ(t.substr(t.find("Vor-Positionstext\r\n") + 19),
            kDashes +
                "Projekt vom: Kopf 1|Kopf 2|Kopf 3|Kopf 4|Kopf 5|Kopf 6\n\r\n"
                "\r\n**  01.02.0030  **\r\n\r\n"
                "\r\n09.09.9999 Leistungsposition nicht im Datenbestand\r\n\r\n"
                "\r\n01.02.0040\tMenge: 1,000\tEinzelpreis: 0,00 EUR\r\n\r\nkeine Stückliste\r\n" +
                kDashes + "\r\n\r\n" +
                "\tProjekt-Summe: \t0,00 EUR\r\n\t19.0% gesetzl. Mwst.: \t0,00 EUR\r\n"
                "\tProjekt-Endsumme: \t0,00 EUR\r\n\r\n");
}

TEST_F(ProjectPrint, WordDocumentFromTheTemplateWithHeadAndFootBlocks) {
  // Covers what a head block may contain: a font table and a picture, whose contents must not show
  // up as text, an umlaut written as a hex escape, and a tab.
  testing_support::writeFileText(context.folders.data / "HEADER.RTF",
                                 "{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\pict 0a0b}Elektro M\\'fcller\\tab GmbH\\par}");
  testing_support::writeFileText(context.folders.data / "FOOT.RTF", "{\\rtf1 Mit freundlichen Gr\\'fc\\'dfen\\par}");
  OutputOptions o = options(false, true, true, true);
  o.header = o.footer = true;
  word(o);
  const auto file = projectFile("P1.DOCX");
  ASSERT_TRUE(std::filesystem::exists(file));
  EXPECT_TRUE(prompter.messages().empty());
  ASSERT_EQ(launcher.locals.size(), 1u);
  EXPECT_EQ(launcher.locals[0], file);

  const std::vector<std::string> lines = peer(file);
  // The lines are joined again so that a pattern ending in a line feed has to match up to the end
  // of its paragraph. Patterns without one, like the bill row, match the beginning only.
  std::string all;
  for (const std::string& line : lines) all += line + "\n";
  EXPECT_TRUE(docx_test::inOrder(
      all, {"P 0 0 [] Elektro Müller<TAB>GmbH\n", "P 0 0 [] Projekt-Druck vom 17.12.2026 - 09:05:03 Uhr\n",
            "P 1 0 [1134L,3260L,6094L,8220D] 01.02.0030<TAB>Menge: 2,000<TAB>Einzelpreis: 34,87 EUR<TAB>"
            "Gesamtpreis: 69,74 EUR\n",
            "P 0 0 [] Vortext\n",
            "P 0 0 [283D,850L,2835L,7370D,8504D] <TAB>2,0000 <TAB>DXL  G4012345000017 <TAB>",
            "P 0 0 [283D,850L,2835L,7370D,8504D] <TAB><TAB><TAB><TAB>12,00<TAB>30,00\n",
            "P 0 1 [] Kalkulation bei Menge=1 bezogen auf Projekt-Übergabewerte\n",
            "P 1 0 [4819L,8220D] <TAB>Projekt-Summe: <TAB>69,74 EUR\n",
            "P 1 0 [4819L,8220D] <TAB>Projekt-Endsumme: <TAB>82,99 EUR\n",
            "P 0 1 [] Deckungsbeitrag: 19,74EUR = 28,31 %\n", "P 0 0 [] Mit freundlichen Grüßen\n",
            "P 0 0 [] Briefkopf Elektro Muster\n", "margins 850 850 1134 850\ntab 2268\nfooter 1\n"}))
      << all;
  // The language is not part of what the script prints, so it is read straight from the styles
  // part.
  EXPECT_NE(docx_test::readPart(file, "word/styles.xml").find("<w:lang w:val=\"de-DE\"/>"), std::string::npos);
}

TEST_F(ProjectPrint, LibreOfficeReadsTheDocumentWithEveryPositionLineOfTheTextFile) {
  if (!testing_support::libreOfficeInstalled()) GTEST_SKIP() << "LibreOffice (scripts/install-deps) is missing";
  const OutputOptions o = options(false, true, true, true);
  // Two equal lines, so the loop below has more than one match to find.
  const std::string t = text(o, {output_test::kLine, output_test::kLine});
  // Prints the table that text() left open, with the same options, so that both outputs can be
  // compared.
  common::project::DRUCKWORD(prompter, context, *context.tables.D_Server, o, run, true, probe);
  const std::filesystem::path converted =
      testing_support::libreOfficeConvert(projectFile("P1.DOCX"), "txt:Text (encoded):UTF8", dir.path());
  ASSERT_FALSE(converted.empty());
  const std::string document = testing_support::fileText(converted);
  int lines = 0;
  // The search text begins with a line break. Adding 2 steps over it to the start of the line, and
  // again to find the next one.
  for (std::size_t at = t.find("\r\n01.02.0030\t"); at != std::string::npos; at = t.find("\r\n01.02.0030\t", at + 2)) {
    // Cut before the closing CR LF, since the converted text may end its lines differently.
    const std::string line = t.substr(at + 2, t.find("\r\n", at + 2) - at - 2);
    EXPECT_NE(document.find(line), std::string::npos) << line << "\n" << document;
    ++lines;
  }
  // Without this count the test would pass even if the loop found no line at all.
  EXPECT_EQ(lines, 2);
}

TEST_F(ProjectPrint, AnExistingDocumentIsReplacedOnlyAfterYesAndAFailedSaveIsTold) {
  const auto file = projectFile("P1.DOCX");
  // Nothing is there yet, so this run creates the document that the next ones meet.
  word(options(false, false, false, false));
  const std::string first = testing_support::fileText(file);
  prompter.clear();

  prompter.answer(false);
  // Other options than before, so that an overwritten file could not have the same bytes by
  // chance.
  word(options(false, true, true, true));
  EXPECT_EQ(testing_support::fileText(file), first);
  ASSERT_EQ(prompter.messages().size(), 1u);
  EXPECT_EQ(prompter.messages()[0].caption, "Datei-Speichern");
  EXPECT_EQ(prompter.messages()[0].text, "die Datei mit dem generierten Namen\r\n" + file.string() +
                                             "\r\nbesteht bereits.\r\nSoll die bestehende Datei überschrieben werden ?");

  prompter.answer(true);
  word(options(false, true, true, true));
  EXPECT_NE(testing_support::fileText(file), first);
  // The temporary file beside the target must be gone after a successful save.
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".~tmp"));

  // A folder in the way: the save fails.
  std::filesystem::remove(file);
  std::filesystem::create_directory(file);
  prompter.clear();
  word(options(false, false, false, false));
  // A folder of that name does not bring up the question about overwriting; the failure is the one
  // message.
  ASSERT_EQ(prompter.messages().size(), 1u);
  EXPECT_EQ(prompter.messages()[0].caption, "Datei-Speichern");
  EXPECT_EQ(prompter.messages()[0].text,
            "die Datei konnte nicht unter dem generierten Namen\r\n" + file.string() + "\r\ngespeichert werden.");
}

TEST_F(ProjectPrint, ACancelledRunWritesNoSumsSavesNothingAndOpensNothing) {
  // The cancel command, pressed while the first line's events run: that line is the last one printed.
  run.pumpEvents = [this] { context.cancel = true; };
  const std::string t = text(options(false, true, true, true), {output_test::kLine, output_test::kLine});
  // The last 56 characters: the closing separator of 52 and two line breaks. The sums would
  // otherwise follow here.
  EXPECT_EQ(t.substr(t.size() - 4 - kDashes.size()), kDashes + "\r\n\r\n");
  // First and last occurrence are the same, so the second line was not printed.
  EXPECT_EQ(t.find("01.02.0030"), t.rfind("01.02.0030"));
  EXPECT_EQ(t.find("Projekt-Summe"), std::string::npos);
  // The pump is still in place and cancels this run too.
  common::project::DRUCKWORD(prompter, context, *context.tables.D_Server, options(false, true, true, true), run, true,
                             probe);
  EXPECT_FALSE(std::filesystem::exists(projectFile("P1.DOCX")));
  // Holds for both runs: the text file exists but is not opened.
  EXPECT_TRUE(launcher.locals.empty());
  EXPECT_TRUE(prompter.messages().empty());
}

TEST_F(ProjectPrint, ADamagedHeadBlockIsToldAndNothingIsSaved) {
  // The closing brace is missing, so the RTF group never ends.
  testing_support::writeFileText(context.folders.data / "HEADER.RTF", "{\\rtf1 Kopf\\par");
  OutputOptions o = options(false, false, false, false);
  o.header = true;
  word(o);
  EXPECT_FALSE(std::filesystem::exists(projectFile("P1.DOCX")));
  ASSERT_EQ(prompter.messages().size(), 1u);
  EXPECT_EQ(prompter.messages()[0].caption, "Word-Information");
}

TEST_F(ProjectPrint, WithoutTheTemplateYesWritesABlankDocumentAndNoSaysNothingWasWritten) {
  std::filesystem::remove(context.folders.program / "Start.DOTX");
  prompter.answer(false);
  word(options(false, false, false, false));
  EXPECT_FALSE(std::filesystem::exists(projectFile("P1.DOCX")));
  // The question about the template, then the notice that follows the no.
  ASSERT_EQ(prompter.messages().size(), 2u);
  EXPECT_EQ(prompter.messages()[0].caption, "Microsoft-Word");
  EXPECT_EQ(prompter.messages()[1].text, "Es wurde kein Word-Dokument erstellt.");

  prompter.clear();
  prompter.answer(true);
  word(options(false, false, false, false));
  // The document is saved although the template is still missing.
  EXPECT_TRUE(std::filesystem::exists(projectFile("P1.DOCX")));
  EXPECT_EQ(prompter.messages().size(), 1u) << "only the template question";
}

}  // namespace

