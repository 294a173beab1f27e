// The run of the CSV project import and the linking of columns to fields.
#include "common/import/csv/csv_project_import.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include <filesystem>
#include <map>

#include "common/catalog/work_tables.h"
#include "common/files/record_locks.h"
#include "common/tables/table_objects.h"
#include "common/import/csv/csv_links.h"
#include "common/norm/csv_project_file.h"
#include "common/strings/text.h"
#include "common/tables/table_fields.h"
#include "tests/support/file_text.h"
#include "tests/support/position_tables.h"
#include "tests/support/recording_waiter.h"
#include "tests/support/test_context.h"

namespace {

namespace fs = std::filesystem;
using common::StringList;
using common::import::LinkOutcome;

// Tests link columns to fields, call run, and then check the project table, the log and the
// message boxes. The project table is created anew for each test.
class CsvProjectImport : public ::testing::Test {
 protected:
  // The order is fixed: the folders must exist before the project table is created, and its
  // structure must be readable before the field list can be made.
  CsvProjectImport() {
    testing_support::makeFolders(context, t.dir.path());
    fs::create_directories(context.folders.temp);
    context.setWaiter(waiter);
    EXPECT_TRUE(common::catalog::CREATEDRUCK(t.prompter, context, "CSVTEST"));
    // The handle is local and closes with the constructor, so the table is not held open when a
    // run starts.
    std::unique_ptr<dbf::Table> table;
    EXPECT_TRUE(dbf::Table::open(project(), {}, table));
    links.fields = common::import::csvFieldList(table->structure());
  }

  fs::path project() const { return context.folders.data / "Projekt" / "CSVTEST.DBF"; }

  // Links column k (0-based) to the field of that name.
  void link(std::size_t column, const std::string& field) {
    // The field is looked up by name because VERBINDEN takes its index. Callers must pass a name
    // from the list and a column that is still free, as a second call on a linked column would
    // unlink it.
    for (std::size_t f = 0; f < links.fields.size(); ++f) {
      if (links.fields[f].name == field) {
        ASSERT_EQ(common::import::VERBINDEN(links, column, f), LinkOutcome::Linked) << field;
      }
    }
  }

  common::import::CsvImportOutcome run(const std::vector<StringList>& rows, bool oem = false, bool utf8 = false) {
    common::import::CsvImportRun r{.table = project(), .csvFile = "/tmp/in.csv", .columns = links.columns, .rows = rows};
    r.oem = oem;
    r.utf8 = utf8;
    // A fixed time makes the log header predictable. Months count from 0 and years from 1900, so 2
    // and 125 give 17.03.2025 Zeit:13:04:05.
    r.now.tm_sec = 5;
    r.now.tm_min = 4;
    r.now.tm_hour = 13;
    r.now.tm_mday = 17;
    r.now.tm_mon = 2;
    r.now.tm_year = 125;
    // Empty unless a test sets it, in which case it takes over the adding of a record.
    r.addRecord = addRecord;
    return common::import::runCsvProjectImport(t.prompter, context, r);
  }

  // The table is opened afresh, so the tests see what the run left in the file. Values come back
  // trimmed, and a blank field reads as empty text.
  std::vector<std::map<std::string, std::string>> records() {
    std::vector<std::map<std::string, std::string>> rows;
    std::unique_ptr<dbf::Table> table;
    EXPECT_TRUE(dbf::Table::open(project(), {}, table));
    for (table->goTop(); !table->eof(); table->skip(1)) {
      auto& row = rows.emplace_back();
      for (const dbf::FieldDescriptor& field : table->structure()) {
        row[field.name] = common::alltrim(common::fieldText(*table, field.name));
      }
      // The deletion mark gets a key of its own, so that comparing a whole row also checks that
      // the record is not deleted.
      row["deleted"] = table->deleted() ? "*" : "";
    }
    return rows;
  }

  std::string log() { return testing_support::fileText(common::import::csvImportLogPath(context)); }

