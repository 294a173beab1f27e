#include "common/domain/wage_table_generator.h"

#include <gtest/gtest.h>

#include <fstream>

#include "common/catalog/structures.h"
#include "common/edition/edition_period.h"
#include "common/settings/registry.h"
#include "dbf/index_files.h"
#include "tests/common/catalog/catalog_fixture.h"
#include "tests/common/catalog/table_builder.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/recording_shell.h"

namespace {

using namespace catalog_test;
using common::WageTableRebuild;
using common::WageTableRecord;
using common::catalog::DBSTRUC_LOHNMONT;
using common::catalog::DBSTRUC_LOHNSTD;
using common::catalog::DBSTRUC_QOR;

// ZEIT, the group 11 values, the group 12 values, MATZU1, MATZU2.
const std::vector<std::string> kPeriod{"2526",  "41,00", "61,00", "42,00", "62,00", "51,00",
                                       "71,00", "52,00", "72,00", "12",    "18"};

TEST(WageTableRows, EveryRunOfGroup11Or12BecomesOneRow) {
  struct Case {
    std::vector<std::string> groups;             // in position-number order; position n is "0n"
    std::vector<std::vector<std::string>> rows;  // ABLPOS, BISLPOS, LOHNGR
  };
  const Case cases[] = {
      {{"11", "11", "12", "13", "11", "00"}, {{"01", "02", "11"}, {"03", "03", "12"}, {"05", "05", "11"}}},
      {{"11", "12", "11"}, {{"01", "01", "11"}, {"02", "02", "12"}, {"03", "03", "11"}}},
      {{"13", "00", "  "}, {}},
      {{"12", "12", "12"}, {{"01", "03", "12"}}},
  };
  for (const Case& c : cases) {
    std::vector<common::WagePosition> positions;
    for (std::size_t i = 0; i < c.groups.size(); ++i)
      positions.push_back({" 0" + std::to_string(i + 1) + "   ", c.groups[i]});
    const std::vector<WageTableRecord> rows = common::wageTableRows(positions, kPeriod);
    ASSERT_EQ(rows.size(), c.rows.size()) << c.groups.size();
    for (std::size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ((std::vector<std::string>{rows[i][6], rows[i][7], rows[i][8]}), c.rows[i]);
      const bool eleven = rows[i][8] == "11";
      EXPECT_EQ((std::vector<std::string>(rows[i].begin(), rows[i].begin() + 6)),
                (eleven ? std::vector<std::string>{"41,00", "61,00", "42,00", "62,00", "12", "18"}
                        : std::vector<std::string>{"51,00", "71,00", "52,00", "72,00", "12", "18"}));
    }
  }
  EXPECT_TRUE(common::wageTableRows(std::vector<common::WagePosition>{{"01", "11"}}, {}).empty());
}

class WageTableGenerator : public CatalogTest {
 protected:
  fs::path lohnmont() const { return data() / "LOHNMONT.DBF"; }

