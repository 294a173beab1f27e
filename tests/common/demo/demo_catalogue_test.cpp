// The demo catalogue: complete enough that every position evaluates without a message, for every
// wholesaler, and readable by another DBF reader.
#include "common/demo/demo_catalogue.h"
#include "common/demo/eight_character_catalogue.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "common/calc/bill_of_material.h"
#include "common/calc/calculation_tables.h"
#include "common/calc/project_transfer.h"
#include "common/domain/raw_materials.h"
#include "common/tables/table_fields.h"
#include "common/strings/text.h"
#include "common/tables/table_objects.h"
#include "platform/file_lookup.h"
#include "tests/support/demo_catalogue.h"
#include "tests/support/test_context.h"

namespace {

namespace fs = std::filesystem;

// Builds a fresh demo catalogue in a folder of its own for each test and reads the raw materials
// from it. The calculation tables are not opened here, so a test does that first; the destructor
// closes them even when an assertion ends the test early.
class DemoCatalogue : public ::testing::Test {
 protected:
  DemoCatalogue() {
    c.folders.temp = t.dir / "temp/";
    // The temporary folder has to exist before calculation tables are created in it.
    fs::create_directories(c.folders.temp);
    testing_support::buildDemoCatalogue(c, t.dir / "DATEN_2627/");
    common::HOLE_ROSTOFFE(c);
  }
  ~DemoCatalogue() override { common::DATABASECLOSE(c.tables); }

  // The context belongs to t and c only refers to it, so t has to be declared first.
  testing_support::TestContext t;
  common::Context& c = t.context;
};

TEST_F(DemoCatalogue, EveryPositionEvaluatesWithoutAMessageForEveryWholesaler) {
  for (const char* index :
       {"INPOS", "INVOR", "INGRUPPE", "INMAT", "INBAU", "INREF", "INREFNUM", "INEAN", "INHSN", "INGHN", "INROH"}) {
    EXPECT_TRUE(platform::fileExists(c.folders.data / (std::string(index) + ".CDX"))) << index;
  }
  // An assertion and not an expectation, because the tables are dereferenced below.
  ASSERT_TRUE(common::calc::openCalculationTables(t.prompter, c));
  ASSERT_TRUE(common::calc::renewPTemp(t.prompter, c));
  c.settings.rawMaterials.quotations[0].quotation = 700;  // copper above its basis
  common::calc::STUECKLISTE engine(c);
  dbf::Table& catalogue = *c.tables.H_Server;
  // Counts over all three wholesalers: 5 positions times 3 give the 15 expected at the end.
  int positions = 0;
  std::size_t lines = 0;
  for (const char* wholesaler : {"DXL ", "GH01", "GH02"}) {
    ASSERT_TRUE(catalogue.goTop());
    for (; !catalogue.eof(); catalogue.skip(1), ++positions) {
      // Starts each position with an empty result table; otherwise the rows of earlier positions
      // would pile up in it.
      ASSERT_TRUE(common::calc::renewPTemp(t.prompter, c));
      // The first call evaluates the record the catalogue stands on. The second names the position
      // itself and returns its lines in list mode, which are added up.
      EXPECT_TRUE(engine.MAT_FIND(t.prompter, {.wholesaler = wholesaler}).linesFound);
      lines += engine
                   .MAT_FIND(t.prompter, {.positionNumber = common::fieldText(catalogue, "LPOSNR"),
                                          .listMode = true,
                                          .wholesaler = wholesaler})
                   .rows.size();
    }
  }
  EXPECT_EQ(positions, 15);
  EXPECT_EQ(lines, 3u * 15u) << "every line but the deleted one";
  // The text behind << is evaluated only on failure, so messages()[0] is not touched while the
  // list is empty.
  EXPECT_TRUE(t.prompter.messages().empty()) << t.prompter.messages()[0].text;
}

TEST_F(DemoCatalogue, TheSwitchPositionIsPricedFromItsArticles) {
  ASSERT_TRUE(common::calc::openCalculationTables(t.prompter, c));
  ASSERT_TRUE(common::calc::renewPTemp(t.prompter, c));
  // Without a position number MAT_FIND works on the current catalogue record, so the seek decides
  // what is calculated.
  ASSERT_TRUE(common::seekKey(c.tables.H_Server.get(), "02.01.00010"));
  common::calc::STUECKLISTE engine(c);
  engine.MAT_FIND(t.prompter);
  dbf::Table& rows = *c.tables.P_Server;
  ASSERT_EQ(rows.recordCount(), 3u);
  // Each line is rounded to cents before it is added: 12.34 x 0.9 x 0.95 = 10.5507 becomes 10.55,
  // and 3.15 x 0.85 = 2.6775 becomes 2.68. With 4.59 the total is 17.82.
  double total = 0;
  for (rows.goTop(); !rows.eof(); rows.skip(1)) total += common::fieldNumber(rows, "EL_PREIS");
  // Switch 12,34 less 10 % and 5 %; the rocker from GH01 (no DXL reference) 3,15 less 15 %; the box 45,90
  // per 10.
  EXPECT_DOUBLE_EQ(total, 10.55 + 2.68 + 4.59);
  EXPECT_TRUE(engine.LESTCKL()) << "the switch's construction times are the user's";

  ASSERT_TRUE(common::seekKey(c.tables.H_Server.get(), "02.01.00020"));
  engine.MAT_FIND(t.prompter);
  for (const char* line : {"005", "006"}) {
    // The key joins fixed-width parts, so the blanks after the position number belong to it and
    // the line number comes last.
    ASSERT_TRUE(common::seekKey(c.tables.M_Server.get(), std::string("02.01.00020   439990100101") + line));
    EXPECT_DOUBLE_EQ(common::fieldNumber(*c.tables.M_Server, "MENGE_REK"), 12.00)
        << line << ": 48 clips over the 4 clips of the called position";
  }
  EXPECT_TRUE(t.prompter.messages().empty());
}

TEST_F(DemoCatalogue, AnotherReaderReadsTheTablesAndTheirMemos) {
  // The script stands between double quotes in a shell command, so it may use only single quotes
  // and no dollar sign or backtick. File names are appended directly to the argument, which
  // therefore has to end with a slash.
  const std::string script =
      "import dbfread, sys\n"
      "q = list(dbfread.DBF(sys.argv[1] + 'QOR.DBF', encoding='cp1252'))\n"
      "m = dbfread.DBF(sys.argv[1] + 'MATERIAL.DBF')\n"
      "print(len(q), len(list(m)), q[0]['LPOSNR'], q[0]['KNOTIZ'])\n";
  // The encoding is set so that the ² arrives as UTF-8 whatever the locale. Error output goes into
  // the same pipe and so shows up in the failure text.
  const std::string command =
      "PYTHONIOENCODING=utf-8 /usr/bin/python3 -c \"" + script + "\" '" + c.folders.data.string() + "' 2>&1";
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  // The buffer has no terminating zero, so exactly the number of bytes read is appended until
  // fread returns 0.
  char buffer[512];
  while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  EXPECT_EQ(pclose(pipe), 0) << output;
  // dbfread leaves out deleted records, so the 15 lines do not include the deleted one.
  EXPECT_EQ(output, "5 15 01.01.00010 Mantelleitung NYM-J 3x1,5 mm² liefern und auf Putz verlegen.\n");
}

}  // namespace

