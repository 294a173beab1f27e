// The semicolon project file: writing from a project table, reading into a new one, and the golden files.
#include "common/project/prj_project.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>

#include <sys/resource.h>

#include "common/catalog/structures.h"
#include "common/project/project_rows.h"
#include "common/tables/table_objects.h"
#include "tests/common/project/catalogue_fixture.h"
#include "tests/common/project/project_fixture.h"
#include "platform/file_lookup.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/position_tables.h"
#include "tests/dbf/crash_test_support.h"
#include "tests/support/test_context.h"

namespace {

namespace fs = std::filesystem;
using common::project::PrjContent;

// Tests the way between a project table and its semicolon text file in both directions. Writing
// goes through DBF2PRJDATEN, which splits a table into head and positions, then prjTextOf and
// writePrjFile. Reading is tested through parsePrj alone, which only takes bytes apart, and
// through readPrjProject, which asks the user and builds the table. The PrjFileTest fixture
// supplies the folder, the context and a prompter whose answers have to be queued before the call
// that asks. Results are compared as bytes with golden files or as rows read back from disk.
std::string bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

fs::path golden(const std::string& name) { return fs::path(QOR_FIXTURES_DIR) / "prj" / name; }

// Fixed so that the written bytes do not depend on the day of the run; it is the same day as the
// text of *T01 in kWrittenRows.
const common::Date kDate = common::Date::fromYmd(2026, 2, 1);

// One table record. The member order matters: readRows and some test rows fill it by position, so
// a member moved among the numbers would swap values without a compile error.
struct Row {
  std::string lposnr;
  double lohnstd = 0, matproz = 0, mat = 0, ae60 = 0, menge = 0, ep = 0, recno = 0;
  std::string info{}, plohn{}, pproz{};
};

// The members, declared at the end, are ready before the constructor body runs, so makeFolders can
// already use context.
struct PrjFileTest : ::testing::Test {
  PrjFileTest() { testing_support::makeFolders(context, t.dir.path()); }
  fs::path path(const std::string& name) { return common::calc::projectTablePath(context, name); }

  // Creates the table file, opens it again and appends the rows. The caller owns the open table
  // and has to close it or let it go before a test replaces the file or opens it exclusively.
  std::unique_ptr<dbf::Table> makeTable(const std::string& name, const std::vector<Row>& rows,
                                        dbf::Structure structure = common::catalog::projectStructure()) {
    fs::create_directories(path(name).parent_path());
    EXPECT_TRUE(dbf::Table::create(path(name), structure, context.tables.defaultDriver));
    std::unique_ptr<dbf::Table> table;
    EXPECT_TRUE(dbf::Table::open(path(name), {}, table));
    for (const Row& row : rows) {
      // The puts that follow fill the record appended here.
      table->appendBlank();
      table->putString("LPOSNR", row.lposnr);
      const std::pair<const char*, double> numbers[] = {{"LOHNSTD", row.lohnstd}, {"MATPROZ", row.matproz},
                                                        {"MAT", row.mat},         {"AE60", row.ae60},
                                                        {"MENGE", row.menge},     {"EP", row.ep},
                                                        {"RECNO", row.recno}};
      for (const auto& [field, value] : numbers) table->putNumber(field, value);
      table->putString("INFO", row.info);
      // The marker columns are optional, so that a structure without PLOHN and PPROZ can be filled
      // by the same helper.
      if (table->fieldIndex("PLOHN") >= 0) table->putString("PLOHN", row.plohn);
      if (table->fieldIndex("PPROZ") >= 0) table->putString("PPROZ", row.pproz);
    }
    return table;
  }

