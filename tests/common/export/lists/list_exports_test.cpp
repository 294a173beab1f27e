/*
 * Runs the two CSV exports, the position list and the search tree, on a small catalogue and
 * compares their text, boxes and program starts with what is expected. The first fixture sets the
 * rates, the file name and the target folder; run() queues the answer to the closing question,
 * calls the export and returns the bytes of the file. The search tree fixture builds on it and
 * changes only the file name, the separator and the export called. A test picks its source
 * beforehand, either the catalogue through an option box or a project table it fills itself.
 */
#include "common/export/lists/list_exports.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/catalog/index_build.h"
#include "common/catalog/structures.h"
#include "platform/codepage.h"
#include "tests/common/export/formats/gaeb_fixture.h"
#include "tests/support/command_output.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/file_text.h"
#include "tests/support/position_tables.h"
#include "tests/support/recording_launcher.h"

namespace {

namespace fs = std::filesystem;
using common::MessageKind;

const fs::path kGolden = fs::path(QOR_FIXTURES_DIR) / "norm/golden/lists";


// The two wages and the two surcharges of the settings all differ, so a value in the output shows
// which of them was used. They are texts with a decimal comma, as the export prints them.
class PositionsCsvRun : public gaeb_test::GaebTest {
 protected:
  PositionsCsvRun() {
    state.page = common::exports::FormatPage::Csv;
    state.LCHECKBOX.assign(26, false);
    state.LBUTTON.assign(4, false);
    state.LBUTTON[0] = true;
    state.ALIST[0] = "ZVEHQOR_001.CSV";
    state.displays.targetFolder = (dir / "out/").string();
    fs::create_directories(dir / "out");
    context.settings.LOHN1 = "45,74";
    context.settings.LOHN2 = "52,5";
    context.settings.ZU1 = "20,0";
    context.settings.ZU2 = "15";
    context.setLauncher(launcher);
  }

  // The wage table with one row per {from, to, wage 1, wage 2, surcharge 1, surcharge 2}.
  void wageTable(const std::vector<std::vector<std::string>>& rows) {
    // The table is created anew in the data folder. Each row has to hold six values, because the
    // loop below reads six from it.
    auto table = testing_support::createAndOpen(data() / "LOHNMONT.DBF", common::catalog::DBSTRUC_LOHNMONT());
    for (const auto& r : rows) {
      ASSERT_TRUE(table->appendBlank());
      const char* fields[] = {"ABLPOS", "BISLPOS", "LOHN1", "LOHN2", "MATZU1", "MATZU2"};
      for (std::size_t i = 0; i < 6; ++i) ASSERT_TRUE(table->putString(fields[i], r[i]));
    }
    ASSERT_TRUE(table->commit());
  }

  // The answer has to be queued before the call, since the question is asked inside the export
  // once the file is written.
  std::string run(bool openIt = false) {
    prompter.answer(openIt);
    common::exports::DRUCKCSV(prompter, context, state);
    return testing_support::fileText(file());
  }
  fs::path file() const { return dir / "out/ZVEHQOR_001.CSV"; }
  std::string question(const std::string& name = "ZVEHQOR_001.CSV") const {
    return "Die CSV-Datei " + name + " wurde im Pfad\r\n" + state.displays.targetFolder +
           "\r\ngeneriert.\r\n\r\nSoll diese Datei jetzt durch eine Tabellenkalkulation geöffnet werden ?";
  }
  // The lines of a Windows-1252 file in UTF-8.
  std::vector<std::string> lines(const std::string& ansi) const {
    // Expects every line to end with CR LF, and adds no empty entry after the last one. Entry 0 is
    // the header, so the data starts at 1.
    const std::string bytes = platform::toUtf8(ansi, platform::CodePage::Windows1252);
    std::vector<std::string> result;
    for (std::size_t at = 0; at < bytes.size();) {
      const std::size_t end = bytes.find("\r\n", at);
      result.push_back(bytes.substr(at, end - at));
      at = end + 2;
    }
    return result;
  }