// Builds the second catalogue, with position numbers of eight characters, without the fixture
// above. The folders are set before the build because it writes to them.
TEST(EightCharacterCatalogue, PositionsBillsAndProject) {
  testing_support::TestContext t;
  common::Context& c = t.context;
  c.folders.data = t.dir / "DATEN_2627/";
  c.folders.temp = t.dir / "temp/";
  fs::create_directories(c.folders.temp);
  ASSERT_TRUE(common::demo::buildEightCharacterCatalogue(t.prompter, c));
  common::HOLE_ROSTOFFE(c);
  ASSERT_TRUE(common::calc::openCalculationTables(t.prompter, c));
  common::calc::STUECKLISTE engine(c);
  dbf::Table& catalogue = *c.tables.H_Server;
  std::vector<std::string> numbers;
  ASSERT_TRUE(catalogue.goTop());
  for (; !catalogue.eof(); catalogue.skip(1)) {
    numbers.push_back(common::alltrim(common::fieldText(catalogue, "LPOSNR")));
    // Renewed for each position here too, so that one evaluation does not see the rows of the one
    // before.
    ASSERT_TRUE(common::calc::renewPTemp(t.prompter, c));
    engine.MAT_FIND(t.prompter, {.wholesaler = "GH01"});
    EXPECT_TRUE(t.prompter.messages().empty()) << numbers.back();
  }
  EXPECT_EQ(numbers, (std::vector<std::string>{"01.01.10", "01.01.20", "01.02.10", "02.01.10", "02.01.20", "02.02.10"}));
  // The calculation tables are closed before the project table is opened on its own.
  common::DATABASECLOSE(c.tables);
  std::unique_ptr<dbf::Table> project;
  ASSERT_TRUE(dbf::Table::open(common::calc::projectTablePath(c, std::string(common::demo::kEightCharacterProject)), {},
                               project));
  EXPECT_EQ(project->recordCount(), 12u);
}