  // Opens the table file anew, so it shows what reached the disk and not the state of a handle the
  // test still holds.
  std::vector<Row> readRows(const std::string& name) {
    std::vector<Row> rows;
    std::unique_ptr<dbf::Table> table;
    EXPECT_TRUE(dbf::Table::open(path(name), {}, table));
    for (table->goTop(); table && !table->eof(); table->skip(1)) {
      using common::fieldNumber, common::fieldText, common::alltrim;
      // Filled by position in the order of Row. Trimming takes off the padding of the fixed-width
      // text fields, so the values compare equal to the short literals.
      rows.push_back({alltrim(fieldText(*table, "LPOSNR")), fieldNumber(*table, "LOHNSTD"),
                      fieldNumber(*table, "MATPROZ"), fieldNumber(*table, "MAT"), fieldNumber(*table, "AE60"),
                      fieldNumber(*table, "MENGE"), fieldNumber(*table, "EP"), fieldNumber(*table, "RECNO"),
                      alltrim(fieldText(*table, "INFO")), alltrim(fieldText(*table, "PLOHN")),
                      alltrim(fieldText(*table, "PPROZ"))});
    }
    return rows;
  }

  // Writes bytes as Projekt/<name>.PRJ and reads it after a Yes to the question; the reader's result.
  std::string readBytes(const std::string& name, const std::string& bytes, common::project::ProjectHead& head) {
    // The folder may not exist yet, as only makeTable creates it otherwise; an existing one is no
    // error.
    fs::create_directories(context.folders.data / "Projekt");
    // The stream is a temporary, so the file is closed and complete at the end of this statement,
    // before the reader opens it.
    std::ofstream(context.folders.data / "Projekt" / (name + ".PRJ"), std::ios::binary) << bytes;
    t.prompter.answer(true);
    // The path goes in without its extension, while the file on disk carries .PRJ.
    return common::project::readPrjProject(t.prompter, context, context.folders.data / "Projekt" / name, head);
  }