  testing_support::TestContext t;
  testing_support::RecordingWaiter waiter;
  // The reference is bound to a member of t, so t has to be declared before it.
  common::Context& context = t.context;
  common::import::CsvLinks links;
  std::function<bool(common::Prompter&, common::Context&, dbf::Table&)> addRecord;
};

// RECNO is left out, and numbers have two digits starting at 01. Other tests rely on index 0 being
// LPOSNR and index 5 being MENGE.
TEST_F(CsvProjectImport, FieldListLeavesOutRecnoAndNumbersTheRest) {
  ASSERT_EQ(links.fields.size(), 10u);
  EXPECT_EQ(links.fields[0].number, "01");
  EXPECT_EQ(links.fields[0].name, "LPOSNR");
  EXPECT_EQ(links.fields[5].name, "MENGE");
  EXPECT_EQ(links.fields[5].type, 'N');
  EXPECT_EQ(links.fields[9].number, "10");
  EXPECT_EQ(links.fields[9].name, "PPROZ");
}

// VERBINDEN works as a switch: a free column is linked and a linked one is released. Refusals
// leave the links, their count and the changed flag alone.
TEST_F(CsvProjectImport, LinkingAndUnlinking) {
  links.columns = common::import::csvColumns({"NR", "TEXT", "MENGE"});
  using common::import::VERBINDEN;
  EXPECT_EQ(VERBINDEN(links, std::nullopt, 0), LinkOutcome::NoColumn);
  EXPECT_EQ(VERBINDEN(links, 0, std::nullopt), LinkOutcome::NoFieldSelected);
  EXPECT_EQ(common::import::linkHint(links, LinkOutcome::NoFieldSelected, std::nullopt),
            "Wählen Sie zuerst in der rechten Liste ein Feld der Datenbank aus.");
  EXPECT_FALSE(links.changed);
  EXPECT_EQ(VERBINDEN(links, 0, 0), LinkOutcome::Linked);
  EXPECT_EQ(links.columns[0].fieldNumber, "01");
  EXPECT_EQ(links.columns[0].fieldName, "LPOSNR");
  EXPECT_TRUE(links.changed);
  // The flag is cleared by hand, so that the refusal below can show that it does not set it again.
  links.changed = false;
  EXPECT_EQ(VERBINDEN(links, 2, 0), LinkOutcome::FieldTaken);
  EXPECT_EQ(common::import::linkHint(links, LinkOutcome::FieldTaken, 0),
            "Das Feld 01 LPOSNR der Datenbank ist bereits verknüpft.");
  EXPECT_FALSE(links.changed) << "a refused link changes nothing";
  EXPECT_EQ(links.linkCount, 1);
  // Field 5 is not the linked one, yet the call releases the column and does not link it anew. A
  // second call is needed for that.
  EXPECT_EQ(VERBINDEN(links, 0, 5), LinkOutcome::Unlinked) << "any field on a linked column unlinks it";
  EXPECT_EQ(links.columns[0].fieldName, "");
  EXPECT_EQ(links.linkCount, 0);
  EXPECT_EQ(VERBINDEN(links, 0, 5), LinkOutcome::Linked);
  EXPECT_EQ(links.columns[0].fieldName, "MENGE");
}

// The first run leaves MENGE unlinked, so the 2,5 in its third column is ignored. The second run
// links it and appends to the same table.
TEST_F(CsvProjectImport, ConvertsCellsByFieldTypeAndReplacesQuantityZero) {
  links.columns = common::import::csvColumns({"NR", "TEXT", "MENGE"});
  link(0, "LPOSNR");
  link(1, "INFO");
  const auto outcome = run({{"01.02.0030", "  Sch\xC3\xBCtz ", "2,5"}, {"01.02.0040", "Dose", "0"}}, false, true);
  EXPECT_TRUE(outcome.finished);
  auto rows = records();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]["LPOSNR"], "01.02.0030");
  EXPECT_EQ(rows[0]["INFO"], "Schütz") << "UTF-8 taken into the table's character set";
  EXPECT_EQ(rows[0]["MENGE"], "1.000") << "MENGE not linked: 0 becomes 1";
  EXPECT_EQ(rows[0]["RECNO"], "");
  // The log is written in ANSI, where 0xFC is the umlaut. The literal is split because the b after
  // it would be read as another hex digit.
  EXPECT_NE(log().find("Datensatz 1 wurde \xFC" "bernommen.; Menge 0 wurde durch 1 ersetzt.\r\n"), std::string::npos);

  link(2, "MENGE");
  // Decimal comma and decimal point are both accepted, and a quantity of 0 is replaced by 1 here
  // too.
  run({{"01.02.0050", "Schalter", "2,5"}, {"01.02.0060", "Taster", "0"}, {"x", "y", "1.5"}});
  rows = records();
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[2]["MENGE"], "2.500");
  EXPECT_EQ(rows[3]["MENGE"], "1.000");
  EXPECT_EQ(rows[4]["MENGE"], "1.500") << "a point without a comma is the decimal point";
  const std::string text = log();
  // A result of 0 means that the log begins with these lines, not merely that it contains them.
  EXPECT_EQ(text.substr(0, 200).find("Protokoll zum Projekt CSV-Import\r\n17.03.2025 Zeit:13:04:05\r\nProjekt "), 0u);
  EXPECT_NE(text.find("\r\nenth\xE4lt 2 Datens\xE4tze.\r\nCSV-Dateiname /tmp/in.csv\r\n\r\nDatensatz 1 wurde"),
            std::string::npos)
      << "the log is ANSI";
  EXPECT_NE(text.find("Datensatz 1 wurde \xFC" "bernommen.; Menge aus CSV-Datei wurde \xFC" "bernommen.\r\n"),
            std::string::npos);
  EXPECT_NE(text.find("\r\nEinlesevorgang beendet. Es wurden 3 von 3 Datens\xE4tze eingelesen.\r\n"
                      "Die Projektdatenbank enth\xE4lt jetzt 5 Datens\xE4tze.\r\n"),
            std::string::npos);
  ASSERT_FALSE(t.prompter.messages().empty());
  EXPECT_EQ(t.prompter.messages().back().caption, "FERTIG !");
  EXPECT_EQ(t.prompter.messages().back().text, "3 Datensätze bearbeitet. Siehe Protokoll.");
}