  // Tells the tests whether the spreadsheet was started and with which arguments.
  testing_support::RecordingLauncher launcher;
};

TEST_F(PositionsCsvRun, CatalogueIsGoldenReadByPythonAndOfferedForOpening) {
  // Box 11 takes the whole catalogue as the source; the tests that leave it off fill a project
  // table instead.
  tick(11);
  // One row for group 01.02 only, so the golden file holds rates from the table beside those of
  // the settings.
  wageTable({{"0102", "0102", "50,00", "55,00", "10", "12"}});
  const std::string bytes = run();
  EXPECT_EQ(bytes, testing_support::fileText(kGolden / "ZVEHQOR_001.CSV"));
  ASSERT_EQ(prompter.messages().size(), 1u);
  EXPECT_EQ(prompter.messages()[0].caption, "Anfrage");
  EXPECT_EQ(prompter.messages()[0].text, question());
  // run() answers the question with no, so nothing may be started.
  EXPECT_TRUE(launcher.nothingStarted());
  EXPECT_EQ(state.displays.recordCount, "5");
  EXPECT_EQ(state.displays.recordNumber, "5");
  // The displays stay at the last of the five positions after the run.
  EXPECT_EQ(state.CPOSNR, "02.01.00020");

  // Another reader takes every data line as 16 fields; the header keeps its blanks.
  const std::string fields = testing_support::commandOutput(
      "/usr/bin/python3 -c \"import csv,sys; rows=list(csv.reader(open(sys.argv[1], encoding='cp1252', newline=''), "
      "delimiter=';')); print(rows[0][1], [len(r) for r in rows])\" " + file().string());
  // Six rows: the header and five positions. Sixteen fields in each show that quotes and
  // separators inside the texts do not break a line apart.
  EXPECT_EQ(fields, " Infotext [16, 16, 16, 16, 16, 16]\n");
}

// Positions are compared without their dots against the two bounds of a row, and both bounds
// belong to the range. 010100010 lies in both rows and takes the first, 010100020 is past the end
// of the first and takes the second, and 020100010 lies in neither and falls back to the settings.
TEST_F(PositionsCsvRun, RatesComeFromTheSettingsOrTheFirstWageRowThatHoldsTheNumber) {
  tick(11);
  // Boxes 13 and 14 together switch to the second wage and the second surcharge, hence 55,00 and
  // 12,5% rather than 50,00 and 10%.
  tick(13);
  tick(14);
  wageTable({{"0101", "010100010", "50,00", "55,00", "10", "12,5"}, {"0101", "0102", "1", "2", "3", "4"}});
  const std::vector<std::string> l = lines(run());
  ASSERT_EQ(l.size(), 6u);
  EXPECT_NE(l[1].find("; 12,5%;"), std::string::npos) << l[1];  // 01.01.00010: a bound, the first row
  EXPECT_NE(l[1].find(" 55,00 € ;"), std::string::npos) << l[1];
  EXPECT_NE(l[2].find("; 4%;"), std::string::npos) << l[2];  // 01.01.00020: only the second row
  EXPECT_NE(l[2].find(" 2 € ;"), std::string::npos) << l[2];
  EXPECT_NE(l[4].find("; 15%;"), std::string::npos) << l[4];  // 02.01.00010: the settings' rates 2
  EXPECT_NE(l[4].find(" 52,5 € ;"), std::string::npos) << l[4];
}

TEST_F(PositionsCsvRun, AsciiOptionWritesHeaderAndDataInCodePage850) {
  tick(11);
  const std::string ansi = run();
  // The second run keeps the other options and replaces the file, so the two texts may differ in
  // their encoding only.
  tick(12);
  const std::string oem = run();
  EXPECT_EQ(oem, platform::fromUtf8(platform::toUtf8(ansi, platform::CodePage::Windows1252),
                                    platform::CodePage::Cp850));
  // Guards the check above: with plain ASCII texts both encodings would be equal and the option
  // would go untested.
  EXPECT_NE(oem, ansi);
}

// A project row without a matching position still gets its line. The text row and the unknown
// number print the same defaults: prices of 0,00, quantity 1, and the first wage and surcharge of
// the settings.
TEST_F(PositionsCsvRun, ProjectRowsAreLookedUpAndUnknownOnesGiveEmptyValues) {
  makeProject({{"02.01.00010"}, {"*T1"}, {"99.99.99999"}});
  context.settings.TabellenProg = "/opt/calc";
  const std::vector<std::string> l = lines(run(true));
  ASSERT_EQ(l.size(), 4u);
  EXPECT_TRUE(l[1].starts_with("\" 02.01.00010\";\"Ausschalter UP einbauen\";")) << l[1];
  EXPECT_TRUE(l[1].ends_with(";\"Schalter und Steckdosen\";\"Schalterprogramm\"")) << l[1];
  const std::string empty = "\";\"\";\"\";\"\"; 0,00 € ; 20,0%; 0,00 € ; 0,00;00:00:00; 45,74 € ; 0,00 € ; 0,00 € ; "
                            "1;K.A.;Kapitel-Gruppe ohne Beschreibung;Kapitel-Untergruppe ohne Beschreibung";
  EXPECT_EQ(l[2], "\" *T1" + empty);
  EXPECT_EQ(l[3], "\" 99.99.99999" + empty);
  ASSERT_EQ(launcher.started.size(), 1u);
  EXPECT_EQ(launcher.started[0].program, "/opt/calc");
  // The file path is the only argument passed to the program.
  EXPECT_EQ(launcher.started[0].arguments, std::vector<std::string>{file().string()});
}

TEST_F(PositionsCsvRun, AnEmptySourceGivesTheHeaderOnly) {
  makeProject({});
  EXPECT_EQ(run(), "Leistungsposition; Infotext; Kurztext; Vor-Positionstext; Mat.Netto; Zuschlag; Mat+Zuschlag; "
                   "Bauzeit/Min; Bauzeit/Std; Lohn/Std.; Lohn/Min; Loh+Mat Summe; Menge; M-Einh; Gruppe; "
                   "Untergruppe\r\n");
}

// Twelve rows with a cancel at position 10 give eleven lines, the header and ten positions: the
// tenth line is written and the last two are not.
TEST_F(PositionsCsvRun, ACancelKeepsTheLinesWrittenAndAsksTheEndQuestion) {
  makeProject(std::vector<gaeb_test::Row>(12, gaeb_test::Row("02.01.00010")));
  progress.cancelAt(10);
  EXPECT_EQ(lines(run()).size(), 11u);
  EXPECT_EQ(progress.positions(), std::vector<long>{10});
  EXPECT_EQ(prompter.messages().back().caption, "Anfrage") << "the end question follows a cancel";
}

// Three failures in turn: the file cannot be created, the header does not fit, a data line does
// not fit. In none of them may the closing question appear.
TEST_F(PositionsCsvRun, FailuresAreToldAndNeverOfferTheFile) {
  tick(11);
  state.displays.targetFolder = (dir / "missing/").string();
  run();
  EXPECT_EQ(prompter.messages().back().text, "CSV-Datei konnte nicht erzeugt werden !");
  for (const auto& m : prompter.messages()) EXPECT_NE(m.caption, "Anfrage") << m.text;
  prompter.clear();

  state.displays.targetFolder = (dir / "out/").string();
  {
    // The header alone is 191 bytes long, so a limit of 50 already cuts it, while the limit of 300
    // further down lets it through and stops the data lines.
    testing_support::FileSizeLimit full(50);
    run();
  }
  ASSERT_FALSE(prompter.messages().empty());
  EXPECT_EQ(prompter.messages().back().text,
            "CSV-Datei konnte nicht geschrieben werden !\r\nMöglicherweise ist die Datei durch eine andere "
            "Anwendung geöffnet.");
  prompter.clear();
  // The flag lives in the context and outlasts a run, so it is put down before the next one.
  context.cancel = false;

  {
    testing_support::FileSizeLimit full(300);
    run();
  }
  ASSERT_FALSE(prompter.messages().empty());
  for (const auto& m : prompter.messages()) EXPECT_NE(m.caption, "Anfrage") << m.text;
  EXPECT_EQ(prompter.messages().back().kind, MessageKind::Error);
}

}  // namespace

