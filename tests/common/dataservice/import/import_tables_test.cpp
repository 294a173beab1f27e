// The import table preparation: opening, emptying and tagging the ten tables, and its failures.
#include "common/dataservice/import/import_tables.h"

#include <gtest/gtest.h>

#include "platform/codepage.h"
#include "tests/common/dataservice/writer_fixture.h"
#include "tests/support/file_text.h"

namespace dataservice_test {
namespace {

using namespace common::dataservice;
using testing_support::fileText;
using testing_support::writeFileText;

// Each test sets the member beforeErasing as it needs, calls prepare once per case and then reads
// the returned list, the open tables in the context, the files and the log.
class ImportTables : public WriterTest {
 protected:
  ImportTables() {
    // Two records here and one in ROHSTOFF.DBF make the counts tell the tables apart; the others
    // are empty.
    seed("QOR.DBF", {{{"LPOSNR", "01.01.0010"}}, {{"LPOSNR", "01.01.0020"}}});
    seed("ROHSTOFF.DBF", {{{"ROHART", "CU"}}});
    for (const auto& table : kImportTables) {
      // Only tables not yet there are created, so the two seeded above keep their records.
      if (!fs::exists(file(table.file))) seed(table.file, {});
    }
    // Both are plain text, not real indexes: the tests only ask whether a file is gone, kept or
    // replaced.
    writeFileText(file("QOR.CDX"), "regular index");
    writeFileText(file("INT_POS.CDX"), "left by an earlier run");
  }

  ImportTableList prepare(bool fullImport) {
    TablePreparation preparation;
    preparation.fullImport = fullImport;
    // Takes the member as it is at the time of the call, so a test must set it first. When it
    // returns false, failureText goes into the log and the preparation fails.
    preparation.beforeErasing = beforeErasing;
    preparation.failureText = "Die Sicherungskopie konnte nicht angelegt werden.\r\n";
    return OPENGLOBALDB(prompter, context, log(), preparation);
  }

  fs::path log() const { return data() / "Protokoll_QORImport.txt"; }
  std::string logText() const { return platform::toUtf8(fileText(log()), platform::CodePage::Windows1252); }
  uint32_t records(std::string_view name) { return catalog_test::openTable(file(name))->recordCount(); }

