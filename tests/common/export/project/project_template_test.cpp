// The converter's template import: a semicolon project file into the table ProjektX and the head array.
#include "common/export/project/project_template.h"

#include <gtest/gtest.h>

#include <fstream>

#include "common/export/project/project_choice.h"
#include "common/project/prj_project.h"
#include "common/strings/text.h"
#include "common/tables/table_fields.h"
#include "common/tables/table_objects.h"
#include "tests/common/catalog/catalog_fixture.h"
#include "tests/support/command_output.h"

namespace {

using namespace catalog_test;
using common::exports::TemplateOutcome;
using Head = std::vector<std::pair<std::string, std::string>>;

// Ten columns; a position line has to bring as many values, while V and T lines have counts of
// their own.
constexpr const char* kColumns = "LPOSNR;LOHNSTD;MATPROZ;MAT;MENGE;EP;INFO;PLOHN;PPROZ;RECNO\r\n";

// The part of a table record the tests compare. The defaults let a case name only the leading
// values it cares about.
struct Row {
  std::string lposnr;
  double menge = 0;
  std::string info{};
  std::string pproz{};
  bool operator==(const Row&) const = default;
};

// Lets a failed comparison print the rows in readable form. It has to stand in the namespace of
// Row to be found by the test library.
std::ostream& operator<<(std::ostream& out, const Row& row) {
  return out << row.lposnr << "|" << row.menge << "|" << row.info << "|" << row.pproz;
}

// A head record of count positions, n text records ("Zeile 1" ...) and count positions "01.0k" of quantity k.
std::string project(int count, int headCount, int texts) {
  // The count in the head is a parameter of its own, so a test can make it disagree with the lines
  // that follow.
  std::string text = std::string(kColumns) + "V;01.02.2024;QOR-Viewer;ANSI;4711;Neubau;" + std::to_string(headCount) +
                     "\r\n";
  // The flags alternate: Zeile 1 gets 1, Zeile 2 gets 0, Zeile 3 gets 1.
  for (int k = 1; k <= texts; ++k) text += "T;Zeile " + std::to_string(k) + ";" + std::to_string(k % 2) + "\r\n";
  for (int k = 1; k <= count; ++k) text += "01.0" + std::to_string(k) + ";0,5;10;1,25;" + std::to_string(k) + ";9,99;Dose;1;0;0\r\n";
  return text;
}

class TemplateImport : public CatalogTest {
 protected:
  fs::path write(const std::string& bytes, const std::string& name = "VORLAGE.PRJ") {
    fs::create_directories(data() / "Projekt");
    const fs::path file = data() / "Projekt" / name;
    // Binary mode keeps the line ends as given. The stream is a temporary and closes with the
    // statement, so the bytes are in the file before the import reads it.
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
  }
  // Writes the bytes to VORLAGE.PRJ, replacing that of an earlier call, and imports them into the
  // head of the fixture.
  common::exports::TemplateImport import(const std::string& bytes) {
    return common::exports::importProjectTemplate(prompter, context, write(bytes), head);
  }
  fs::path table() const { return data() / "Projekt" / "ProjektX.DBF"; }

  std::vector<Row> rows(const fs::path& file) {
    std::vector<Row> out;
    std::unique_ptr<dbf::Table> t;
    EXPECT_TRUE(dbf::Table::open(file, {}, t));
    if (!t) return out;
    // Walks the records without looking at their deletion marks; a test that cares about these has
    // to open the table itself.
    for (t->goTop(); !t->eof(); t->skip(1)) {
      using common::alltrim, common::fieldText;
      out.push_back({alltrim(fieldText(*t, "LPOSNR")), common::fieldNumber(*t, "MENGE"),
                     alltrim(fieldText(*t, "INFO")), alltrim(fieldText(*t, "PPROZ"))});
    }
    return out;
  }
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (const auto& message : prompter.messages()) out.push_back(message.caption + ": " + message.text);
    return out;
  }

  // Starts with a stale entry, so a test can see whether an import replaced the head or left it
  // alone.
  Head head{{"alt", "0"}};
};

// The box shown when no row was taken, whatever the cause; a more exact message may come before
// it.
const std::string kNoRecord =
    "Projekt-Datei: Keinen gültigen Datensatz in der Projekt-Datei gefunden !\r\nDer Vorgang wird abgebrochen.";

