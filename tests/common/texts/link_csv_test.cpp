/*
 * Checks the export of a position's lines as a semicolon-separated file, from the text through the
 * file name to the written file. The text and name functions are tested on values alone, with
 * Python's csv module as an independent reader. Writing takes a probe that tells whether another
 * program holds the file, and ends in Written, Failed or Held. The recording launcher shows
 * whether the file was passed on to the desktop.
 */
#include "common/texts/link_csv.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/support/command_output.h"
#include "tests/support/recording_launcher.h"
#include "tests/support/test_context.h"

namespace {

namespace fs = std::filesystem;
namespace texts = common::texts;

// No other program holds a file.
class NoHolder final : public common::OpenFileProbe {
 public:
  platform::OpenFileSearch search(const fs::path&) override { return {}; }
  void tone(int, int) override {}
};

// Fills a row up to the 18 columns of the heading, so a test names just the leading cells it cares
// about.
std::vector<std::string> row(std::vector<std::string> values) {
  values.resize(18);
  return values;
}

std::string fileBytes(const fs::path& file) {
  // Binary mode hands back the bytes as stored, so line ends and code page can be compared
  // exactly.
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

TEST(LinkCsv, HeadingQuotedCellsTextMarksAndAnEmptyLastLine) {
  // Without rows there is no heading either.
  EXPECT_EQ(texts::linkCsvText({}), "");
  const std::string text = texts::linkCsvText({row({"01.02.0010", "", "1", "GH01", "4012345000016", "12345678901",
                                                    "Dose", "AP", "Stck", "", "12,50", "1", "12,50", "2,00", "25,00"})});
  EXPECT_EQ(text,
            "Referenz;Rek.LPosNr;C;GH;ArtikelNr;alt.Art.Nr/GTIN/EAN;Bezeichnung;Type;MeEinh;VPMg;Preis;PrsEH;"
            "Prs/PrsEH;Menge;Preis/PrsEH*Menge;AE100/1;AE60/1;AE60/PrsEH*Menge\r\n"
            "\"_01.02.0010\";\"\";\"1\";\"GH01\";\"_4012345000016\";\"_12345678901\";\"Dose\";\"AP\";\"Stck\";\"\";"
            "\"12,50\";\"1\";\"12,50\";\"2,00\";\"25,00\";\"\";\"\";\"\";\r\n"
            "\r\n");
  // The underscore turns a number-like cell into text. Two points are enough to get it, one is
  // not; 11 digits get it in the row above, 10 do not. Thirteen zeros and a negative number stay
  // unmarked.
  const struct {
    const char* value;
    bool marked;
  } cases[] = {{"Rohr 1.5.2", true}, {"1.5", false}, {"1234567890", false}, {"0000000000000", false}, {"-12345678901", false}};
  for (const auto& c : cases) {
    const std::string line = texts::linkCsvText({row({c.value})});
    EXPECT_EQ(line.find(std::string("\"_") + c.value) != std::string::npos, c.marked) << c.value;
  }
}

TEST(LinkCsv, AQuoteInsideAValueIsDoubledSoASpreadsheetKeepsTheCell) {
  // The value holds both a quote and the separator, so it stays in one cell only if the quoting is
  // right.
  const std::string text = texts::linkCsvText({row({"1", "", "", "", "", "", "Rohr 3/4\" grau; lang", "Typ"})});
  testing_support::TempDir dir;
  const fs::path file = dir.path() / "list.csv";
  std::ofstream(file, std::ios::binary) << text;
  const std::string cells = testing_support::commandOutput(
      "/usr/bin/python3 -c \"import csv\n"
      "rows = list(csv.reader(open('" + file.string() + "', newline=''), delimiter=';'))\n"
      "print(len(rows[1]), rows[1][6], rows[1][7], sep='|')\"");
  // There are 19 cells for 18 columns because each data row ends in a semicolon, which a reader
  // takes as one more empty cell.
  EXPECT_EQ(cells, "19|Rohr 3/4\" grau; lang|Typ\n");
}

TEST(LinkCsv, TheFileNameStaysInTheTempFolder) {
  const fs::path temp = "/tmp/qor";
  EXPECT_EQ(texts::linkCsvPath(temp, "01.02.0030   "), temp / "Leistungsposition_01.02.0030.CSV");
  // Both kinds of slash become underscores, so the two dots remain as plain characters of the file
  // name. Had a separator survived, normalising the path below would step out of the temp folder.
  const fs::path outside = texts::linkCsvPath(temp, "../x\\y");
  EXPECT_EQ(outside, temp / "Leistungsposition_.._x_y.CSV");
  EXPECT_EQ(outside.lexically_normal().parent_path(), temp);
}

TEST(LinkCsv, WrittenInTheAnsiCodePageAndHandedToTheDesktop) {
  testing_support::TestContext t;
  testing_support::RecordingLauncher launcher;
  t.context.setLauncher(launcher);
  NoHolder probe;
  const fs::path file = t.dir.path() / "Leistungsposition_1.CSV";
  // The longer old content would leave a tail behind if the file were not cut off on writing.
  std::ofstream(file) << "old content that is longer than the new one";
  EXPECT_EQ(texts::writeLinkCsv(t.prompter, t.context, probe, file, "Größe;\r\n"), texts::LinkCsvResult::Written);
  // The literal is split because e is a hex digit and would otherwise be read as part of the
  // escape \xDF.
  EXPECT_EQ(fileBytes(file), "Gr\xF6\xDF" "e;\r\n");
  EXPECT_EQ(launcher.locals, (std::vector<fs::path>{file}));
  EXPECT_TRUE(t.prompter.messages().empty());

  // The parent folder does not exist, so the file cannot be created.
  const fs::path missing = t.dir.path() / "no folder" / "x.CSV";
  EXPECT_EQ(texts::writeLinkCsv(t.prompter, t.context, probe, missing, "x"), texts::LinkCsvResult::Failed);
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(t.prompter.messages()[0].text, "CSV-Datei konnte nicht erzeugt werden !");
}

TEST(LinkCsv, AFileTheOfficeSuiteShowsIsNotWrittenOver) {
  testing_support::TestContext t;
  testing_support::RecordingLauncher launcher;
  t.context.setLauncher(launcher);
  common::SystemOpenFileProbe probe;
  const fs::path file = t.dir.path() / "Leistungsposition_1.CSV";
  std::ofstream(file) << "shown";
  // LibreOffice puts a lock file of this name beside a document it has open. The system probe is
  // used here, so finding it is part of the test.
  std::ofstream(t.dir.path() / ".~lock.Leistungsposition_1.CSV#") << "meier";
  EXPECT_EQ(texts::writeLinkCsv(t.prompter, t.context, probe, file, "x"), texts::LinkCsvResult::Held);
  // Held leaves the content alone and starts nothing, but the user gets a message naming the
  // program and the lock file.
  EXPECT_EQ(fileBytes(file), "shown");
  EXPECT_TRUE(launcher.locals.empty());
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_NE(t.prompter.messages()[0].text.find("LibreOffice - " + (t.dir.path() / ".~lock.").string()),
            std::string::npos) << t.prompter.messages()[0].text;
}

}  // namespace
