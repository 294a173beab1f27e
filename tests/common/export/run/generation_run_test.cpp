// The generation run with recording writers: which writer gets which mode and file, the closing bytes, the
// stops, the log and the summary.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "common/calc/project_transfer.h"
#include "common/export/run/export_tables.h"
#include "common/export/run/generation_run.h"
#include "common/strings/string_utils.h"
#include "tests/common/calc/calc_fixture.h"
#include "tests/common/project/project_fixture.h"
#include "tests/support/local_time.h"

namespace {

using namespace calc_test;
using common::exports::ExportFormat;
using common::exports::FormatPage;
using testing_support::ProjectRow;

// Every call of a writer as "mode:file" (file 0 for a null handle); rows named in failRows fail, rows named
// in reportRows report incomplete data, mode 1 collects the bill into the pool and writes one line.
struct Recording {
  // Keeps the order across files, so the tests can check that the bill line of a position follows
  // the position itself.
  std::vector<std::string> calls;
  // Both sets hold project row numbers counted from 1 with the heading rows included, so with the
  // fixture's project row 3 means 01.01.0020.
  std::set<std::uint32_t> failRows, reportRows;
  int reportsPerRow = 1;
  bool closingFails = false, sortFails = false;
  std::uint32_t closedAfter = 0;
  int closings = 0;
  // Holds at most one entry: the file size in the first mode 1 call that brought a file, taken
  // before its own line is added. Greater than 0 means a header was there already; empty means no
  // position was reached with a file.
  std::vector<std::uint64_t> sizeAtFirstRow;
};

class RecordingWriter : public common::exports::ExportWriter {
 public:
  RecordingWriter(Recording& recording, common::exports::ExportRun& run) : m_rec(recording), m_run(run) {}
  bool write(int mode, platform::RecordFile* file) override {
    // The slot is read back from the file name, which works as long as the fixture's ALIST holds
    // OUT.1 to OUT.5. A handle with another name would be recorded as 0, like a null one.
    int slot = 0;
    for (int n = 0; n < 5; ++n) {
      if (file && file->path().filename() == ("OUT." + std::to_string(n + 1))) slot = n + 1;
    }
    m_rec.calls.push_back(std::to_string(mode) + ":" + std::to_string(slot));
    if (mode != 1) return true;
    if (m_rec.sizeAtFirstRow.empty() && file) m_rec.sizeAtFirstRow.push_back(file->size());
    common::GlobalTables& tables = m_run.context.tables;
    // The number of the current project row is trimmed of its field padding and looked up among
    // the positions. MAT_FIND is given the key of H_Server's current record, so it may run only
    // after a hit.
    if (common::seekKey(tables.H_Server.get(), common::alltrim(common::fieldText(*tables.D_Server, "LPOSNR")))) {
      m_run.bill.MAT_FIND(common::exports::positionKey(*tables.H_Server));
    }
    // Reports come before the failure below, so a row named in both sets logs its findings first
    // and then fails; the test that answers Yes needs that order.
    for (int n = 0; m_rec.reportRows.contains(m_run.row) && n < m_rec.reportsPerRow; ++n) {
      m_run.log.SCHREIBPROTOKOLL("Fehler im Artikelsatz A", "fehlt\r\n");
    }
    if (m_rec.failRows.contains(m_run.row)) return false;
    return !file || file->write("P\r\n") == 3;
  }
  bool writeClosing(platform::RecordFile& file, std::uint32_t rowsWalked) override {
    ++m_rec.closings;
    m_rec.closedAfter = rowsWalked;
    return !m_rec.closingFails && file.write("END") == 3;
  }
  bool sortProject() override { return !m_rec.sortFails; }