// Single cells are tested directly, without a run, on a table that also has the logical and date
// fields the project fixture does not exercise.
TEST_F(CsvProjectImport, TextLogicalAndDateCells) {
  // A table with every type the run converts.
  const fs::path file = context.folders.data / "Projekt" / "TYPES.DBF";
  const auto table = testing_support::createAndOpen(
      file, {{"TEXT", 'C', 10}, {"FLAG", 'L', 1}, {"DAY", 'D', 8}, {"MENGE", 'N', 8, 2}});
  // With a comma present, points separate thousands: 1.234,5 is 1234.50. Without one, 1.500 is
  // read as 1500.00 but 12.50 as a decimal number. 12345678 does not fit, since two decimals make
  // it 11 characters in a field of 8. An unreadable date is taken as blank, while an unreadable
  // number is refused.
  const struct {
    std::size_t field;
    const char* cell;
    bool oem, utf8;
    const char* stored;
    bool taken = true;
  } cases[] = {
      {0, "Sch\xC3\xBCtz", false, true, "Schütz"},   {0, "Sch\x81tz", true, true, "Schütz"},
      {0, "Sch\xFCtz", false, false, "Schütz"},      {0, "Sch\xFCtz", false, true, "Sch?tz"},
      {0, "\xE2\x84\xA6", false, true, "?"},          {0, " Verteiler ", false, false, "Verteiler"},
      {0, "Verteilerschrank", false, false, "", false},  {0, "Verteilersch\xC3\xA4", false, true, "", false},
      {1, "ja", false, false, "T"},                  {1, " TRUE", false, false, "F"},
      {1, "WAHR", false, false, "F"},                {1, "ok", false, false, "T"},
      {2, " 17.03.2025", false, false, "20250317"},  {2, "17.03.25", false, false, "20250317"},
      {2, "xx", false, false, ""},                   {3, "1.234,5", false, false, "1234.50"},
      {3, "", false, false, "0.00"},                 {3, "12345678", false, false, "", false},
      {3, "abc", false, false, "", false},           {3, "1.500", false, false, "1500.00"},
      {3, "12.50", false, false, "12.50"},
  };
  for (const auto& c : cases) {
    // A new blank record per case keeps the value of the case before from showing through when a
    // cell is refused.
    ASSERT_TRUE(table->appendBlank());
    EXPECT_EQ(common::import::putCsvCell(*table, c.field, c.cell, c.oem, c.utf8), c.taken) << c.cell;
    EXPECT_EQ(common::alltrim(common::fieldText(*table, table->structure()[c.field].name)), c.stored) << c.cell;
  }
}

