// The DATANORM 4 writer over the tables: the project of the 8-character demo catalogue written as the four
// files of the set by the modes a generation run calls, compared with the golden files, read back by our
// catalogue reader and, for the article file, by the wholesaler import; the options and the failure paths.
#include "common/export/formats/datanorm4_export.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/demo/eight_character_catalogue.h"
#include "common/export/run/bill_collection.h"
#include "common/export/run/export_tables.h"
#include "common/export/run/generation_log.h"
#include "common/export/run/generation_run.h"
#include "common/export/header/header_data.h"
#include "common/export/header/header_records.h"
#include "common/files/record_io.h"
#include "common/norm/datanorm_writer.h"
#include "common/strings/text.h"
#include "common/tables/table_fields.h"
#include "common/tables/table_objects.h"
#include "common/catalog/dat_create.h"
#include "common/demo/catalogue_tables.h"
#include "common/import/catalogue/datanorm4_import.h"
#include "common/import/run/quiet_import_host.h"
#include "common/import/wholesaler/wholesaler_import.h"
#include "tests/common/catalog/catalog_fixture.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/file_text.h"
#include "tests/support/quiet_run_window.h"
#include "tests/support/scripted_import_host.h"

namespace {

namespace fs = std::filesystem;
namespace v4 = common::norm::datanorm::v4;
using common::exports::Datanorm4Export;

const fs::path kGolden = fs::path(QOR_FIXTURES_DIR) / "norm/golden/datanorm4";
constexpr const char* kNames[] = {"DATANORM.001", "DATASETS.001", "DATANORM.003", "", "DATANORM.002"};

// A test sets boxes in state, calls run, then reads the files back by slot. All runs of one test
// share state, so a box stays as it was until the test changes it.
class Datanorm4ExportTest : public catalog_test::CatalogTest {
 protected:
  // The check boxes get their 26 places before the first tick, because tick writes by index and
  // does not grow the vector. GH01 in CCMB2TEXT is the chosen supplier by which options 18, 20 and
  // 23 separate the articles.
  Datanorm4ExportTest() {
    EXPECT_TRUE(common::demo::buildEightCharacterCatalogue(prompter, context));
    state.page = common::exports::FormatPage::Datanorm;
    state.LBUTTON.assign(1, true);
    state.LCHECKBOX.assign(26, false);
    for (int box : {1, 2, 3, 4, 6}) tick(box);  // "mit Stückliste" and the slots of the four files
    state.CCMB2TEXT = "GH01 <> Elektro-Großhandel Nord";
    state.CDATATXTK = "10";
    state.CBAUFAKTOR = "1";
  }
  // This body runs before state and the base fixture are destroyed, so the work tables and
  // context.tables are still there to be closed.
  ~Datanorm4ExportTest() override {
    common::DATABASECLOSE(context.tables, state.vergleich, state.matfind);
    context.tables.D_Server.reset();
  }

  // Boxes count from 1, the vector from 0: box 17 is index 16. The index is not checked, so box
  // must lie between 1 and 26.
  void tick(int box, bool on = true) { state.LCHECKBOX[static_cast<std::size_t>(box - 1)] = on; }

  // The generation run over the demo project into out/, with the names of kNames; its one report (the
  // missing reference of 02.02.10) is answered "go on".
  void run() {
    // Tests call run several times. A file left by the run before would still be there when a case
    // expects that its slot was not written.
    fs::remove_all(out());
    fs::create_directories(out());
    state.displays.targetFolder = out().string() + "/";
    for (std::size_t slot = 0; slot < 5; ++slot) state.ALIST[slot] = kNames[slot];
    state.fileDate = common::Date::fromYmd(2026, 12, 19);
    // The answer has to be queued before the run starts, since the question comes up in the middle
    // of it.
    prompter.answer(false);
    testing_support::QuietRunWindow window;
    common::exports::RunSetup setup;
    setup.projectName = std::string(common::demo::kEightCharacterProject);
    common::exports::GenerationRun(prompter, context, state, progress, window, setup).AUSFUEHREN();
  }