// An import succeeds as soon as one row was taken, even if a later line ends the reading with a
// message. Without a row the outcome is NoContent and no table remains. A V line is a head record
// by its seven fields, so one with six is read as a position.
TEST_F(TemplateImport, ColumnLinesAndPositionLinesAreJudgedAsTheConverterReadsThem) {
  // Longer than the 5000 characters of the case that uses it; the INFO field then keeps 100 of
  // them.
  const std::string longInfo(6000, 'x');
  struct Case {
    const char* name;
    std::string bytes;
    TemplateOutcome outcome;
    std::vector<std::string> messages;
    std::vector<Row> rows;
  } cases[] = {
      {"quoted lower-case column names", "\"lposnr\";\"Menge\";\"info\"\r\n01.01;2,5;Kabel\r\n", TemplateOutcome::Imported,
       {}, {{"01.01", 2.5, "Kabel"}}},
      {"LPOSNR only inside a longer name", "XLPOSNR;MENGE\r\n1;2\r\n", TemplateOutcome::NoContent,
       {"CSV-Datei: Das Feld LPOSNR fehlt im Header der CSV-Datei !\r\nDer Einlese-Vorgang wird abgebrochen.",
        kNoRecord},
       {}},
      {"quoted values keep their quotes, numbers give 0", "LPOSNR;MENGE;INFO\r\n\"1\";\"2\";\"x\"\r\n",
       TemplateOutcome::Imported, {}, {{"\"1\"", 0, "\"x\""}}},
      {"an empty line stops the reading, rows before it stay", "LPOSNR;MENGE\r\n1;2\r\n\r\n3;4\r\n",
       TemplateOutcome::Imported,
       {"CSV-Datei: Die Spaltenzahl des Headers (2) ist ungleich der der Datensätze (1) !\r\nDer Vorgang wird "
        "abgebrochen."},
       {{"1", 2}}},
      {"a wrong count in the first row leaves nothing", "LPOSNR;MENGE\r\n1;2;3\r\n", TemplateOutcome::NoContent,
       {"CSV-Datei: Die Spaltenzahl des Headers (2) ist ungleich der der Datensätze (3) !\r\nDer Vorgang wird "
        "abgebrochen.",
        kNoRecord},
       {}},
      {"a V line of six fields is a position", "LPOSNR;MENGE;INFO;EP;MAT;LOHNSTD\r\nV;3;Vorlage;1;2;3\r\n",
       TemplateOutcome::Imported, {}, {{"V", 3, "Vorlage"}}},
      {"a column line longer than 200 characters is read whole",
       std::string(250, 'A') + ";LPOSNR;MENGE\r\n;1;2\r\n", TemplateOutcome::Imported, {}, {{"1", 2}}},
      {"a line longer than 5000 characters is read whole, its value cut by its field",
       "LPOSNR;INFO\r\n1;" + longInfo + "\r\n", TemplateOutcome::Imported, {}, {{"1", 0, std::string(100, 'x')}}},
      {"T lines without a head record are head rows, no count is checked", "LPOSNR;MENGE\r\nT;Text;1\r\n1;2\r\n",
       TemplateOutcome::Imported, {}, {{"*T01", 0, "Text", "1"}, {"1", 2}}},
      {"only a column line", "LPOSNR\r\n", TemplateOutcome::NoContent, {kNoRecord}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prompter.clear();
    // Removes the table of the case before, which could otherwise pass for the result of this one.
    fs::remove(table());
    const common::exports::TemplateImport result = import(c.bytes);
    EXPECT_EQ(result.outcome, c.outcome);
    EXPECT_EQ(texts(), c.messages);
    // The rows are read only after a success, since in the other outcomes there is no file to
    // open.
    if (c.outcome == TemplateOutcome::Imported) EXPECT_EQ(rows(table()), c.rows);
    else EXPECT_FALSE(fs::exists(table()));
    EXPECT_FALSE(common::SERVER_OK(context.tables.D_Server));
  }
}

TEST_F(TemplateImport, AHeadRecordAndTextRecordsBecomeHeadRowsAndTheDescription) {
  const common::exports::TemplateImport result = import(project(10, 10, 3));
  EXPECT_EQ(result.outcome, TemplateOutcome::Imported);
  EXPECT_TRUE(result.headRecord);
  EXPECT_TRUE(prompter.messages().empty());
  // The encoding name ANSI of the file arrives as ASCII in the head; the other values are taken as
  // they stand.
  const Head want{{"01.02.2024", "0"}, {"QOR-Viewer", "0"}, {"ASCII", "0"}, {"4711", "0"}, {"Neubau", "0"},
                  {"10", "0"},         {"Zeile 1", "1"},    {"Zeile 2", "0"}, {"Zeile 3", "1"}};
  EXPECT_EQ(head, want);
  const std::vector<Row> read = rows(table());
  // Six head values, three text lines and ten positions make 19 records.
  ASSERT_EQ(read.size(), 19u);
  for (std::size_t k = 0; k < 9; ++k) {
    // Head rows are numbered from 1, so entry 0 of the head becomes *T01, with its text in INFO
    // and its flag in PPROZ.
    EXPECT_EQ(read[k], (Row{"*T0" + std::to_string(k + 1), 0, want[k].first, want[k].second}));
  }
  // Index 9 is the first position after the nine head rows, and index 18 the tenth, with quantity
  // 10.
  EXPECT_EQ(read[9], (Row{"01.01", 1, "Dose", "0"}));
  EXPECT_EQ(read[18].menge, 10);
  EXPECT_EQ(common::exports::APROJEKT2TEXT(head), "4711 Zeile 1 Zeile 2 Zeile 3");

  // The values as another reader sees them; AE60, which the file does not carry, stays empty.
  const fs::path script = dir / "reader.py";
  // The field values are read by a Python library too, so an error shared by the table's own
  // writer and reader would still show.
  std::ofstream(script) << "import sys, dbfread\n"
                           "r = list(dbfread.DBF(sys.argv[1]))[9]\n"
                           "print(r['LPOSNR'], r['LOHNSTD'], r['MATPROZ'], r['MAT'], r['AE60'], r['MENGE'], r['EP'],"
                           " r['INFO'], r['PLOHN'], r['PPROZ'], r['RECNO'])\n";
  EXPECT_EQ(testing_support::commandOutput("/usr/bin/python3 " + script.string() + " " + table().string()),
            "01.01 0.5 10.0 1.25 None 1.0 9.99 Dose 1 0 0\n");
}

// The head announces 12 positions and 10 follow: the message names both numbers and the rows are
// kept.
TEST_F(TemplateImport, ACountThatDiffersIsToldAndTheImportGoesOnAndASecondImportReplacesTheFirst) {
  EXPECT_EQ(import(project(10, 12, 0)).outcome, TemplateOutcome::Imported);
  EXPECT_EQ(texts(), std::vector<std::string>{"Projekt-Datei: Die Anzahl der importierbaren Leistungspositionen(10) "
                                              "stimmt nicht mit dem Header(12) überein."});
  EXPECT_EQ(rows(table()).size(), 16u);
  EXPECT_EQ(import(project(1, 1, 0)).outcome, TemplateOutcome::Imported);
  // Six head rows and one position. Had the second import been appended to the first, there would
  // be 23 records.
  EXPECT_EQ(rows(table()).size(), 7u);
}

// The number is filled up to two digits and grows to three past 99. Six head values and 100 text
// lines reach *T106 at index 105; the single position follows as record 107.
TEST_F(TemplateImport, HeadRowsPast99AreNumberedOn) {
  ASSERT_EQ(import(project(1, 1, 100)).outcome, TemplateOutcome::Imported);
  const std::vector<Row> read = rows(table());
  ASSERT_EQ(read.size(), 107u);
  EXPECT_EQ(read[98].lposnr, "*T99");
  EXPECT_EQ(read[99].lposnr, "*T100");
  EXPECT_EQ(read[105].lposnr, "*T106");
}

TEST_F(TemplateImport, AFileThatDoesNotOpenOrATableInUseChangesNothing) {
  EXPECT_EQ(common::exports::importProjectTemplate(prompter, context, data() / "Projekt" / "FEHLT.PRJ", head).outcome,
            TemplateOutcome::NotRead);
  // A file that cannot be read leaves the old head in place.
  EXPECT_EQ(head, (Head{{"alt", "0"}}));
  ASSERT_EQ(prompter.messages().size(), 1u);

  ASSERT_EQ(import(project(2, 2, 0)).outcome, TemplateOutcome::Imported);
  std::unique_ptr<dbf::Table> held;
  // Holds the table exclusively, so the next import cannot rebuild it.
  ASSERT_TRUE(dbf::Table::open(table(), exclusiveOpening(), held));
  prompter.clear();
  EXPECT_EQ(import(project(1, 1, 0)).outcome, TemplateOutcome::NotBuilt);
  EXPECT_FALSE(prompter.messages().empty());
  // The lock has to go before rows() can open the table.
  held.reset();
  // Still the six head rows and two positions of the first import; the refused one would have left
  // seven.
  EXPECT_EQ(rows(table()).size(), 8u);
}

// MENGE is N 8,3: a quantity of 123456 does not fit and is not made an empty field.
TEST_F(TemplateImport, ARowWithANumberTooWideForItsFieldIsRefusedAndTold) {
  // Eight characters with a point and three decimals leave four digits in front, so 123456,000 is
  // too wide. The position lines before and after it are taken.
  const std::string bytes = std::string(kColumns) + "01.01;0,5;10;1,25;2;9,99;Dose;1;0;0\r\n" +
                            "01.02;0,5;10;1,25;123456;9,99;Zu viel;1;0;0\r\n" +
                            "01.03;0,5;10;1,25;3;9,99;Rohr;1;0;0\r\n";
  ASSERT_EQ(import(bytes).outcome, TemplateOutcome::Imported);
  // The number in the message counts the position lines from 1.
  EXPECT_EQ(texts(), std::vector<std::string>{"Hinweis: Nicht übernommen, weil ein Wert nicht in sein Feld passt: "
                                              "Positionszeile 2"});
  std::unique_ptr<dbf::Table> t;
  ASSERT_TRUE(dbf::Table::open(table(), {}, t));
  std::vector<std::string> taken;
  for (t->goTop(); !t->eof(); t->skip(1)) {
    // The refused row may remain as a record marked deleted, so the marks are checked here instead
    // of using rows().
    if (!t->deleted()) taken.push_back(common::alltrim(common::fieldText(*t, "LPOSNR")));
  }
  EXPECT_EQ(taken, (std::vector<std::string>{"01.01", "01.03"}));
}

// With the flag up before the start no line is taken, so the import ends like that of a file
// without rows.
TEST_F(TemplateImport, TheCancelFlagStopsTheReading) {
  context.cancel = true;
  EXPECT_EQ(import(project(2, 2, 0)).outcome, TemplateOutcome::NoContent);
  EXPECT_EQ(texts(), std::vector<std::string>{kNoRecord});
}

// Each box with whether the wait box was up while it showed.
class WaitWatchingPrompter final : public common::Prompter {
 public:
  // Keeps a reference to the progress recorder, which therefore has to outlive this prompter.
  explicit WaitWatchingPrompter(const testing_support::RecordingProgress& wait) : m_wait(wait) {}
  void message(common::MessageKind, const std::string& caption, const std::string&) override {
    // More starts than finishes means that the wait box is still open at this moment.
    boxes.push_back((m_wait.starts() > m_wait.finishes() ? "waiting: " : "") + caption);
  }
  // The questions and file choices get the declining answer; the tests look only at the boxes
  // collected in message().
  bool question(const std::string&, const std::string&) override { return false; }
  common::Answer questionYesNoCancel(const std::string&, const std::string&) override { return common::Answer::Cancel; }
  std::optional<fs::path> chooseFile(const std::string&, const std::string&, const fs::path&, bool) override {
    return std::nullopt;
  }
  std::optional<fs::path> chooseFolder(const std::string&, const fs::path&) override { return std::nullopt; }

  std::vector<std::string> boxes;

 private:
  const testing_support::RecordingProgress& m_wait;
};

// Messages about single lines appear while the wait box is up. The final refusal comes after it
// has closed, so the first case shows one box of each kind.
TEST_F(TemplateImport, TheWaitBoxIsUpWhileReadingAndClosedBeforeTheRefusalOfAFileWithoutRows) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> boxes;
  } cases[] = {
      {"no LPOSNR column", "XLPOSNR;MENGE\r\n1;2\r\n", {"waiting: CSV-Datei", "Projekt-Datei"}},
      {"no rows", "LPOSNR\r\n", {"Projekt-Datei"}},
      {"a count that differs", project(1, 2, 0), {"waiting: Projekt-Datei"}},
      {"imported", project(1, 1, 0), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new prompter for each case starts with no boxes, while the progress recorder runs on
    // through the cases. That is why starts and finishes are compared with each other and not with
    // fixed numbers.
    WaitWatchingPrompter watching(progress);
    common::exports::importProjectTemplate(watching, context, write(c.bytes), head);
    EXPECT_EQ(watching.boxes, c.boxes);
    EXPECT_EQ(progress.starts(), progress.finishes());
    EXPECT_EQ(progress.texts().back(), "Die Projekt-Datei wird generiert\r\nbitte warten");
  }
  WaitWatchingPrompter watching(progress);
  common::exports::importProjectTemplate(watching, context, data() / "Projekt" / "FEHLT.PRJ", head);
  EXPECT_EQ(watching.boxes.size(), 1u);
  // The wait box is closed again even when the file cannot be opened.
  EXPECT_EQ(progress.starts(), progress.finishes());
}