namespace {

// The separator comes from the state: a semicolon here, replaced by a comma in the golden test.
class SearchTreeCsvRun : public PositionsCsvRun {
 protected:
  SearchTreeCsvRun() {
    state.ALIST[0] = "QOR_SUCHBAUM_001.CSV";
    state.CBAUFAKTOR = ";";
  }
  // Declines the closing question, so that no test here starts a program.
  std::string tree() {
    prompter.answer(false);
    common::exports::DRUCKCSV_SUCHBAUM(prompter, context, state);
    return testing_support::fileText(dir / "out/QOR_SUCHBAUM_001.CSV");
  }
};

TEST_F(SearchTreeCsvRun, WholeTreeWithPositionsIsGoldenAndReadByPythonWithItsSeparator) {
  dbf::Table& groups = *context.tables.G_Server;
  // Two groups without positions, one code shorter and one longer than the usual form. Their text
  // contains a comma, which is the separator of this test, so it has to be quoted to stay one
  // field.
  for (const char* code : {"01.0", "01.02x"}) {
    ASSERT_TRUE(groups.appendBlank());
    ASSERT_TRUE(groups.putString("GR", code));
    ASSERT_TRUE(groups.putString("BEZ", "ohne Positionen, kurz oder lang"));
  }
  ASSERT_TRUE(groups.commit());
  // Box 10 adds the positions to the chapters and groups.
  tick(10);
  tick(11);
  state.CBAUFAKTOR = ",";
  const std::string bytes = tree();
  EXPECT_EQ(bytes, testing_support::fileText(kGolden / "QOR_SUCHBAUM_001.CSV"));
  EXPECT_EQ(prompter.messages().back().text, question("QOR_SUCHBAUM_001.CSV"));
  const std::string fields = testing_support::commandOutput(
      "/usr/bin/python3 -c \"import csv,sys; rows=list(csv.reader(open(sys.argv[1], encoding='cp1252', newline=''), "
      "delimiter=',')); print(rows[0], max(len(r) for r in rows[1:]))\" " +
      (dir / "out/QOR_SUCHBAUM_001.CSV").string());
  // The header keeps its semicolons whatever the separator is, so a reader splitting at commas
  // sees it as one field. A position line has the most fields: two empty ones, the number and the
  // text.
  EXPECT_EQ(fields, "['Kapitel; Gruppe; LPosNummer; Kurztext'] 4\n");
}

// The project uses 02.01.00020 only, yet 02.01.00010 is written too: a used group brings its
// positions along. The text row *T1 adds no chapter.
TEST_F(SearchTreeCsvRun, ProjectModeWritesTheUsedChaptersAndGroupsWithAllTheirPositions) {
  makeProject({{"02.01.00020"}, {"*T1"}});
  tick(10);
  // Box 15 limits the tree to what the project uses.
  tick(15);
  EXPECT_EQ(tree(), "Kapitel; Gruppe; LPosNummer; Kurztext\r\n\"02.\";\"Schalter und Steckdosen\"\r\n"
                    ";\"02.01.\";\"Schalterprogramm\"\r\n;;\" 02.01.00010\";\"Ausschalter UP einbauen\"\r\n"
                    ";;\" 02.01.00020\";\"Ausschaltung komplett\"\r\n");
  // The search through the project leaves its index file in the temporary folder.
  EXPECT_TRUE(fs::exists(common::catalog::indexFilePath(temp() / "INPROJ", context.tables.defaultDriver)));

  tick(10, false);
  EXPECT_EQ(tree(), "Kapitel; Gruppe; LPosNummer; Kurztext\r\n\"02.\";\"Schalter und Steckdosen\"\r\n"
                    ";\"02.01.\";\"Schalterprogramm\"\r\n");
}

TEST_F(SearchTreeCsvRun, AnEmptyGroupTableGivesTheHeaderOnly) {
  // Swaps the open group table for an empty one of the same structure, so the export finds no
  // chapter to write.
  context.tables.G_Server =
      testing_support::createAndOpen(temp() / "GRUPPEN.DBF", common::catalog::DBSTRUC_GRUPPEN());
  tick(11);
  EXPECT_EQ(tree(), "Kapitel; Gruppe; LPosNummer; Kurztext\r\n");
}

}  // namespace