  // Has to stand before context, which is a reference into it.
  testing_support::TestContext t;
  common::Context& context = t.context;
};

// Nine head rows, *T01 to *T09, then two positions. PPROZ of a head row holds its flag: 1 on *T07
// and *T08, whose text goes on in the next row. The 7 in *T06 is deliberately not the number of
// positions, so the tests can see it replaced by 2.
const std::vector<Row> kWrittenRows = {
    {.lposnr = "*T01", .info = "01.02.2026", .pproz = "0"},
    {.lposnr = "*T02", .info = "QOR-Viewer", .pproz = "0"},
    {.lposnr = "*T03", .info = "ANSI", .pproz = "0"},
    {.lposnr = "*T04", .info = "99.01", .pproz = "0"},
    {.lposnr = "*T05", .info = "Bürogebäude Süd", .pproz = "0"},
    {.lposnr = "*T06", .info = "7", .pproz = "0"},
    {.lposnr = "*T07", .info = "Erste Zeile der Beschreibung mit Maßen", .pproz = "1"},
    {.lposnr = "*T08", .info = "zweite Zeile", .pproz = "1"},
    {.lposnr = "*T09", .info = "letzte Zeile", .pproz = "0"},
    {"010101", 42.5, 15, 12.3456, 33, 1, 99.1234, 17, "Steckdose außen €", "", ""},
    {"010102", 0, 0, 0, 0, 2.5, 10, 0, "", "1", "1"},
};

TEST_F(PrjFileTest, APositionRowsAndHeadAreWrittenByteForByte) {
  auto table = makeTable("NEU", kWrittenRows);
  // Head rows and positions are parted here: of the eleven rows nine become head elements and two
  // count as positions.
  const common::project::PrjPositions positions =
      common::project::DBF2PRJDATEN(*table, common::project::kPrjFieldNames);
  EXPECT_EQ(positions.count, 2u);
  ASSERT_EQ(positions.head.size(), 9u);
  // Index 5 is *T06: the stored 7 gives way to the counted 2.
  EXPECT_EQ(positions.head[5].text, "2");
  // The flags stored in the table are not taken over; even *T07 and *T08, stored with 1, come out
  // as 0.
  for (const auto& element : positions.head) EXPECT_EQ(element.flag, "0");

  // The head dialog gives the text lines their continuation flags.
  common::project::ProjectHead head = positions.head;
  // Indexes 6 and 7 are *T07 and *T08. Without these flags the text would differ from the golden
  // file.
  head[6].flag = head[7].flag = "1";
  const fs::path file = context.folders.data / "Projekt" / "NEU_neu.PRJ";
  ASSERT_TRUE(common::project::writePrjFile(t.prompter, context, file,
                                            common::project::prjTextOf(positions, head, kDate)));
  EXPECT_EQ(bytesOf(file), bytesOf(golden("written.prj")));
}

TEST_F(PrjFileTest, AnOldTableWithoutLineMarkersGivesShorterLinesThatDoNotReadBack) {
  dbf::Structure structure = common::catalog::projectStructure();
  // Dropping both marker columns imitates an old table; makeTable then skips them.
  std::erase_if(structure, [](const dbf::FieldDescriptor& f) { return f.name == "PLOHN" || f.name == "PPROZ"; });
  auto table = makeTable("ALT", {{"010101", 42.5, 0, 1, 12, 1, 5, 0, "alt", "", ""}}, structure);
  const common::project::PrjPositions positions =
      common::project::DBF2PRJDATEN(*table, common::project::kPrjFieldNames);
  // A table without head rows still gives one head element, which holds the number of positions.
  ASSERT_EQ(positions.head.size(), 1u);
  EXPECT_EQ(positions.head[0].text, "1");
  EXPECT_EQ(common::project::prjBytes(common::project::prjTextOf(positions, positions.head, kDate)),
            bytesOf(golden("old_table.prj")));

  const PrjContent content = common::project::parsePrj(bytesOf(golden("old_table.prj")), context.cancel);
  // The header names all 11 columns, but the line lacks the two marker fields: 11 - 2 = 9 fields,
  // so the line is refused.
  EXPECT_EQ(content.stop, PrjContent::Stop::ColumnCount);
  EXPECT_EQ(content.refusedFields, 9u);
  EXPECT_FALSE(common::project::tellPrjContent(t.prompter, content));
  // Two boxes appear, first the column counts and then one under the caption of the project file.
  ASSERT_EQ(t.prompter.messages().size(), 2u);
  EXPECT_EQ(t.prompter.messages()[0].text,
            "Die Spaltenzahl des Headers (11) ist ungleich der der Datensätze (9) !\r\nDer Vorgang wird abgebrochen.");
  EXPECT_EQ(t.prompter.messages()[1].caption, "Projekt-Datei");
}

TEST_F(PrjFileTest, AWrittenFileReadsBackIntoTheSameProjectAndTheSameBytes) {
  fs::create_directories(context.folders.data / "Projekt");
  fs::copy_file(golden("written.prj"), context.folders.data / "Projekt" / "RUND.PRJ");
  t.prompter.answer(true);
  // Filled beforehand to show that the reader replaces the head: nine elements come back, not ten.
  common::project::ProjectHead head = {{"alt", "0"}};
  EXPECT_EQ(common::project::readPrjProject(t.prompter, context, context.folders.data / "Projekt" / "RUND", head),
            "RUND");
  EXPECT_EQ(t.prompter.messages()[0].caption, "Hinweis und Anfrage zu Projekt: RUND");
  // The question is the only box; a read that succeeds adds no message.
  EXPECT_EQ(t.prompter.messages().size(), 1u);
  // The reader leaves no project open in the context, so the table can be opened below by its
  // path.
  EXPECT_FALSE(common::SERVER_OK(context.tables.D_Server));
  ASSERT_EQ(head.size(), 9u);
  EXPECT_EQ(head[4].text, "Bürogebäude Süd");
  // The flag of the file arrives in the head, unlike the flags DBF2PRJDATEN gives.
  EXPECT_EQ(head[7], (common::project::HeadElement{"zweite Zeile", "1"}));

  const std::vector<Row> rows = readRows("RUND");
  ASSERT_EQ(rows.size(), kWrittenRows.size());
  for (std::size_t k = 0; k < rows.size(); ++k) {
    SCOPED_TRACE(k);
    const Row& want = kWrittenRows[k];
    EXPECT_EQ(rows[k].lposnr, want.lposnr);
    EXPECT_EQ(rows[k].info, k == 5 ? "2" : want.info);  // the count follows the positions
    EXPECT_EQ(rows[k].pproz, want.pproz);
    EXPECT_EQ(rows[k].plohn, want.plohn);
    EXPECT_DOUBLE_EQ(rows[k].ep, want.ep);
    EXPECT_DOUBLE_EQ(rows[k].mat, want.mat);
    EXPECT_DOUBLE_EQ(rows[k].lohnstd, want.lohnstd);
    EXPECT_DOUBLE_EQ(rows[k].menge, want.menge);
    EXPECT_DOUBLE_EQ(rows[k].recno, want.recno);
    EXPECT_DOUBLE_EQ(rows[k].ae60, want.ae60);
  }

  std::unique_ptr<dbf::Table> table;
  ASSERT_TRUE(dbf::Table::open(path("RUND"), {}, table));
  const auto positions = common::project::DBF2PRJDATEN(*table, common::project::kPrjFieldNames);
  // The head comes from the reader and not from positions.head, whose flags are all 0 and would
  // not give the golden bytes again.
  EXPECT_EQ(common::project::prjBytes(common::project::prjTextOf(positions, head, kDate)),
            bytesOf(golden("written.prj")));
}

TEST_F(PrjFileTest, SemicolonsInTextsAreWrittenAsBlanksAndAFailedWriteKeepsTheOldFile) {
  std::vector<Row> rows;
  for (const char* text : {"01.02.2026", "QOR-Viewer", "ANSI", "1;2", "A;B", "2", "x;y"}) {
    // The size is taken before the push, so the seven texts get the head numbers 1 to 7.
    rows.push_back({.lposnr = common::project::headRowNumber(rows.size() + 1), .info = text});
  }
  rows.push_back({.lposnr = "010101", .info = "Dose; rund"});
  rows.push_back({.lposnr = "010102", .info = "b"});
  auto table = makeTable("SEMI", rows);
  const auto positions = common::project::DBF2PRJDATEN(*table, common::project::kPrjFieldNames);
  const std::string text = common::project::prjTextOf(positions, positions.head, kDate);
  const PrjContent content = common::project::parsePrj(common::project::prjBytes(text), context.cancel);
  // Reaching the end proves the replacement: a semicolon left in a text would give its line a
  // field too many and stop the parser.
  EXPECT_EQ(content.stop, PrjContent::Stop::End);
  ASSERT_EQ(content.positions.size(), 2u);
  // One blank stands for the semicolon and the one after it stays, hence two between the words.
  EXPECT_EQ(content.positions[0][6], "Dose  rund");
  ASSERT_EQ(content.head.size(), 7u);
  EXPECT_EQ(content.head[3].text, "1 2");
  EXPECT_EQ(content.head[4].text, "A B");
  EXPECT_EQ(content.head[6].text, "x y");

  // The disk fills after 16 bytes: the child's write fails and the old file stays.
  const fs::path file = context.folders.data / "Projekt" / "SEMI.PRJ";
  std::ofstream(file, std::ios::binary) << "alt";
  // The size limit holds for a whole process, so it is set in a child and the test's own later
  // writes stay free of it.
  const pid_t pid = dbf_test::forkChild([&] {
    // Going over the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
    // write fail with an error that writePrjFile can report.
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{16, 16};
    setrlimit(RLIMIT_FSIZE, &limit);
    // The failed write is the expected result, so it gives exit code 0.
    return common::project::writePrjFile(t.prompter, context, file, text) ? 1 : 0;
  });
  EXPECT_TRUE(dbf_test::waitExitedOk(pid)) << "the failure is told";
  EXPECT_EQ(bytesOf(file), "alt");
  // The unfinished temporary file is cleared away as well.
  EXPECT_FALSE(fs::exists(file.string() + ".~tmp"));
}

TEST_F(PrjFileTest, ACopyReplacesAnExistingProjectOnlyAfterAQuestionAndNeverAProtectedOne) {
  // Two rows here against one in the old ALT, so the row count tells afterwards which table is in
  // place.
  auto source = makeTable("QUELLE", {{.lposnr = "010101"}, {.lposnr = "010102"}});
  struct Case {
    const char* name;
    fs::path chosen;
    bool protect;
    std::optional<bool> answer;  // to the question, when one is asked
    std::size_t rows;            // of ALT afterwards
    std::string lastText;
  };
  const std::string asked = "Die Projektdatei\r\nALT.DBF\r\nbesteht bereits.\r\nSoll sie durch die Kopie ersetzt werden ?";
  // The folder of the chosen path does not matter: /anderswo/ALT.DBF still meets the ALT of the
  // project folder. Nor does the case, as alt.dbf meets it too. The protected case queues no
  // answer because it is refused without a question.
  const Case cases[] = {
      {"outside the folder, No", "/anderswo/ALT.DBF", false, false, 1, asked},
      {"inside the folder, Yes", context.folders.data / "Projekt" / "ALT.DBF", false, true, 2,
       "Projekt-Daten wurden kopiert !"},
      {"protected", "/anderswo/alt.dbf", true, std::nullopt, 1,
       "Die geschützte Projektdatei\r\nALT.DBF\r\nkann nicht ersetzt werden !"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each round starts again from a one-row ALT, whatever the round before left behind.
    fs::remove(path("ALT"));
    // Closed at once, so that no handle of the test stands in the way of the replacement.
    makeTable("ALT", {{.lposnr = "ALT"}})->close();
    if (c.protect) fs::permissions(path("ALT"), fs::perms::owner_read);
    t.prompter.clear();
    if (c.answer) t.prompter.answer(*c.answer);
    // The copy returns true just in the case that ends with the two source rows.
    EXPECT_EQ(common::project::copyProjectTable(t.prompter, context, *source, c.chosen), c.rows == 2);
    EXPECT_EQ(t.prompter.messages().back().text, c.lastText);
    EXPECT_EQ(readRows("ALT").size(), c.rows);
    // Restores write access after the protected case; for the other cases it changes nothing that
    // matters.
    fs::permissions(path("ALT"), fs::perms::owner_all);
  }
  t.prompter.clear();
  EXPECT_TRUE(common::project::copyProjectTable(t.prompter, context, *source, "/anderswo/NEU.DBF"));
  EXPECT_EQ(t.prompter.messages().size(), 1u) << "a new name asks nothing";
  EXPECT_EQ(readRows("NEU").size(), 2u);
}

TEST_F(PrjFileTest, ReadingOverAnExistingProjectSaysSoAndAProtectedOneIsRefused) {
  fs::create_directories(context.folders.data / "Projekt");
  fs::copy_file(golden("written.prj"), context.folders.data / "Projekt" / "RUND.PRJ");
  // The position 010199 stands for the old project, which holds this one row.
  makeTable("RUND", {{.lposnr = "010199"}})->close();
  t.prompter.answer(false);
  common::project::ProjectHead head;
  EXPECT_EQ(common::project::readPrjProject(t.prompter, context, context.folders.data / "Projekt" / "RUND", head), "");
  // Only the warning about the replacement is looked for, not the whole question.
  EXPECT_NE(t.prompter.messages()[0].text.find("Das bestehende Projekt RUND.DBF wird dabei ersetzt !\r\n"),
            std::string::npos);

  fs::permissions(path("RUND"), fs::perms::owner_read);
  t.prompter.clear();
  // No answer is queued after the clear: the protection is found before anything is asked.
  EXPECT_EQ(common::project::readPrjProject(t.prompter, context, context.folders.data / "Projekt" / "RUND", head), "");
  ASSERT_EQ(t.prompter.messages().size(), 1u) << "no question";
  EXPECT_EQ(t.prompter.messages()[0].text, "Die geschützte Projektdatei\r\nRUND.DBF\r\nkann nicht ersetzt werden !");
  fs::permissions(path("RUND"), fs::perms::owner_all);
  // One row is the old project; the golden file would have given eleven.
  ASSERT_EQ(readRows("RUND").size(), 1u);
}

TEST_F(PrjFileTest, AReadThatCannotReplaceTheOldProjectKeepsItAndFails) {
  fs::create_directories(context.folders.data / "Projekt");
  fs::copy_file(golden("written.prj"), context.folders.data / "Projekt" / "RUND.PRJ");
  makeTable("RUND", {{.lposnr = "010199"}})->close();
  struct Case {
    const char* fault;
    bool fullDisk;  // the new table's header fits, its rows do not
    bool held;      // another program has the old project open
    std::string text;
  };
  const Case cases[] = {
      {"full disk", true, false,
       "Projekt-Daten konnten nicht geschrieben werden !\r\nDas Projekt RUND.DBF bleibt, wie es war."},
      {"held", false, true, "Datei RUND.DBF konnte nicht erzeugt werden"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    t.prompter.clear();
    // The user agrees in both cases, so what stops the replacement is the fault and not the
    // answer.
    t.prompter.answer(true);
    common::project::ProjectHead head;
    std::unique_ptr<dbf::Table> other;
    // The exclusive handle plays the other program and lives until it is reset below.
    if (c.held) ASSERT_TRUE(dbf::Table::open(path("RUND"), {.exclusive = true}, other));
    std::optional<testing_support::FileSizeLimit> full;
    // The old file holds the header and one record. With 100 bytes on top the new header fits, but
    // the eleven rows of the golden file do not.
    if (c.fullDisk) full.emplace(fs::file_size(path("RUND")) + 100);
    EXPECT_EQ(common::project::readPrjProject(t.prompter, context, context.folders.data / "Projekt" / "RUND", head),
              "");
    // The limit is lifted and the exclusive handle let go before readRows opens the table; a
    // handle still held would block it.
    full.reset();
    other.reset();
    EXPECT_EQ(t.prompter.messages().back().text, c.text);
    EXPECT_FALSE(common::SERVER_OK(context.tables.D_Server));
    const std::vector<Row> rows = readRows("RUND");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].lposnr, "010199");
    // No temporary table is left behind by either fault.
    EXPECT_TRUE(platform::listMatching(context.folders.data / "Projekt", "*.~tmp").empty());
  }
}

TEST_F(PrjFileTest, AFileWithoutMinutesTakesThemFromTheCatalogue) {
  // The catalogue knows only 010101, with 33 minutes, so one position can be filled and the other
  // cannot.
  testing_support::openCatalogueLines(context, {{.number = "010101", .ae = 33}});
  common::project::ProjectHead head;
  // The header has no AE60 column. The file has no head line either, and the table gets just the
  // two position rows.
  ASSERT_EQ(readBytes("FRUEHER",
                      "LPOSNR;LOHNSTD;MATPROZ;MAT;MENGE;EP;INFO;PLOHN;PPROZ;RECNO\r\n"
                      "010101;42,50;15,00;12,3456;1,000;99,1234;Steckdose;;;17\r\n"
                      "010102;0,00;0,00;0,0000;2,500;10,0000;;1;1;0\r\n",
                      head),
            "FRUEHER");
  const std::vector<Row> rows = readRows("FRUEHER");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_DOUBLE_EQ(rows[0].ae60, 33);
  EXPECT_DOUBLE_EQ(rows[0].ep, 99.1234) << "nothing is recomputed";
  EXPECT_DOUBLE_EQ(rows[1].ae60, 0) << "not in the catalogue";
}

TEST_F(PrjFileTest, ALineWithAValueTooWideForItsFieldIsRefused) {
  common::project::ProjectHead head;
  // 12345,000 does not fit the MENGE field. The whole first line is dropped, not just the value,
  // while the second is kept and the read still returns the project name.
  ASSERT_EQ(readBytes("BREIT", "LPOSNR;MENGE;EP;AE60\r\n010101;12345,000;5;1\r\n010102;2,5;5;1\r\n", head), "BREIT");
  EXPECT_EQ(t.prompter.messages().back().caption, "PRJ-Datei");
  // The number counts the data lines from 1, without the header.
  EXPECT_EQ(t.prompter.messages().back().text, "Datensatz 1 konnte nicht übernommen werden !");
  const std::vector<Row> rows = readRows("BREIT");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].lposnr, "010102");
  EXPECT_DOUBLE_EQ(rows[0].menge, 2.5);
}