  // The data records of the file (without its header and end byte), each without CR LF.
  std::vector<std::string> records(std::size_t slot) const {
    // Reading starts behind the first CR LF, which drops the header, and stops before the last
    // byte. For H, CR LF, A;1, CR LF and one end byte, nine bytes in all, at starts at 3, the line
    // ends at 6, and at becomes 8, which is size minus 1. The loop relies on CR LF after the
    // header and after every record.
    std::vector<std::string> lines;
    const std::string text = written(slot);
    for (std::size_t at = text.find("\r\n") + 2; at < text.size() - 1;) {
      const std::size_t end = text.find("\r\n", at);
      lines.push_back(text.substr(at, end - at));
      at = end + 2;
    }
    return lines;
  }
  // Counts the lines that contain part, so a line with two hits still adds one. Semicolons around
  // a number in part make it match a whole field.
  static std::size_t countOf(const std::vector<std::string>& lines, const std::string& part) {
    std::size_t n = 0;
    for (const std::string& line : lines) n += line.find(part) != std::string::npos ? 1 : 0;
    return n;
  }

  // Table rows of a table in folder: the trimmed fields.
  std::vector<std::vector<std::string>> rows(const fs::path& folder, const std::string& table,
                                             const std::vector<std::string>& fields) {
    // Rows come by record number from 1, so a test can name a row by its place. If the table does
    // not open, the EXPECT fails and the result stays empty, because the loop tests object first.
    std::vector<std::vector<std::string>> result;
    common::TableObject object = common::OPEN_SERVER(prompter, context, folder / table, true, true);
    EXPECT_TRUE(object) << table;
    for (std::uint32_t n = 1; object && n <= object->recordCount(); ++n) {
      EXPECT_TRUE(object->goTo(n));
      std::vector<std::string> row;
      for (const std::string& field : fields) row.push_back(common::alltrim(common::fieldText(*object, field)));
      result.push_back(row);
    }
    return result;
  }

  fs::path out() const { return dir / "out"; }
  std::string written(std::size_t slot) const { return testing_support::fileText(out() / kNames[slot]); }