 private:
  Recording& m_rec;
  common::exports::ExportRun& m_run;
};

struct RecordingWindow : common::exports::RunWindow {
  void lockControls() override { events.push_back("lock"); }
  void RESETALL(bool a, bool b, bool c) override {
    events.push_back("RESETALL " + std::to_string(a) + std::to_string(b) + std::to_string(c));
  }
  void showDisplays() override {}
  void pumpEvents() override {
    if (onEvents) onEvents();
  }
  void enableProjectBox() override { events.push_back("project box"); }
  void directOutputEnded() override { events.push_back("direct end"); }
  void runEnded() override { events.push_back("end"); }
  std::vector<std::string> events;
  std::function<void()> onEvents;
};

// Fixture with three catalogue positions, a bill line for the first of them and a project of five
// rows. Rows 1 and 4 are headings, rows 2, 3 and 5 the positions 0010, 0020 and 0030, so an
// undisturbed run counts 3 positions although 5 rows are walked.
class GenerationRunTest : public CalcTest {
 protected:
  GenerationRunTest() {
    EXPECT_TRUE(common::exports::DAT_CREATE(prompter, context, "VEINTRAG"));
    for (const char* number : {"01.01.0010", "01.01.0020", "01.01.0030"}) addPosition(number);
    addLine("01.01.0010", "001", "1", "4011111111111", 1);
    addTime("4011111111111");
    add(tables().C_Server, {{"GH_KZ1", "RIRE"}, {"NUMMER", "X"}, {"KATALOG", "01"}});
    addArticle("4011111111111", {{"PRS", "100"}, {"PKZ", "1"}});
    common::DATABASECLOSE(context.tables);
    std::filesystem::create_directories(dir / "out");
    state.displays.targetFolder = (dir / "out/").string();
    // This text and the next come back in the headers of the 2000 A files, padded to ten
    // characters.
    state.displays.recordKinds = "HTM";
    state.displays.articleKinds = "AB";
    state.LBUTTON.assign(24, false);
    state.LCHECKBOX.assign(26, false);
    for (int n = 0; n < 5; ++n) state.ALIST[n] = "OUT." + std::to_string(n + 1);
    state.fileDate = common::Date::fromYmd(2019, 8, 4);
    state.CCMB2TEXT = "DXL ";
    state.CBAUFAKTOR = "1";
    project({{.lposnr = "*T01", .info = "Kopf"}, {.lposnr = "01.01.0010"}, {.lposnr = "01.01.0020"},
             {.lposnr = "*T02", .info = "Mitte"}, {.lposnr = "01.01.0030"}});
  }
  // Runs before the state member and the CalcTest base are destroyed, so the tables, among them
  // the two kept in state, are closed while their owners still exist.
  ~GenerationRunTest() override { common::DATABASECLOSE(context.tables, state.vergleich, state.matfind); }