// Only the last ending counts, and its case does not matter: vorlage.prj.txt is refused. The
// message shows the path in capitals.
TEST_F(TemplateImport, OnlyFilesEndingInPrjAreTaken) {
  EXPECT_TRUE(common::exports::checkedTemplateName(prompter, "/daten/Projekt/vorlage.prj"));
  EXPECT_TRUE(prompter.messages().empty());
  EXPECT_FALSE(common::exports::checkedTemplateName(prompter, "/daten/Projekt/vorlage.prj.txt"));
  ASSERT_EQ(prompter.messages().size(), 1u);
  EXPECT_EQ(prompter.messages()[0].kind, common::MessageKind::Error);
  EXPECT_EQ(prompter.messages()[0].text, "Falsche Datei /DATEN/PROJEKT/VORLAGE.PRJ.TXT");
}

// A .PRJ the project window wrote imports with the values the project window's own reader gives it.
TEST_F(TemplateImport, AWrittenProjectFileImportsWithEveryValueOfTheProjectWindowsReader) {
  // One file goes through both readers: the project window's reader builds RUND.DBF and the import
  // builds ProjektX.DBF, and the two tables are then compared field by field.
  const fs::path golden = fs::path(QOR_FIXTURES_DIR) / "prj" / "written.prj";
  fs::create_directories(data() / "Projekt");
  fs::copy_file(golden, data() / "Projekt" / "RUND.PRJ");
  prompter.answer(true);
  common::project::ProjectHead viewerHead;
  ASSERT_EQ(common::project::readPrjProject(prompter, context, data() / "Projekt" / "RUND", viewerHead), "RUND");
  ASSERT_EQ(common::exports::importProjectTemplate(prompter, context, golden, head).outcome, TemplateOutcome::Imported);

  std::unique_ptr<dbf::Table> mine, theirs;
  ASSERT_TRUE(dbf::Table::open(table(), {}, mine));
  ASSERT_TRUE(dbf::Table::open(data() / "Projekt" / "RUND.DBF", {}, theirs));
  // Equal counts are needed for the walk below, which moves through both tables in step and tests
  // only one of them for its end.
  ASSERT_EQ(mine->recordCount(), theirs->recordCount());
  for (mine->goTop(), theirs->goTop(); !mine->eof(); mine->skip(1), theirs->skip(1)) {
    for (const dbf::FieldDescriptor& field : mine->structure()) {
      const std::string value = common::fieldText(*theirs, field.name);
      // The one allowed difference is INFO in row *T03, which holds the name of the encoding. The
      // import writes ASCII there, followed by blanks up to the field width: the width less the
      // five letters.
      EXPECT_EQ(common::fieldText(*mine, field.name),
                common::alltrim(common::fieldText(*mine, "LPOSNR")) == "*T03" && field.name == "INFO"
                    ? "ASCII" + std::string(value.size() - 5, ' ')
                    : value)
          << field.name << " of record " << mine->recno();
    }
  }
}

}  // namespace
