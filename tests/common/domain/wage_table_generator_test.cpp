/*
 * Tests the rebuild of the wage table LOHNMONT from the catalogue QOR. The catalogue is read in
 * position order, neighbouring positions of the same wage group 11 or 12 are joined into one row,
 * and the rows replace the old table with the rates of one period. Much of the code checks that
 * the old table survives whole when a run is cancelled, fails or is killed. The last tests cover
 * the import step, the look-up of the period's rates and the copy offered for delivery.
 */
#include "common/domain/wage_table_generator.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include "common/catalog/structures.h"
#include "common/edition/edition_period.h"
#include "common/settings/registry.h"
#include "dbf/index_files.h"
#include "tests/common/catalog/catalog_fixture.h"
#include "tests/common/catalog/table_builder.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/file_text.h"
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
  // One list of wage groups and the rows that must come out of it.
  struct Case {
    std::vector<std::string> groups;             // in position-number order; position n is "0n"
    std::vector<std::vector<std::string>> rows;  // ABLPOS, BISLPOS, LOHNGR
  };
  // Another group ends a run even if it gives no row itself. In the first case 13 at position 04
  // closes the run of 12, and the 11 at 05 starts a row of its own instead of joining 01 and 02.
  const Case cases[] = {
      {{"11", "11", "12", "13", "11", "00"}, {{"01", "02", "11"}, {"03", "03", "12"}, {"05", "05", "11"}}},
      {{"11", "12", "11"}, {{"01", "01", "11"}, {"02", "02", "12"}, {"03", "03", "11"}}},
      {{"13", "00", "  "}, {}},
      {{"12", "12", "12"}, {{"01", "03", "12"}}},
  };
  for (const Case& c : cases) {
    std::vector<common::WagePosition> positions;
    // The blanks around the number stand for field padding; the expected bounds show that they are
    // trimmed.
    for (std::size_t i = 0; i < c.groups.size(); ++i)
      positions.push_back({" 0" + std::to_string(i + 1) + "   ", c.groups[i]});
    const std::vector<WageTableRecord> rows = common::wageTableRows(positions, kPeriod);
    ASSERT_EQ(rows.size(), c.rows.size()) << c.groups.size();
    for (std::size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ((std::vector<std::string>{rows[i][6], rows[i][7], rows[i][8]}), c.rows[i]);
      // Group 11 takes the values 1 to 4 of the period and group 12 the values 5 to 8. The two
      // surcharges at the end, 9 and 10, go into the rows of both groups.
      const bool eleven = rows[i][8] == "11";
      EXPECT_EQ((std::vector<std::string>(rows[i].begin(), rows[i].begin() + 6)),
                (eleven ? std::vector<std::string>{"41,00", "61,00", "42,00", "62,00", "12", "18"}
                        : std::vector<std::string>{"51,00", "71,00", "52,00", "72,00", "12", "18"}));
    }
  }
  // Without the values of a period there are no rows, even though the position belongs to group
  // 11.
  EXPECT_TRUE(common::wageTableRows(std::vector<common::WagePosition>{{"01", "11"}}, {}).empty());
}

class WageTableGenerator : public CatalogTest {
 protected:
  fs::path lohnmont() const { return data() / "LOHNMONT.DBF"; }