  void addTime(const std::string& number) {
    add(tables().E_Server, {{"NUMMER", number}, {"KATALOG", "01"}, {"AE100", 1.0}});
  }
  void project(const std::vector<ProjectRow>& rows) {
    // The old table goes first, so a test can replace the fixture's project. Removing a file that
    // does not exist just returns false, which covers the first call from the constructor.
    std::filesystem::remove(common::calc::projectTablePath(context, "P1"));
    testing_support::writeProject(prompter, context, "P1", rows);
  }
  // Page, variant and boxes (1 "mit Stückliste", 2 to 6 the output files, the page's own options).
  void choose(FormatPage page, int variant, std::initializer_list<int> boxes) {
    state.page = page;
    // Numbers count from 1, the lists from 0. Settings are added to those already there: a test
    // that changes the variant must clear LBUTTON first, or two variants stand pressed.
    state.LBUTTON[variant - 1] = true;
    for (int box : boxes) state.LCHECKBOX[box - 1] = true;
  }
  void run() {
    common::exports::RunSetup setup;
    setup.projectName = "P1";
    setup.clock = [] { return testing_support::localTime(2019, 8, 4, 14, 5, 9); };
    setup.makeWriter = [this](ExportFormat, common::exports::ExportRun& run) {
      return std::make_unique<RecordingWriter>(rec, run);
    };
    common::exports::GenerationRun(prompter, context, state, progress, window, setup).AUSFUEHREN();
  }
  std::string bytes(const std::string& name) const {
    // Binary mode keeps CR LF and the 0x1A end byte as written. A missing file also reads as an
    // empty text, so a comparison with "" does not show that the file exists.
    std::ifstream in(dir / "out" / name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  bool exists(int slot) const { return std::filesystem::exists(dir / "out" / ("OUT." + std::to_string(slot))); }
  std::string log() const { return bytes("PROTOKOL.TXT"); }
  std::string lastBox() const { return prompter.messages().empty() ? "" : prompter.messages().back().text; }

  common::exports::ConverterState state;
  Recording rec;
  RecordingWindow window;
};

TEST_F(GenerationRunTest, DispatchOfEachVariant) {
  struct Case {
    const char* name;
    FormatPage page;
    int variant;
    std::initializer_list<int> boxes;
    std::vector<std::string> calls;
    std::set<int> files;
  };
  // Box n + 1 stands for file n. Traced for 01/96 with bill: boxes 2 to 6 open files 1 to 5, the
  // three positions give 1:1 and 2:2 in turn, and after the last row come 3:3, 4:4 and 5:5 once.
  // In 2000 A the call 2:5 follows the loop, after 3:4 where box 16 is set. A file can exist
  // without a call, as 4 and 5 do for 1987, and a box can stay without a file, as in 10/94 without
  // bill.
  const Case cases[] = {
      {"2000 A with bill", FormatPage::RireEldanorm, 1, {1, 2, 6}, {"1:1", "1:1", "1:1", "2:5"}, {1, 5}},
      {"2000 A with reference file",
       FormatPage::RireEldanorm,
       1,
       {1, 2, 5, 6, 16},
       {"1:1", "1:1", "1:1", "3:4", "2:5"},
       {1, 4, 5}},
      {"01/96 with bill",
       FormatPage::RireEldanorm,
       2,
       {1, 2, 3, 4, 5, 6},
       {"1:1", "2:2", "1:1", "2:2", "1:1", "2:2", "3:3", "4:4", "5:5"},
       {1, 2, 3, 4, 5}},
      {"10/94 without bill", FormatPage::RireEldanorm, 3, {2, 3, 4, 5, 6}, {"1:1", "1:1", "1:1"}, {1}},
      {"1987 with bill", FormatPage::RireEldanorm, 4, {1, 2, 5, 6}, {"1:1", "1:1", "1:1"}, {1, 4, 5}},
      {"DATANORM 4 with bill",
       FormatPage::Datanorm,
       1,
       {1, 2, 3, 4, 6},
       {"1:1", "2:2", "1:1", "2:2", "1:1", "2:2", "3:3", "5:5"},
       {1, 2, 3, 5}},
      {"GAEB 90", FormatPage::Gaeb, 6, {2}, {"1:1", "1:1", "1:1"}, {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rec = {};
    state.LBUTTON.assign(24, false);
    state.LCHECKBOX.assign(26, false);
    // Files left by the case before would otherwise pass for files of this one.
    for (int slot = 1; slot <= 5; ++slot) std::filesystem::remove(dir / "out" / ("OUT." + std::to_string(slot)));
    choose(c.page, c.variant, c.boxes);
    run();
    EXPECT_EQ(rec.calls, c.calls);
    for (int slot = 1; slot <= 5; ++slot) EXPECT_EQ(exists(slot), c.files.contains(slot)) << "file " << slot;
    ASSERT_EQ(rec.sizeAtFirstRow.size(), 1u);
    EXPECT_GT(rec.sizeAtFirstRow[0], 0u) << "the header comes before the first position";
    EXPECT_EQ(rec.closings, c.page == FormatPage::Gaeb ? 1 : 0);
    EXPECT_EQ(lastBox(), "Durchlauf beendet.\r\nProtokoll beachten, ggf. neue Dateierstellung einleiten.\r\n"
                         "Es wurden 3 Leistungspositions-Datensätze generiert.");
    EXPECT_FALSE(state.LTURN);
  }
}

TEST_F(GenerationRunTest, Bytes2000A) {
  choose(FormatPage::RireEldanorm, 1, {1, 2, 5, 6, 16});
  run();
  const std::string file1 = bytes("OUT.1"), file4 = bytes("OUT.4"), file5 = bytes("OUT.5");
  EXPECT_EQ(file1.back(), '\x1A');
  EXPECT_EQ(file5.back(), '\x1A');
  EXPECT_EQ(file4.back(), '\x1A');
  // The kinds are the ten characters from offset 17: HTM plus seven blanks. File 1 shows
  // recordKinds and file 5 articleKinds, while file 4 has C, which neither of them contains.
  EXPECT_EQ(file1.substr(17, 10), "HTM       ");
  EXPECT_EQ(file4.substr(17, 10), "C         ");
  EXPECT_EQ(file5.substr(17, 10), "AB        ");

  // Cancelled before the first position: no header, no patch, no end byte, and nothing counted.
  rec = {};
  window.onEvents = [this] { context.cancel = true; };
  run();
  // The choice and the files of the first run are still there, so an empty OUT.1 now shows that
  // the old content is gone.
  EXPECT_EQ(bytes("OUT.1"), "");
  EXPECT_EQ(bytes("OUT.5"), "");
  EXPECT_TRUE(rec.calls.empty());
  EXPECT_TRUE(rec.sizeAtFirstRow.empty());
  EXPECT_NE(log().find("Die Dateierzeugung wurde durch Benutzer abgebrochen.\r\nEs wurden 0 Leistungspositions-"
                       "Datens\xE4tze generiert.\r\nNicht vollst\xE4ndig geschrieben:\r\nOUT.1\r\nOUT.4\r\nOUT.5"),
            std::string::npos)
      << log();
}

TEST_F(GenerationRunTest, StopsBeforeWriting) {
  const std::string lengthBox =
      "Die Länge der Leistungspositionsnummer (10 ) der aktuellen QOR-Datei ist ungleich der Länge der Nummer "
      "(14) in der gewählten Projektdatei.\r\nDie Export-Datei kann nicht generiert werden. ABBRUCH.";
  choose(FormatPage::RireEldanorm, 1, {2});
  project({{.lposnr = "*T01"}, {.lposnr = "01.01.0010.123"}});
  run();
  EXPECT_EQ(lastBox(), lengthBox);
  EXPECT_EQ(prompter.messages().back().caption, "Fehler");

  // With headings alone there is no position to measure, so the length is told as 0 and the run
  // stops with the same message.
  project({{.lposnr = "*T01"}, {.lposnr = "*T02"}});
  run();
  EXPECT_EQ(lastBox(), common::strtran(lengthBox, "(14)", "(0)"));
  EXPECT_EQ(std::count(window.events.begin(), window.events.end(), "project box"), 2);

  state.LBUTTON.assign(24, false);
  state.LCHECKBOX.assign(26, false);
  choose(FormatPage::Gaeb, 11, {2, 16});
  project({{.lposnr = "01.01.0010"}});
  rec.sortFails = true;
  run();
  EXPECT_EQ(lastBox(), "Die Datei konnte nicht für die GAEB-Ausgabe sortiert werden. ABBRUCH.");
  // Nothing is removed between the three runs, so these checks hold for the two length stops as
  // well.
  EXPECT_FALSE(exists(1));
  EXPECT_FALSE(std::filesystem::exists(dir / "out/PROTOKOL.TXT"));
  EXPECT_TRUE(rec.calls.empty());
  EXPECT_FALSE(state.LTURN);
}

TEST_F(GenerationRunTest, AFailedGaebClosingIsToldInTheSummary) {
  choose(FormatPage::Gaeb, 21, {2});
  rec.closingFails = true;
  run();
  EXPECT_EQ(rec.closings, 1);
  // Rows walked include the two headings, so 5 here stands beside the 3 positions of the summary.
  EXPECT_EQ(rec.closedAfter, 5u);
  EXPECT_EQ(lastBox(), "Durchlauf beendet.\r\nProtokoll beachten, ggf. neue Dateierstellung einleiten.\r\n"
                       "Es wurden 3 Leistungspositions-Datensätze generiert.\r\nNicht vollständig geschrieben:\r\n"
                       "OUT.1");
  EXPECT_EQ(window.events.back(), "end");

  // Cancelled: no closing records at all.
  rec = {};
  // The reset above has also cleared closingFails, so zero closings is the effect of the cancel
  // and not of a failing closing.
  window.onEvents = [this] { context.cancel = true; };
  run();
  EXPECT_EQ(rec.closings, 0);
  EXPECT_EQ(bytes("OUT.1"), "");
}

TEST_F(GenerationRunTest, TheLog) {
  choose(FormatPage::RireEldanorm, 2, {1, 2, 3, 4, 5, 6});
  // Row 3 is 01.01.0020. Its failure gets a line in the log and lowers the count from 3 to 2, but
  // the run goes on to 01.01.0030 and the closing lines.
  rec.failRows = {3};
  run();
  const std::string folder = state.displays.targetFolder;
  // The list at the top names files 1, 3, 4 and 5; the bill file OUT.2 is left out of it although
  // box 3 is set.
  EXPECT_EQ(log(), "Protokoll zur Dateigenerierung 04.08.2019 14:05:09\r\n\r\n" + folder + "OUT.1\r\n" + folder +
                       "OUT.3\r\n" + folder + "OUT.4\r\n" + folder +
                       "OUT.5\r\n"
                       "01.01.0020 > ZVEHNORM-Fehler bei Erstellung der Leistung\r\n"
                       "Protokoll beendet\r\n"
                       "Protokoll beachten, ggf. neue Dateierstellung einleiten.\r\n"
                       "Es wurden 2 Leistungspositions-Datens\xE4tze generiert.")
      << "Windows-1252";
  EXPECT_EQ(state.APROJEKT, (std::vector<std::pair<std::string, std::string>>{{"Kopf", " "}, {"Mitte", " "}}));
}

TEST_F(GenerationRunTest, ReportsAskWhetherToStop) {
  choose(FormatPage::RireEldanorm, 4, {2});
  rec.reportRows = {2, 3, 5};
  // One No for each reporting row: 2, 3 and 5 are the three positions and report once each.
  for (int n = 0; n < 3; ++n) prompter.answer(false);
  run();
  int questions = 0;
  for (const auto& m : prompter.messages()) {
    if (m.text.ends_with("Soll die Generierung der Daten abgebrochen werden ?")) ++questions;
  }
  EXPECT_EQ(questions, 3);
  EXPECT_EQ(rec.calls.size(), 3u);
  EXPECT_EQ(lastBox(), "Durchlauf beendet.\r\nProtokoll beachten, ggf. neue Dateierstellung einleiten.\r\n"
                       "Es wurden 3 Leistungspositions-Datensätze generiert.");

  // Yes at the first report: nothing more is asked, the loop stops before the next row, and only the
  // positions written count.
  rec = {};
  rec.reportRows = {2, 3};
  rec.reportsPerRow = 3;
  rec.failRows = {2};
  // Drops the three questions of the first run, which the count below would otherwise include.
  prompter.clear();
  prompter.answer(true);
  run();
  EXPECT_EQ(rec.calls, std::vector<std::string>{"1:1"});
  questions = 0;
  for (const auto& m : prompter.messages()) {
    if (m.text.ends_with("Soll die Generierung der Daten abgebrochen werden ?")) ++questions;
  }
  EXPECT_EQ(questions, 1);
  EXPECT_EQ(lastBox(), "Durchlauf beendet.\r\nDie Dateierzeugung wurde durch Benutzer abgebrochen.\r\n"
                       "Es wurden 0 Leistungspositions-Datensätze generiert.\r\nNicht vollständig geschrieben:\r\n"
                       "OUT.1");
  const std::string text = log();
  EXPECT_NE(text.find("fehlt\r\nfehlt\r\nfehlt\r\n01.01.0010 > ZVEHNORM-Fehler bei Erstellung der Leistung\r\n"),
            std::string::npos)
      << "the findings after the answer are still logged";
  EXPECT_EQ(bytes("OUT.1").find('\x1A'), std::string::npos);
}

TEST_F(GenerationRunTest, ADeletedRowIsPassedOverAndTheHeaderStillComesBeforeTheFirstPosition) {
  // The deleted row is the first record and a position. A header tied to record 1 would be lost
  // with it; the run has to write it before 01.01.0020, the first position left.
  project({{.lposnr = "01.01.0010"}, {.lposnr = "*T01"}, {.lposnr = "01.01.0020"}, {.lposnr = "01.01.0030"}});
  {
    // The inner block ends the table's life before the run needs the same file; close() is called
    // by hand because its result is checked.
    std::unique_ptr<dbf::Table> table;
    ASSERT_TRUE(dbf::Table::open(common::calc::projectTablePath(context, "P1"), {}, table));
    ASSERT_TRUE(table->goTo(1));
    ASSERT_TRUE(table->deleteRecord());
    ASSERT_TRUE(table->close());
  }
  choose(FormatPage::RireEldanorm, 4, {2});
  run();
  EXPECT_EQ(rec.calls, (std::vector<std::string>{"1:1", "1:1"}));
  ASSERT_EQ(rec.sizeAtFirstRow.size(), 1u);
  EXPECT_GT(rec.sizeAtFirstRow[0], 0u);
}

TEST_F(GenerationRunTest, AFileThatCannotBeCreatedEndsTheRunWithWhatWasWrittenOnDisk) {
  // A folder with something in it stands where OUT.5 should go. It can be neither opened for
  // writing nor removed like a file, so the creation fails; an empty folder could still be deleted
  // by a plain remove.
  std::filesystem::create_directories(dir / "out/OUT.5/x");
  choose(FormatPage::RireEldanorm, 1, {1, 2, 6});
  run();
  EXPECT_NE(lastBox().find("Fehler bei Datei-Neuanlage !"), std::string::npos) << lastBox();
  EXPECT_TRUE(rec.calls.empty());
  // OUT.1 was created before the failure and so is in the log, while the run stops before the
  // first row.
  EXPECT_EQ(log(), "Protokoll zur Dateigenerierung 04.08.2019 14:05:09\r\n\r\n" + state.displays.targetFolder +
                       "OUT.1\r\n");
  EXPECT_TRUE(exists(1));
  EXPECT_FALSE(state.LTURN);
  EXPECT_EQ(window.events.back(), "end") << "the window is given back";
}

TEST_F(GenerationRunTest, ARunWithoutAnOutputFileIsToldBeforeItStarts) {
  choose(FormatPage::RireEldanorm, 2, {1});
  run();
  EXPECT_EQ(lastBox(), "Es ist keine Ausgabedatei gewählt: bitte die Startnummer mit OK bestätigen.");
  EXPECT_FALSE(std::filesystem::exists(dir / "out/PROTOKOL.TXT"));
  EXPECT_TRUE(rec.calls.empty());
  EXPECT_TRUE(window.events.empty()) << "nothing was locked";
}

TEST_F(GenerationRunTest, TheArticlePageWritesItsListAndPriceFile) {
  choose(FormatPage::Articles, 2, {14});
  run();
  EXPECT_NE(bytes("OUT.5").find("\r\nDXL;G4011111111111;"), std::string::npos) << bytes("OUT.5");
  state.LBUTTON.assign(24, false);
  prompter.clear();
  choose(FormatPage::Articles, 3, {14});
  run();
  const std::string prices = bytes("OUT.5");
  EXPECT_TRUE(prices.starts_with("V ")) << prices;
  // The 100 is the PRS of the fixture's article; the separators after it stand for empty fields.
  EXPECT_TRUE(prices.ends_with("\r\nP;A;G4011111111111;2;100;" + std::string(24, ';') + "\r\n\x1A")) << prices;
  EXPECT_TRUE(prompter.messages().empty()) << lastBox();
  EXPECT_FALSE(state.LTURN);
}

TEST_F(GenerationRunTest, AFormatWithoutWriterIsNotAvailableYet) {
  choose(FormatPage::RireEldanorm, 1, {2});
  common::exports::RunSetup setup;
  setup.projectName = "P1";
  // The setup is built by hand because run() hands out a recorder. A null writer has to be noticed
  // before a control is locked or a file created.
  setup.makeWriter = [](ExportFormat, common::exports::ExportRun&) { return nullptr; };
  common::exports::GenerationRun(prompter, context, state, progress, window, setup).AUSFUEHREN();
  EXPECT_EQ(lastBox(), "noch nicht verfügbar");
  EXPECT_FALSE(exists(1));
  EXPECT_FALSE(std::filesystem::exists(dir / "out/PROTOKOL.TXT"));
  EXPECT_TRUE(window.events.empty());
}

}  // namespace