  // QOR.DBF with these {LPOSNR, LOHNGR}, stored out of order, and its index
  // INPOS.
  void writeCatalogue(const std::vector<std::pair<std::string, std::string>>& positions) {
    for (const char* file : {"QOR.DBF", "QOR.FPT", "INPOS.CDX"}) fs::remove(data() / file);
    std::vector<Row> rows;
    for (auto it = positions.rbegin(); it != positions.rend(); ++it)
      rows.push_back({{{"LPOSNR", it->first}, {"LOHNGR", it->second}}});
    writeTable(data() / "QOR.DBF", DBSTRUC_QOR(), rows);
    std::unique_ptr<dbf::Table> table = openTable(data() / "QOR.DBF");
    ASSERT_TRUE(dbf::createIndexFile(data() / "INPOS.CDX", "LPOSNR+ILN+LFDNR+KATALOG", *table, {}));
  }
  void writeOldTable() {
    writeTable(lohnmont(), DBSTRUC_LOHNMONT(), {{{{"EINSTAND1", "alt"}, {"ABLPOS", "01.00.00"}}}});
  }
  WageTableRebuild rebuild() { return common::rebuildWageTable(prompter, context, kPeriod, progress, true); }
};

TEST_F(WageTableGenerator, RebuildsTheTableFromTheCatalogueInPositionOrder) {
  writeCatalogue({{"01.01.0010", "11"},
                  {"01.01.0020", "11"},
                  {"01.02.0010", "12"},
                  {"02.01.0010", "13"},
                  {"02.01.0020", "11"},
                  {"03.01.0010", "00"}});
  writeOldTable();
  context.cancel = true;  // left from an earlier run

  EXPECT_EQ(rebuild(), WageTableRebuild::Rebuilt);

  EXPECT_EQ(rowsOf(lohnmont()), (std::vector<std::string>{"41,00|61,00|42,00|62,00|12|18|01.01.0010|01.01.0020|11",
                                                          "51,00|71,00|52,00|72,00|12|18|01.02.0010|01.02.0010|12",
                                                          "41,00|61,00|42,00|62,00|12|18|02.01.0020|02.01.0020|11"}));
  EXPECT_TRUE(prompter.messages().empty());
  EXPECT_FALSE(context.tables.H_Server->isOpen());
  EXPECT_EQ(progress.positions().size(), 6u);
}

TEST_F(WageTableGenerator, RunsThatWriteNothingLeaveTheTableAsItWas) {
  writeOldTable();
  const std::vector<std::string> before = rowsOf(lohnmont());

  // No catalogue: OPEN_SERVER tells it.
  EXPECT_EQ(rebuild(), WageTableRebuild::CatalogueNotOpen);
  EXPECT_EQ(prompter.messages().size(), 1u);

  prompter.clear();
  writeCatalogue({});
  EXPECT_EQ(rebuild(), WageTableRebuild::CatalogueEmpty);
  EXPECT_EQ(texts(), (std::vector<std::string>{"Es wurden noch keine Daten eingelesen !"}));
  EXPECT_EQ(prompter.messages()[0].caption, "Problem");

  prompter.clear();
  writeCatalogue({{"01", "13"}, {"02", "00"}});
  EXPECT_EQ(rebuild(), WageTableRebuild::NoRows);

  writeCatalogue({{"01", "11"}, {"02", "11"}, {"03", "12"}});
  progress.cancelAt(1);
  EXPECT_EQ(rebuild(), WageTableRebuild::Cancelled);
  EXPECT_TRUE(context.cancel);
  EXPECT_EQ(progress.positions().back(), 1);
  EXPECT_TRUE(prompter.messages().empty());
  EXPECT_EQ(rowsOf(lohnmont()), before);

  // Another program holds the table: the open fails and nothing changes.
  testing_support::RecordingProgress fresh;
  std::unique_ptr<dbf::Table> held = openTable(lohnmont());
  EXPECT_EQ(common::rebuildWageTable(prompter, context, kPeriod, fresh, true), WageTableRebuild::NotWritten);
  EXPECT_EQ(prompter.messages().size(), 1u);
  held.reset();
  EXPECT_EQ(rowsOf(lohnmont()), before);

  prompter.clear();
  fs::remove(lohnmont());
  EXPECT_EQ(common::rebuildWageTable(prompter, context, kPeriod, fresh, true), WageTableRebuild::NotWritten);
  EXPECT_EQ(texts(), (std::vector<std::string>{"Die Datei LOHNMONT.DBF konnte nicht gefunden "
                                               "werden.\r\nDie Daten wurden nicht geändert."}));
  EXPECT_FALSE(fs::exists(lohnmont()));
}

TEST_F(WageTableGenerator, AFailedAppendIsNoSuccess) {
  writeCatalogue({{"01", "11"}, {"02", "12"}, {"03", "11"}});
  writeTable(lohnmont(), DBSTRUC_LOHNMONT(), {});
  const auto recordSize = static_cast<uintmax_t>(openTable(lohnmont())->recordLength());
  prompter.declineUnasked();  // give up appending the third row if asked
  {
    testing_support::FileSizeLimit full(fs::file_size(lohnmont()) + 2 * recordSize + 1);
    EXPECT_EQ(rebuild(), WageTableRebuild::Incomplete);
  }
  EXPECT_EQ(rowsOf(lohnmont()).size(), 2u);
  EXPECT_FALSE(prompter.messages().empty()) << "the table layer told the failure";
}

TEST_F(WageTableGenerator, ImportStepLogsItsEnd) {
  std::vector<std::string> log;
  const auto logLine = [&log](const std::string& line) { log.push_back(line); };
  writeCatalogue({{"01", "11"}, {"02", "11"}});
  writeOldTable();

  progress.cancelAt(0);
  common::GENLOHNTABELLE(prompter, context, kPeriod, progress, logLine);
  EXPECT_EQ(log, (std::vector<std::string>{"Abbruch durch Benutzer."}));
  EXPECT_EQ(column(lohnmont(), "EINSTAND1"), (std::vector<std::string>{"alt"}));

  log.clear();
  testing_support::RecordingProgress fresh;
  common::GENLOHNTABELLE(prompter, context, kPeriod, fresh, logLine);
  EXPECT_EQ(log, (std::vector<std::string>{"Eine neue Lohn-Material-Tabelle wurde generiert."}));
  EXPECT_EQ(rowsOf(lohnmont()), (std::vector<std::string>{"41,00|61,00|42,00|62,00|12|18|01|02|11"}));
  EXPECT_FALSE(context.cancel);
  EXPECT_TRUE(prompter.messages().empty());
}

TEST_F(WageTableGenerator, TheSettingsFormOfThePeriodLookUpAddsNothing) {
  testing_support::RecordingShell shell;
  context.edition.DATEN_ZEITRAUM = "2425";
  EXPECT_TRUE(common::PRUEFLOHNZEITRAUM(prompter, context, settings, shell, false).empty());
  EXPECT_FALSE(fs::exists(data() / "LOHNSTD.DBF")) << "a missing table is not created";
  EXPECT_TRUE(prompter.messages().empty());

  writeTable(data() / "LOHNSTD.DBF", DBSTRUC_LOHNSTD(), {{{{"ZEIT", "2324"}}}, {{{"ZEIT", "1920"}, {"MATZU2", "9"}}}});
  EXPECT_TRUE(common::PRUEFLOHNZEITRAUM(prompter, context, settings, shell, false).empty());
  EXPECT_EQ(texts(), (std::vector<std::string>{"erhöhte Lohnwerte für Zeitraum 2425 nicht gefunden"}));
  EXPECT_EQ(prompter.messages()[0].caption, "Zeitraum");
  EXPECT_EQ(column(data() / "LOHNSTD.DBF", "ZEIT"), (std::vector<std::string>{"2324", "1920"}));
  EXPECT_TRUE(shell.openedFiles.empty());

  prompter.clear();
  context.edition.DATEN_ZEITRAUM = "1920";
  const std::vector<std::string> values = common::PRUEFLOHNZEITRAUM(prompter, context, settings, shell, false);
  ASSERT_EQ(values.size(), 11u);
  EXPECT_EQ(values[10], "9     ");
  context.edition.DATEN_ZEITRAUM = "1819";
  EXPECT_TRUE(common::PRUEFLOHNZEITRAUM(prompter, context, settings, shell, false).empty());
  EXPECT_TRUE(prompter.messages().empty());
}

TEST_F(WageTableGenerator, TheDeliveryCopyIsOfferedOnlyBesideStartDot) {
  writeOldTable();
  context.edition.DATEN_ZEITRAUM = "2425";
  const fs::path ini = dir / "prog/INI";
  fs::create_directories(ini);
  common::SAVEREG_EINZELWERT(context, "HKCU", "", "ProgPath", (dir / "prog/").string());
  const fs::path copy = ini / "LOHNMONT_2425.DBF";

  common::offerDeliveryCopy(prompter, context);  // no start.dot: no question
  EXPECT_TRUE(prompter.messages().empty());

  std::ofstream(ini / "start.dot") << "x";
  prompter.answer(false);
  common::offerDeliveryCopy(prompter, context);
  EXPECT_FALSE(fs::exists(copy));
  EXPECT_EQ(prompter.messages().size(), 1u);

  prompter.clear();
  prompter.answer(true);
  common::offerDeliveryCopy(prompter, context);
  EXPECT_EQ(prompter.messages().back().text, "Die Datei LOHNMONT_2425.DBF wurde geschrieben.");
  EXPECT_EQ(column(copy, "EINSTAND1"), (std::vector<std::string>{"alt"}));

  prompter.clear();
  fs::remove(lohnmont());
  prompter.answer(true);
  common::offerDeliveryCopy(prompter, context);
  EXPECT_EQ(prompter.messages().back().text, "Die Datei LOHNMONT_2425.DBF konnte nicht geschrieben werden.");
  EXPECT_TRUE(fs::exists(copy));
}

}  // namespace