// One refused cell rejects the whole row, including its good LPOSNR. B and E are too wide for the
// field and C is no number, so A and D remain.
TEST_F(CsvProjectImport, ARowWithARefusedCellIsNotTaken) {
  links.columns = common::import::csvColumns({"NR", "MENGE"});
  link(0, "LPOSNR");
  link(1, "MENGE");
  run({{"A", "2"}, {"B", "1.234.567,8"}, {"C", "zwei"}, {"D", "1.234,5"}, {"E", "123456789"}});
  auto rows = records();
  ASSERT_EQ(rows.size(), 2u) << "refused rows are not kept";
  EXPECT_EQ(rows[0]["LPOSNR"], "A");
  EXPECT_EQ(rows[1]["LPOSNR"], "D");
  // 1234.500 has 8 characters and fits, while 1.234.567,8 would need 11 with its three decimals.
  EXPECT_EQ(rows[1]["MENGE"], "1234.500");
  const std::string text = log();
  EXPECT_NE(text.find("Datensatz 2 konnte nicht \xFC" "bernommen werden !\r\nDatensatz 3 konnte nicht"), std::string::npos)
      << text;
  EXPECT_NE(text.find("Datensatz 5 konnte nicht \xFC" "bernommen werden !\r\n"), std::string::npos)
      << "a quantity too wide is not replaced by 1";
  EXPECT_NE(text.find("Es wurden 2 von 5 Datens\xE4tze eingelesen."), std::string::npos);
}

// A row that cannot be added is counted as not taken, and the rows after it are still read.
TEST_F(CsvProjectImport, AFailedAppendIsLoggedAndTheRunGoesOn) {
  links.columns = common::import::csvColumns({"NR"});
  link(0, "LPOSNR");
  // This run comes before the hook is set, so its row does not count as a call.
  run({{"VORHER"}});
  int calls = 0;
  addRecord = [&](common::Prompter&, common::Context&, dbf::Table& table) {
    // The second call returns false before appendBlank is reached, so no empty record is left for
    // row B.
    return ++calls != 2 && table.appendBlank().isOk();
  };
  run({{"A"}, {"B"}, {"C"}});
  auto rows = records();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0]["LPOSNR"], "VORHER") << "earlier rows stay first";
  EXPECT_EQ(rows[1]["LPOSNR"], "A");
  EXPECT_EQ(rows[2]["LPOSNR"], "C");
  const std::string text = log();
  EXPECT_NE(text.find("Datensatz 2 konnte nicht \xFC" "bernommen werden !\r\nDatensatz 3 wurde"), std::string::npos);
  EXPECT_NE(text.find("Es wurden 2 von 3 Datens\xE4tze eingelesen."), std::string::npos);
}