  common::exports::ConverterState state;
};

// The log is read from out, which run empties, so each pass sees its own. The count of 8 is six
// catalogue positions, two of which stand twice in the project; 03.01.10 is not among them.
TEST_F(Datanorm4ExportTest, TheRunWritesTheDemoProjectAsTheGoldenFilesAndLogsTheMissingPosition) {
  for (const bool ansi : {false, true}) {
    SCOPED_TRACE(ansi ? "ANSI" : "OEM");
    tick(17, ansi);  // the page's ANSI box: no conversion
    run();
    const fs::path golden = kGolden / (ansi ? "project_ansi" : "project_oem");
    for (std::size_t slot : {0u, 1u, 2u, 4u}) {
      EXPECT_EQ(written(slot), testing_support::fileText(golden / kNames[slot])) << kNames[slot];
    }
    const std::string log = testing_support::fileText(out() / "PROTOKOL.TXT");
    EXPECT_NE(log.find("03.01.10 > DATANORM-Fehler bei Erstellung der Leistung\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Der Referenzsatz C konnte nicht gefunden werden !"), std::string::npos) << log;
    EXPECT_NE(prompter.messages().back().text.find("Es wurden 8 Leistungspositions-Datensätze generiert."),
              std::string::npos)
        << prompter.messages().back().text;
  }
}

TEST_F(Datanorm4ExportTest, OneArticleOfThreePositionsIsWrittenOnceButInEverySet) {
  run();
  const std::string clip = "4003001000037";
  // Three positions use the clip and two of them stand twice: 2 + 2 + 1 gives 5 set lines. The
  // times and the article file hold it once, however often it is used.
  EXPECT_EQ(countOf(records(1), ";" + clip + ";"), 5u) << "01.01.10 and 01.02.10 stand twice in the project";
  EXPECT_EQ(countOf(records(2), ";" + clip + ";"), 1u);
  EXPECT_EQ(countOf(records(4), "A;N;" + clip + ";"), 1u);
  EXPECT_EQ(countOf(records(1), "J;N;02.01.20;"), 0u) << "a bill without articles has no set";
  EXPECT_EQ(countOf(records(0), "03.01.10"), 0u) << "the position missing from the catalogue writes nothing";
}

TEST_F(Datanorm4ExportTest, Options) {
  // Each case lists the boxes that differ from the basic set and the check to make after its run.
  // A negative number clears a box, so -3 switches off the slot of DATASETS.001.
  const struct {
    const char* name;
    std::vector<int> boxes;
    std::function<void()> check;
  } cases[] = {
      {"18 prefix for the other supplier", {18},
       [this] {
         EXPECT_EQ(countOf(records(1), ";QOR4002001000023;"), 1u);
         EXPECT_EQ(countOf(records(2), ";QOR4002001000023;"), 1u);
         EXPECT_EQ(countOf(records(4), ";QOR4002001000023;"), 6u) << "A, B and four Z";
         EXPECT_EQ(countOf(records(4), "QOR4003001000037"), 0u) << "the chosen supplier's articles keep theirs";
       }},
      {"20 and 23 leave every article out", {20, 23},
       [this] { EXPECT_TRUE(records(4).empty()); }},
      {"20 only the chosen supplier", {20},
       [this] { EXPECT_EQ(countOf(records(4), "4002001000023"), 0u); }},
      {"23 only the other suppliers", {23},
       [this] { EXPECT_EQ(records(4).size(), 6u) << "the heavy cable of GH02"; }},
      {"7 price and time from the bill", {7},
       [this] {
         // Position 02.01.20 has no bill to take values from. Its price is 0 here, and the next
         // check expects a time of 0 although the catalogue gives it 3.00.
         EXPECT_EQ(countOf(records(0), "entgraten.;;1;0;STCK;0;;;020120;"), 1u) << "no bill: price 0, flag 1";
         EXPECT_EQ(countOf(records(0), "C;N;ARBEIT-1;02.01.20;2;2;0;"), 1u);
       }},
      {"9 and 26 times per 100 minutes, also in the article file", {9, 26},
       [this] {
         // The read-back test shows 0.300 minutes for the clip. With 100 parts to the hour that is
         // 0.3 x 100 / 60 = 0.5, which is 5 in tenths.
         EXPECT_EQ(countOf(records(2), "C;N;ARBEIT-1;4003001000037;2;1;5;"), 1u);
         EXPECT_EQ(countOf(records(4), "C;N;ARBEIT-1;4003001000037;2;1;5;"), 1u);
       }},
      {"no set file without slot 2", {-3}, [this] { EXPECT_FALSE(fs::exists(out() / kNames[1])); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Back to the basic set first, so that no box of the case before stays ticked.
    state.LCHECKBOX.assign(26, false);
    for (int box : {1, 2, 3, 4, 6}) tick(box);
    for (int box : c.boxes) tick(box < 0 ? -box : box, box > 0);
    run();
    c.check();
  }
}

TEST_F(Datanorm4ExportTest, AFailedWriteEndsTheCallWithFalse) {
  // The writer is called without a GenerationRun here, so the test itself opens the databases,
  // prepares the work tables and puts the project on D_Server before it builds the writer.
  EXPECT_TRUE(common::exports::OPENDATABASES(prompter, context, state));
  EXPECT_TRUE(common::exports::prepareWorkTables(prompter, context, state));
  context.tables.D_Server = common::OPEN_SERVER(
      prompter, context, context.folders.data / "Projekt" / (std::string(common::demo::kEightCharacterProject) + ".DBF"));
  common::exports::GenerationLog log(prompter, context);
  common::exports::BillCollection bill(prompter, context, state, [](std::span<const common::exports::Finding>) {});
  common::exports::ExportRun exportRun{prompter, context, state, bill, log};
  Datanorm4Export writer(exportRun);
  fs::create_directories(out());
  common::FileHandle file = common::BIN_CREATE(prompter, out() / "DATANORM.001");
  ASSERT_TRUE(context.tables.D_Server->goTo(3));  // 01.01.10, long text first
  {
    // The inner block holds the limit for this one write. Ten bytes are too few for the records of
    // the position.
    testing_support::FileSizeLimit full(10);
    EXPECT_FALSE(writer.write(1, file.get()));
  }
  EXPECT_TRUE(context.cancel);
  ASSERT_EQ(prompter.messages().size(), 1u);
  EXPECT_NE(prompter.messages()[0].text.find("Schreib-Fehler in Binär-Datei !\r\nbei Textsammlung"), std::string::npos)
      << prompter.messages()[0].text;
  // True means that nothing failed, not that something was written. A mode without records and a
  // missing file both give it.
  EXPECT_TRUE(writer.write(4, file.get())) << "another mode writes nothing";
  EXPECT_TRUE(writer.write(3, nullptr)) << "a slot not created";
}

TEST_F(Datanorm4ExportTest, OurReadersTakeTheFilesBack) {
  run();
  // Positions, sets and times through the catalogue reader into empty tables.
  const fs::path back = dir / "DATEN_back/";
  common::Context reader(prompter, progress);
  reader.folders = context.folders;
  // The folders are copied first and data is changed after, so the reader fills tables of its own.
  // In the other order the copy would put the original data folder back.
  reader.folders.data = back;
  ASSERT_TRUE(common::demo::createCatalogueTables(prompter, reader));
  ASSERT_TRUE(common::catalog::DAT_CREATE(prompter, reader, {}, back / "VORLAUF", false));
  for (const char* name : {"DATANORM.001", "DATASETS.001", "DATANORM.003"}) {
    common::import::QuietImportHost quiet("GH01 <> Elektro-Großhandel Nord");
    EXPECT_TRUE(common::import::K_DATA4X(reader, quiet, out() / name)) << name;
  }
  // Times come back in tenths, the unknown unit as "01"; the reader puts the Z records of a position into its
  // first two free slots, so 01.01.10, which the project holds twice, gets its copper twice.
  using Rows = std::vector<std::vector<std::string>>;
  // Eight positions were written, yet six rows come back: a number that the project holds twice
  // ends in one row.
  EXPECT_EQ(rows(back, "QOR.DBF", {"LPOSNR", "MEH", "MAT", "AE", "ROHART1", "ROHGEW1", "ROHART2", "ROHGEW2"}),
            (Rows{{"01.01.10", "13", "0.95", "2.70", "CU", "43", "CU", "43"},
                  {"01.01.20", "13", "18.10", "6.50", "CU", "768", "AL", "120"},
                  {"01.02.10", "13", "0.43", "1.30", "", "", "", ""},
                  {"02.01.10", "01", "12.34", "15.00", "", "", "", ""},
                  {"02.01.20", "01", "0.00", "3.00", "", "", "", ""},
                  {"02.02.10", "01", "25.00", "60.00", "", "", "", ""}}));
  auto lines = rows(back, "MATERIAL.DBF", {"LPOSNR", "NUMMER", "MENGE"});
  EXPECT_EQ(lines.size(), 12u);
  EXPECT_EQ(lines[6], (std::vector<std::string>{"02.01.10", "4012345678901", "2.50"}));
  auto times = rows(back, "BAUZEIT.DBF", {"NUMMER", "AE60"});
  EXPECT_EQ(times.size(), 6u);
  EXPECT_EQ(times[0], (std::vector<std::string>{"4003001000037", "0.300"}));

  // The article file as a wholesaler's own file under another code: every article is linked by its GTIN.
  testing_support::ScriptedImportHost host(prompter);
  // GH09 is neither GH01 nor GH02, so the links made by this import can be told from those
  // suppliers' in ELDANORM.
  host.supplier = "GH09 <> Großhandel West";
  EXPECT_TRUE(common::import::GH_IMPORT(context, host, out() / "DATANORM.002", common::Date::fromYmd(2026, 12, 19)));
  std::size_t linked = 0;
  for (const auto& row : rows(context.folders.data, "ELDANORM.DBF", {"GH_KZ"})) linked += row[0] == "GH09" ? 1 : 0;
  EXPECT_EQ(linked, 6u) << host.logText();
}

}  // namespace