  // QOR.DBF with these {LPOSNR, LOHNGR}, stored out of order, and its index
  // INPOS.
  void writeCatalogue(const std::vector<std::pair<std::string, std::string>>& positions) {
    // Removes the files of an earlier call first, as one test writes the catalogue several times.
    for (const char* file : {"QOR.DBF", "QOR.FPT", "INPOS.CDX"}) fs::remove(data() / file);
    std::vector<Row> rows;
    // Written backwards so that a rebuild that read in record order instead of index order would
    // produce other rows.
    for (auto it = positions.rbegin(); it != positions.rend(); ++it)
      rows.push_back({{{"LPOSNR", it->first}, {"LOHNGR", it->second}}});
    writeTable(data() / "QOR.DBF", DBSTRUC_QOR(), rows);
    std::unique_ptr<dbf::Table> table = openTable(data() / "QOR.DBF");
    ASSERT_TRUE(dbf::createIndexFile(data() / "INPOS.CDX", "LPOSNR+ILN+LFDNR+KATALOG", *table, {}));
  }
  // A single row marked alt, which is easily told from generated ones.
  void writeOldTable() {
    fs::remove(lohnmont());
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
  // The run must clear this flag at its start, or it would stop before the first position.
  context.cancel = true;  // left from an earlier run

  EXPECT_EQ(rebuild(), WageTableRebuild::Rebuilt);

  // 02.01.0010 and 03.01.0010 have the groups 13 and 00 and leave no row. The six positions shrink
  // to three rows.
  EXPECT_EQ(rowsOf(lohnmont()), (std::vector<std::string>{"41,00|61,00|42,00|62,00|12|18|01.01.0010|01.01.0020|11",
                                                          "51,00|71,00|52,00|72,00|12|18|01.02.0010|01.02.0010|12",
                                                          "41,00|61,00|42,00|62,00|12|18|02.01.0020|02.01.0020|11"}));
  EXPECT_TRUE(prompter.messages().empty());
  // The catalogue must be closed again after the run.
  EXPECT_FALSE(context.tables.H_Server->isOpen());
  // Progress counts positions read, not rows written, so those without a row are reported too.
  EXPECT_EQ(progress.positions().size(), 6u);
}

TEST_F(WageTableGenerator, RunsThatWriteNothingLeaveTheTableAsItWas) {
  writeOldTable();
  // Later blocks compare the table with this state to show that none of the runs changed it.
  const std::vector<std::string> before = rowsOf(lohnmont());

  // No catalogue: OPEN_SERVER tells it.
  EXPECT_EQ(rebuild(), WageTableRebuild::CatalogueNotOpen);
  EXPECT_EQ(prompter.messages().size(), 1u);

  prompter.clear();
  // A catalogue that opens but has no records is a case of its own, with its own message.
  writeCatalogue({});
  EXPECT_EQ(rebuild(), WageTableRebuild::CatalogueEmpty);
  EXPECT_EQ(texts(), (std::vector<std::string>{"Es wurden noch keine Daten eingelesen !"}));
  EXPECT_EQ(prompter.messages()[0].caption, "Problem");

  prompter.clear();
  // Positions exist, but none belongs to group 11 or 12. This run and the cancelled one below show
  // no box.
  writeCatalogue({{"01", "13"}, {"02", "00"}});
  EXPECT_EQ(rebuild(), WageTableRebuild::NoRows);

  writeCatalogue({{"01", "11"}, {"02", "11"}, {"03", "12"}});
  // The run stops at position 1, before all three positions are read. The result and the flag in
  // the context both tell the caller of the cancel.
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
  // Released before the table is opened again to read its rows.
  held.reset();
  EXPECT_EQ(rowsOf(lohnmont()), before);

  prompter.clear();
  // Without an old table nothing is written: the rebuild replaces a table and doesn't create one.
  fs::remove(lohnmont());
  EXPECT_EQ(common::rebuildWageTable(prompter, context, kPeriod, fresh, true), WageTableRebuild::NotWritten);
  EXPECT_EQ(texts(), (std::vector<std::string>{"Die Datei LOHNMONT.DBF konnte nicht gefunden "
                                               "werden.\r\nDie Daten wurden nicht geändert."}));
  EXPECT_FALSE(fs::exists(lohnmont()));
}

TEST_F(WageTableGenerator, AWriteThatFailsPartWayLeavesTheOldTableByteForByte) {
  // Eight new rows over three old ones; the disk fills at the old file's size, after the header of the new
  // one, and before anything at all.
  writeCatalogue({{"01", "11"}, {"02", "12"}, {"03", "11"}, {"04", "12"}, {"05", "11"}, {"06", "12"},
                  {"07", "11"}, {"08", "12"}});
  // Three old rows against eight new ones make the new file larger than the old, so the limit at
  // the old size cuts off the write.
  writeTable(lohnmont(), DBSTRUC_LOHNMONT(),
             {{{{"EINSTAND1", "alt1"}}}, {{{"EINSTAND1", "alt2"}}}, {{{"EINSTAND1", "alt3"}}}});
  // Compared as bytes rather than rows, so that a change in the header alone would show as well.
  const std::string before = testing_support::fileText(lohnmont());
  // The file: header, three records, the end-of-file mark.
  const auto headerSize = static_cast<rlim_t>(before.size() - 3 * openTable(lohnmont())->recordLength() - 1);
  for (const rlim_t limit : {static_cast<rlim_t>(before.size()), headerSize + 1, rlim_t{1}}) {
    SCOPED_TRACE(limit);
    prompter.clear();
    {
      // The limit holds only within this block. It must be gone before the following checks and
      // the next run.
      testing_support::FileSizeLimit full(limit);
      EXPECT_EQ(rebuild(), WageTableRebuild::NotWritten);
    }
    EXPECT_EQ(testing_support::fileText(lohnmont()), before);
    ASSERT_EQ(prompter.messages().size(), 1u) << "one box, and no success notice";
    EXPECT_EQ(prompter.messages()[0].caption, "Fehler");
    EXPECT_TRUE(prompter.messages()[0].text.starts_with("Die Datei LOHNMONT.DBF konnte nicht geschrieben werden.\r\n"));
    EXPECT_TRUE(prompter.messages()[0].text.ends_with("\r\nDie Daten wurden nicht geändert."));
    EXPECT_EQ(entriesOf(data()), (std::vector<std::string>{"INPOS.CDX", "LOHNMONT.DBF", "QOR.DBF", "QOR.FPT"}))
        << "nothing left beside the table";
  }

  prompter.clear();
  // With room on the disk the same call succeeds, so the failed runs left nothing behind that
  // blocks a later one.
  EXPECT_EQ(rebuild(), WageTableRebuild::Rebuilt);
  EXPECT_EQ(column(lohnmont(), "ABLPOS"), (std::vector<std::string>{"01", "02", "03", "04", "05", "06", "07", "08"}));
}

TEST_F(WageTableGenerator, TheNewTableKeepsTheOldOnesNameAndPermissions) {
  writeCatalogue({{"01", "11"}});
  // The table must be found by its lower-case name, and the new one must not appear beside it in
  // capitals.
  writeTable(data() / "lohnmont.dbf", DBSTRUC_LOHNMONT(), {});
  // Write access for the group is missing from a file created under the usual umask 022. A rebuild
  // that put a plain new file in place of the old one would be noticed.
  fs::permissions(data() / "lohnmont.dbf", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                               fs::perms::group_write);
  const fs::perms before = fs::status(data() / "lohnmont.dbf").permissions();

  EXPECT_EQ(rebuild(), WageTableRebuild::Rebuilt);
  EXPECT_EQ(entriesOf(data()), (std::vector<std::string>{"INPOS.CDX", "QOR.DBF", "QOR.FPT", "lohnmont.dbf"}));
  EXPECT_EQ(fs::status(data() / "lohnmont.dbf").permissions(), before);
  EXPECT_EQ(rowsOf(data() / "lohnmont.dbf"), (std::vector<std::string>{"41,00|61,00|42,00|62,00|12|18|01|01|11"}));
}

TEST_F(WageTableGenerator, AKilledRebuildLeavesTheOldTableOrTheNewOneWhole) {
  // Every position begins a run of its own: as many rows as positions.
  std::vector<std::pair<std::string, std::string>> positions;
  // Alternating groups prevent any joining. The numbers 100001 to 102000 all have six digits, so
  // their order as text is their numeric order.
  for (int i = 1; i <= 2000; ++i) positions.push_back({std::to_string(100000 + i), i % 2 ? "11" : "12"});
  writeCatalogue(positions);
  writeOldTable();
  const std::vector<std::string> old = rowsOf(lohnmont());
  // Runs a rebuild in a child process and returns its wait status. A delay of zero lets it run to
  // the end; otherwise it is killed after the delay.
  const auto rebuildInChild = [this](std::chrono::microseconds killAfter) {
    const pid_t child = fork();
    if (child == 0) {
      // The child works with its own prompter, progress and context and takes over only the
      // folders, so both processes meet only in the files.
      testing_support::RecordingPrompter childPrompter;
      testing_support::RecordingProgress childProgress;
      common::Context childContext(childPrompter, childProgress);
      childContext.folders = context.folders;
      // _exit skips the exit handlers inherited from the test process. The exit code 0 tells the
      // parent that the table was rebuilt.
      _exit(common::rebuildWageTable(childPrompter, childContext, kPeriod, childProgress, true) ==
                    WageTableRebuild::Rebuilt
                ? 0
                : 1);
    }
    if (killAfter.count() > 0) {
      std::this_thread::sleep_for(killAfter);
      // SIGKILL can't be caught, so no clean-up code runs in the child. If the child has already
      // ended, it stays a zombie until waitpid and the signal has no effect.
      kill(child, SIGKILL);
    }
    int status = 0;
    // Waits until the child is really gone, so that the table isn't read while it still writes.
    waitpid(child, &status, 0);
    return status;
  };

  const auto start = std::chrono::steady_clock::now();
  // The uninterrupted run gives both the expected new table and the time from which the kills are
  // spaced.
  const int whole = rebuildInChild({});
  ASSERT_TRUE(WIFEXITED(whole) && WEXITSTATUS(whole) == 0);
  const auto took = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
  const std::vector<std::string> rebuilt = rowsOf(lohnmont());
  ASSERT_EQ(rebuilt.size(), positions.size());
  for (int i = 1; i <= 6; ++i) {
    SCOPED_TRACE(i);
    writeOldTable();
    // The kills fall at one to six sevenths of the measured time: for a run of 70 ms, after 10, 20
    // and so on up to 60 ms. The check holds for either outcome, so it doesn't depend on exact
    // timing.
    rebuildInChild(took * i / 7);
    const std::vector<std::string> now = rowsOf(lohnmont());
    EXPECT_TRUE(now == old || now == rebuilt) << now.size() << " rows";
  }
}

// The import step returns no result to the test; its outcome shows in the log line and the table.
TEST_F(WageTableGenerator, ImportStepLogsItsEnd) {
  std::vector<std::string> log;
  const auto logLine = [&log](const std::string& line) { log.push_back(line); };
  writeCatalogue({{"01", "11"}, {"02", "11"}});
  writeOldTable();

  // Stops at the very first report, so the old row must still be there afterwards.
  progress.cancelAt(0);
  common::GENLOHNTABELLE(prompter, context, kPeriod, progress, logLine);
  EXPECT_EQ(log, (std::vector<std::string>{"Abbruch durch Benutzer."}));
  EXPECT_EQ(column(lohnmont(), "EINSTAND1"), (std::vector<std::string>{"alt"}));

  log.clear();
  testing_support::RecordingProgress fresh;
  common::GENLOHNTABELLE(prompter, context, kPeriod, fresh, logLine);
  EXPECT_EQ(log, (std::vector<std::string>{"Eine neue Lohn-Material-Tabelle wurde generiert."}));
  EXPECT_EQ(rowsOf(lohnmont()), (std::vector<std::string>{"41,00|61,00|42,00|62,00|12|18|01|02|11"}));
  // The cancelled run before it doesn't leave its flag set in the context.
  EXPECT_FALSE(context.cancel);
  EXPECT_TRUE(prompter.messages().empty());
}

TEST_F(WageTableGenerator, TheSettingsFormOfThePeriodLookUpAddsNothing) {
  testing_support::RecordingShell shell;
  context.edition.DATEN_ZEITRAUM = "2425";
  // With false as the last argument the look-up only reads: it creates no table, adds no record
  // and opens no file for the user. A period that isn't found gives an empty list and a message.
  EXPECT_TRUE(common::PRUEFLOHNZEITRAUM(prompter, context, settings, shell, false).empty());
  EXPECT_FALSE(fs::exists(data() / "LOHNSTD.DBF")) << "a missing table is not created";
  EXPECT_EQ(texts(), (std::vector<std::string>{"erhöhte Lohnwerte für Zeitraum 2425 nicht gefunden"}));

  prompter.clear();

  // A table that exists but lacks the period gives the same message as a missing one, and its rows
  // stay as they were.
  writeTable(data() / "LOHNSTD.DBF", DBSTRUC_LOHNSTD(), {{{{"ZEIT", "2324"}}}, {{{"ZEIT", "1920"}, {"MATZU2", "9"}}}});
  EXPECT_TRUE(common::PRUEFLOHNZEITRAUM(prompter, context, settings, shell, false).empty());
  EXPECT_EQ(texts(), (std::vector<std::string>{"erhöhte Lohnwerte für Zeitraum 2425 nicht gefunden"}));
  EXPECT_EQ(prompter.messages()[0].caption, "Zeitraum");
  EXPECT_EQ(column(data() / "LOHNSTD.DBF", "ZEIT"), (std::vector<std::string>{"2324", "1920"}));
  EXPECT_TRUE(shell.openedFiles.empty());

  prompter.clear();
  context.edition.DATEN_ZEITRAUM = "1920";
  const std::vector<std::string> values = common::PRUEFLOHNZEITRAUM(prompter, context, settings, shell, false);
  // The values come in the order of kPeriod, with the period first and MATZU2 last. They keep
  // their field padding, here to six characters.
  ASSERT_EQ(values.size(), 11u);
  EXPECT_EQ(values[10], "9     ");
  // An empty period must not match some record by chance. It is reported like an unknown one, with
  // two blanks in the message where the period would be.
  for (const char* period : {"1819", ""}) {
    prompter.clear();
    context.edition.DATEN_ZEITRAUM = period;
    EXPECT_TRUE(common::PRUEFLOHNZEITRAUM(prompter, context, settings, shell, false).empty());
    EXPECT_EQ(texts(), (std::vector<std::string>{"erhöhte Lohnwerte für Zeitraum " + std::string(period) +
                                                 " nicht gefunden"}));
  }
  EXPECT_TRUE(shell.openedFiles.empty());
}

TEST_F(WageTableGenerator, TheDeliveryCopyIsOfferedOnlyBesideStartDot) {
  writeOldTable();
  context.edition.DATEN_ZEITRAUM = "2425";
  // The file start.dot in this folder decides whether the question is asked at all, and the copy
  // is written here too.
  const fs::path ini = dir / "prog/INI";
  fs::create_directories(ini);
  common::SAVEREG_EINZELWERT(context, "HKCU", "", "ProgPath", (dir / "prog/").string());
  // The name of the copy carries the period set in the edition.
  const fs::path copy = ini / "LOHNMONT_2425.DBF";

  common::offerDeliveryCopy(prompter, context);  // no start.dot: no question
  EXPECT_TRUE(prompter.messages().empty());

  std::ofstream(ini / "start.dot") << "x";
  // The user declines: one question, no copy and no further message.
  prompter.answer(false);
  common::offerDeliveryCopy(prompter, context);
  EXPECT_FALSE(fs::exists(copy));
  EXPECT_EQ(prompter.messages().size(), 1u);

  prompter.clear();
  prompter.answer(true);
  common::offerDeliveryCopy(prompter, context);
  // The last message is the report, as the question comes before it.
  EXPECT_EQ(prompter.messages().back().text, "Die Datei LOHNMONT_2425.DBF wurde geschrieben.");
  EXPECT_EQ(column(copy, "EINSTAND1"), (std::vector<std::string>{"alt"}));

  prompter.clear();
  // Without a source the copy fails and says so, but the copy from the previous run remains.
  fs::remove(lohnmont());
  prompter.answer(true);
  common::offerDeliveryCopy(prompter, context);
  EXPECT_EQ(prompter.messages().back().text, "Die Datei LOHNMONT_2425.DBF konnte nicht geschrieben werden.");
  EXPECT_TRUE(fs::exists(copy));
}

}  // namespace