TEST_F(CsvProjectImport, LogThatCannotBeWrittenEndsTheRunAndSetsTheCancelFlag) {
  links.columns = common::import::csvColumns({"NR"});
  link(0, "LPOSNR");
  // No file may grow while the run goes: the log's first line cannot be written.
  struct rlimit saved {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Exceeding the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
  // write fail with an error that the run can report.
  const auto signal = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit none = saved;
  // Just the soft limit is lowered; the hard limit stays, so the old value can be set again
  // without special rights. Files can still be created, which is why this gives the write message
  // and not the create message.
  none.rlim_cur = 0;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &none), 0);
  const auto outcome = run({{"A"}});
  // Limit and signal apply to the whole process, so they are put back before the checks and before
  // other tests write files.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, signal);
  EXPECT_FALSE(outcome.finished);
  ASSERT_FALSE(t.prompter.messages().empty());
  EXPECT_EQ(t.prompter.messages().back().caption, "Fehler");
  EXPECT_EQ(t.prompter.messages().back().text, "Kann Protokolldatei nicht schreiben !");
  // The caller learns of the failure in two ways, through finished and through the cancel flag of
  // the context.
  EXPECT_TRUE(context.cancel);
  EXPECT_TRUE(records().empty());
  EXPECT_FALSE(common::SERVER_OK(context.tables.D_Server)) << "the table is closed again";
}

TEST_F(CsvProjectImport, LogThatCannotBeCreatedStopsBeforeTheTable) {
  // A directory in the place of the log file makes creating it fail, whatever rights the test runs
  // with.
  fs::create_directories(common::import::csvImportLogPath(context));
  const auto outcome = run({{"A"}});
  EXPECT_FALSE(outcome.finished);
  EXPECT_EQ(t.prompter.messages().back().text, "Kann Protokolldatei nicht erzeugen !");
  EXPECT_TRUE(records().empty());
}

}  // namespace

namespace {

// The columns of the file carry the field names, so linking by equal name has to bring back the
// stored values unchanged.
TEST_F(CsvProjectImport, AProjectFileSavedAsCsvImportsWithEveryValue) {
  const std::string bytes = testing_support::fileText(fs::path(QOR_FIXTURES_DIR) / "prj" / "written.prj");
  const bool cancel = false;
  const common::norm::CsvProjectFile file = common::norm::readCsvProjectFile(bytes, cancel);
  ASSERT_EQ(file.rows.size(), 2u);
  links.columns = common::import::csvColumns(file.columns);
  for (std::size_t k = 0; k < links.columns.size(); ++k) {
    // RECNO is a column of the file but not in the field list, so it stays unlinked. The other ten
    // make up the whole list.
    if (links.columns[k].name != "RECNO") link(k, links.columns[k].name);
  }
  EXPECT_EQ(links.linkCount, 10);
  // The character set flags come from the reader, not from the test, so a wrong detection would
  // show up in the umlaut and the euro sign of INFO.
  run(file.rows, file.oem, file.utf8);
  const auto rows = records();
  ASSERT_EQ(rows.size(), 2u);
  const std::map<std::string, std::string> first = {
      {"LPOSNR", "010101"}, {"AE60", "33.00"}, {"LOHNSTD", "42.50"}, {"MATPROZ", "15.00"}, {"MAT", "12.3456"}, {"MENGE", "1.000"},
      {"EP", "99.1234"}, {"INFO", "Steckdose außen €"}, {"PLOHN", ""}, {"PPROZ", ""}, {"RECNO", ""}, {"deleted", ""}};
  // The whole row is compared, so an additional field in the table or a deletion mark fails the
  // test as well.
  EXPECT_EQ(rows[0], first);
  // The rows are const, so at is used. It throws for a missing field name instead of adding an
  // empty entry.
  EXPECT_EQ(rows[1].at("MENGE"), "2.500");
  EXPECT_EQ(rows[1].at("EP"), "10.0000");
  EXPECT_EQ(rows[1].at("PLOHN"), "1");
  EXPECT_EQ(rows[1].at("PPROZ"), "1");
}

}  // namespace