  std::function<bool()> beforeErasing;
};

TEST_F(ImportTables, FullImportErasesTheIndexFilesEmptiesEachTableAndOrdersItByItsTag) {
  const auto size = fs::file_size(file("QOR.DBF"));
  bool copied = false;
  beforeErasing = [&] {
    // Looks at the files at the moment of the call: the index still there and the table at its
    // full size prove that a copy made here would hold the old data.
    copied = fs::exists(file("QOR.CDX")) && fs::file_size(file("QOR.DBF")) == size;
    return true;
  };
  const ImportTableList list = prepare(true);
  ASSERT_EQ(list.size(), 10u);
  EXPECT_TRUE(copied);
  EXPECT_EQ(list[0].table->file, "QOR.DBF");
  // The count is the number of records before the emptying, 2 here although the table is empty by
  // now. The 1 below is the record of ROHSTOFF.DBF.
  EXPECT_EQ(list[0].count, 2u);
  EXPECT_EQ(list[8].count, 1u);
  EXPECT_EQ(context.tables.H_Server->recordCount(), 0u);
  EXPECT_EQ(context.tables.N_Server->recordCount(), 0u);
  // Order 1 makes the table's first tag the active one.
  EXPECT_EQ(context.tables.H_Server->order(), 1u);
  EXPECT_FALSE(fs::exists(file("QOR.CDX")));
  // The old INT_POS.CDX was erased too, as the log shows; this one was built anew.
  EXPECT_TRUE(fs::exists(file("INT_POS.CDX")));
  EXPECT_FALSE(fs::exists(file("INT_ROHSTOFF.CDX")));
  const std::string text = logText();
  // Found at 0, the emptying of QOR.DBF opens the log. The index work follows only after the last
  // table, ARTGRUP.DBF, was emptied.
  EXPECT_EQ(text.find("Der Inhalt der Datenbank QOR.DBF wurde gelöscht.\r\n"), 0u);
  EXPECT_NE(text.find("Der Inhalt der Datenbank ARTGRUP.DBF wurde gelöscht.\r\nTabellen und Indexbearbeitung\r\n"
                      "INT_POS.CDX wurde gelöscht.\r\nQOR.CDX wurde gelöscht.\r\n"
                      "Der temporäre Index INT_POS der Datenbank QOR.DBF wurde neu generiert.\r\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(texts(), std::vector<std::string>{});
  EXPECT_FALSE(context.cancel);
}

TEST_F(ImportTables, SupplierImportKeepsRecordsAndIndexFilesAndRebuildsTheTags) {
  // Would stop a full import; that the list still comes back complete shows the step is not called
  // here.
  beforeErasing = [] { return false; };  // a full import's step only
  const ImportTableList list = prepare(false);
  ASSERT_EQ(list.size(), 10u);
  EXPECT_EQ(context.tables.H_Server->recordCount(), 2u);
  EXPECT_EQ(fileText(file("QOR.CDX")), "regular index");
  // The temporary index is rebuilt in place of the leftover, while the regular index above stays
  // byte for byte.
  EXPECT_NE(fileText(file("INT_POS.CDX")), "left by an earlier run");
  const std::string text = logText();
  EXPECT_EQ(text.find("wurde gelöscht."), std::string::npos);
  EXPECT_EQ(text.find("Tabellen und Indexbearbeitung\r\nDer temporäre Index INT_POS"), 0u) << text;
}

TEST_F(ImportTables, NtxDriverTagsEndInNtxAndOnlyNtxFilesAreErased) {
  // The driver decides the file ending for both sides: QOR.CDX stays because only .NTX files are
  // erased, and the new tags end in .NTX.
  context.tables.defaultDriver = dbf::Driver::Ntx;
  writeFileText(file("QOR.NTX"), "regular index");
  ASSERT_EQ(prepare(true).size(), 10u);
  EXPECT_TRUE(fs::exists(file("QOR.CDX")));
  EXPECT_FALSE(fs::exists(file("QOR.NTX")));
  EXPECT_TRUE(fs::exists(file("INT_GHNR.NTX")));
}

// A table held by another program, or the safety copy failing: nothing erased, the stop question, no list.
TEST_F(ImportTables, FailureBeforeErasingEmptiesNothing) {
  // The first case fails while the tables are opened, the second in beforeErasing once all are
  // open. The answer is the reply to the stop question and must end up in context.cancel, so both
  // replies are covered.
  struct Case {
    bool heldElsewhere;
    bool answer;
    std::string logged;
  };
  for (const Case& c : std::vector<Case>{
           {true, true,
            "Tabellen und Indexbearbeitung\r\nREFERENZ.DBF\r\n\r\nDie oben aufgeführten Datenbanken sind im "
            "Pfad(Verzeichnis) " + data().string() + "nicht vorhanden.\r\nWählen Sie den richtigen Datenpfad des "
            "QOR-Viewers/-Konverters !\r\n"},
           {false, false, "Tabellen und Indexbearbeitung\r\nDie Sicherungskopie konnte nicht angelegt werden.\r\n"}}) {
    // The whole log is compared, and context and messages are shared by the cases, so each starts
    // clean.
    fs::remove(log());
    context.cancel = false;
    prompter.clear();
    bool asked = false;
    beforeErasing = [&] {
      asked = true;
      return false;
    };
    std::unique_ptr<dbf::Table> holder;
    // Held open during the preparation, so REFERENZ.DBF cannot be opened a second time and is the
    // one table named in the log.
    if (c.heldElsewhere) holder = catalog_test::openTable(file("REFERENZ.DBF"), true);
    prompter.answer(c.answer);
    EXPECT_TRUE(prepare(true).empty());
    // The holder and the tables the preparation opened are let go first, because the record counts
    // below open the files again.
    holder.reset();
    closeTables();
    // A table that does not open ends the preparation before beforeErasing, so it is asked only in
    // the second case.
    EXPECT_EQ(asked, !c.heldElsewhere);
    EXPECT_EQ(context.cancel, c.answer);
    EXPECT_EQ(records("QOR.DBF"), 2u);
    EXPECT_EQ(records("ROHSTOFF.DBF"), 1u);
    EXPECT_EQ(fileText(file("QOR.CDX")), "regular index");
    EXPECT_EQ(logText(), c.logged);
    ASSERT_FALSE(prompter.messages().empty());
    EXPECT_NE(prompter.messages().back().text.find("Soll die Generierung der Daten abgebrochen werden ?"),
              std::string::npos);
  }
}

}  // namespace
}  // namespace dataservice_test