TEST_F(PrjFileTest, TheReaderTakesOddFilesApartWithoutLosingTheGoodLines) {
  const std::string header = "LPOSNR;LOHNSTD;MATPROZ;MAT;MENGE;EP;INFO;PLOHN;PPROZ;RECNO\r\n";
  const std::string good = "010101;1;2;3;4;5;Text;;;1\r\n";
  // Holds zero bytes inside the text, so it has to be an array: its size is known without looking
  // for a terminator.
  static constexpr char kJunk[] = "LPOSNR;A\0\xff\r\x1b;\x01\n\0\0\0";
  struct Case {
    const char* name;
    std::string bytes;
    PrjContent::Stop stop;
    std::size_t positions;
    std::size_t columns;
    std::size_t refused = 0;
  };
  // A line whose field count differs from the header stops the parser. Lines before it stay and
  // those after it are not read, so good, bad, good gives 1 position. An empty line and a lone
  // end-of-file mark count as one field. The junk is cut with sizeof minus 1, which drops only the
  // closing zero and keeps those inside.
  const std::vector<Case> cases = {
      {"semicolon in INFO", header + good + "010102;1;2;3;4;5;a;b;;;1\r\n" + good, PrjContent::Stop::ColumnCount, 1,
       10, 11},
      {"quoted lower-case header", "\"lposnr\";\"Menge\";\"XYZ\"\r\n1;2;3\r\n", PrjContent::Stop::End, 1, 3},
      {"no LPOSNR", "POSNR;MENGE\r\n1;2\r\n", PrjContent::Stop::NoPositionColumn, 0, 2},
      {"LF alone, no last line end", "LPOSNR;INFO\n1;a\n2;b", PrjContent::Stop::End, 2, 2},
      {"empty line", header + good + "\r\n" + good, PrjContent::Stop::ColumnCount, 1, 10, 1},
      {"end-of-file mark", header + good + "\x1A", PrjContent::Stop::ColumnCount, 1, 10, 1},
      {"binary junk", std::string(kJunk, sizeof kJunk - 1), PrjContent::Stop::ColumnCount, 0, 3, 1},
      {"over-long lines", "LPOSNR;" + std::string(300, 'I') + "\r\n1;" + std::string(6000, 'a') + "\r\n2;b\r\n",
       PrjContent::Stop::End, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PrjContent content = common::project::parsePrj(c.bytes, context.cancel);
    EXPECT_EQ(content.stop, c.stop);
    EXPECT_EQ(content.positions.size(), c.positions);
    EXPECT_EQ(content.columns.size(), c.columns);
    EXPECT_EQ(content.refusedFields, c.refused);
  }
  const PrjContent quoted = common::project::parsePrj(cases[1].bytes, context.cancel);
  // Column names lose their quotes and become upper case; unknown ones such as XYZ stay in the
  // list.
  EXPECT_EQ(quoted.columns, (common::StringList{"LPOSNR", "MENGE", "XYZ"}));
  const PrjContent longLines = common::project::parsePrj(cases.back().bytes, context.cancel);
  // The header is cut at 200 characters: "LPOSNR;" takes 7, which leaves 193.
  EXPECT_EQ(longLines.columns[1].size(), 193u);
  // Data lines are cut at 5000 characters: "1;" takes 2, which leaves 4998. The rest of the line
  // is skipped, since the next position is the line "2;b".
  EXPECT_EQ(longLines.positions[0][1].size(), 4998u);
  EXPECT_EQ(longLines.positions[1][1], "b");

  // The bytes are good, so only the flag can be what ends this parse.
  context.cancel = true;
  EXPECT_EQ(common::project::parsePrj(header + good, context.cancel).stop, PrjContent::Stop::Cancelled);
}

TEST_F(PrjFileTest, ExtraColumnsAreIgnoredAE60FillsTheMinutesAndAWrongCountIsOnlyTold) {
  common::project::ProjectHead head;
  // The line starting with V is the head: its six values become six head rows, though the header
  // has five columns. Its count of 5 does not match the two positions, which is told but does not
  // stop the read.
  EXPECT_EQ(readBytes("FREMD",
                      "\"lposnr\";\"ae60\";\"menge\";\"UNBEKANNT\";\"ep\"\r\nV;01.01.2026;X;UTF-8;1;T;5\r\n"
                      "010101;12,5;1.234,5;zz;7.25\r\n010101;1;1;zz;1\r\n",
                      head),
            "FREMD");
  EXPECT_EQ(t.prompter.messages().back().text,
            "Die Anzahl der importierbaren Leistungspositionen stimmt nicht mit dem Header überein.");
  // The file says UTF-8 here, but the head gets ANSI.
  EXPECT_EQ(head[2].text, "ANSI");
  const std::vector<Row> rows = readRows("FREMD");
  // Six head rows and two positions; the repeated number 010101 is kept as a row of its own.
  ASSERT_EQ(rows.size(), 8u);
  EXPECT_EQ(rows[6].ae60, 12.5);
  // With a comma present the point parts thousands: 1.234,5 is 1234.5. In 7.25 below there is no
  // comma and the point is the decimal mark.
  EXPECT_EQ(rows[6].menge, 1234.5);
  EXPECT_EQ(rows[6].ep, 7.25);
  EXPECT_EQ(rows[7].lposnr, "010101");

  // No LPOSNR: both boxes, nothing built.
  std::ofstream(context.folders.data / "Projekt" / "LEER.PRJ", std::ios::binary) << "POSNR;INFO\r\n1;a\r\n";
  t.prompter.clear();
  t.prompter.answer(true);
  EXPECT_EQ(common::project::readPrjProject(t.prompter, context, context.folders.data / "Projekt" / "LEER", head),
            "");
  // The question comes first, so the two error boxes are at indexes 1 and 2.
  ASSERT_EQ(t.prompter.messages().size(), 3u);
  EXPECT_EQ(t.prompter.messages()[1].text,
            "Das Feld LPOSNR fehlt im Header der PRJ-Datei !\r\nDer Einlese-Vorgang wird abgebrochen.");
  EXPECT_EQ(t.prompter.messages()[2].text,
            "Keinen gültigen Datensatz in der Projekt-Datei gefunden !\r\nDer Vorgang wird abgebrochen.");
  EXPECT_FALSE(fs::exists(path("LEER")));
  // The head still held the values of FREMD; the failed read empties it.
  EXPECT_TRUE(head.empty());

  // No: nothing read.
  t.prompter.answer(false);
  EXPECT_EQ(common::project::readPrjProject(t.prompter, context, context.folders.data / "Projekt" / "FREMD", head),
            "");
}

}  // namespace
