// The CSV import window: reading the file, linking columns, maps, the run and closing.
#include "viewer/import/csvin_wnd.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>

#include "common/catalog/work_tables.h"
#include "common/import/csv/csv_project_import.h"
#include "tests/dbf/dbfread_peer.h"
#include "tests/support/file_text.h"
#include "tests/support/position_tables.h"
#include "tests/support/recording_waiter.h"
#include "tests/support/test_context.h"

namespace {
namespace fs = std::filesystem;

// Runs one import window on a temporary folder tree. The helpers call the window's handlers
// directly, so a handler runs even while its button is disabled; the button states are checked
// separately through enabled(). Questions are answered in advance through the prompter, which also
// records the messages shown.
class CsvInWndTest : public ::testing::Test {
 protected:
  CsvInWndTest() {
    testing_support::makeFolders(context, t.dir.path());
    context.setWaiter(waiter);
    context.settings.ImportQuellPath = (t.dir.path() / "import").string();
    fs::create_directories(context.settings.ImportQuellPath);
    // Comes last, after the folders, the waiter and the import path are set, so the window starts
    // with a finished context.
    window.SETUP();
  }

  fs::path project(const std::string& name) const { return context.folders.data / "Projekt" / (name + ".DBF"); }

  // A new project through the name field and "Neu".
  void newProject(const QString& name) {
    window.findChild<QLineEdit*>("SLE1")->setText(name);
    window.PSHNEU();
  }

  // Writes and reads a CSV file of these bytes.
  void readCsv(const std::string& bytes, const std::string& name = "in.csv") {
    const fs::path file = fs::path(context.settings.ImportQuellPath) / name;
    testing_support::writeFileText(file, bytes);
    // The choice must be queued before the handler asks for a file. Reusing the default name
    // replaces the previous file's content.
    t.prompter.answerFiles(common::ChosenFiles{{file}, false});
    window.PSHCSVDATEI();
  }

  void select(ui::ListView* list, int row) {
    // A negative row stops after this step and leaves the list with no selection.
    list->selectionModel()->clearSelection();
    if (row >= 0) {
      list->selectionModel()->select(list->model()->index(row, 0),
                                     QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
  }

  // Selects field f on the right and double-clicks column c on the left.
  void link(int column, int field) {
    // The field is selected first because the double-click handler works on the selections of both
    // lists. Field -1 leaves the right side empty, which the tests use to undo a link.
    select(window.fieldList(), field);
    select(window.columnList(), column);
    window.LISTVIEWMOUSEBUTTONDOUBLECLICK(window.columnList());
  }

  bool enabled(const char* name) const {
    const QWidget* control = window.findChild<QWidget*>(name);
    // A misspelt name is recorded as a failure and then reported as disabled, instead of crashing
    // the test.
    EXPECT_NE(control, nullptr) << name;
    return control && control->isEnabled();
  }
  QString label(const char* name) const { return window.findChild<QLabel*>(name)->text(); }
  std::string lastText() const { return t.prompter.messages().empty() ? "" : t.prompter.messages().back().text; }

  // The order of these members matters: the window is built from the context and destroyed first,
  // while the context and the waiter it refers to still exist.
  testing_support::TestContext t;
  testing_support::RecordingWaiter waiter;
  common::Context& context = t.context;
  viewer::CSVIN_WND window{nullptr, context};
};

TEST_F(CsvInWndTest, ANewProjectNeedsTwoCharactersAndAFreeName) {
  EXPECT_FALSE(enabled("PSHNEU"));
  window.findChild<QLineEdit*>("SLE1")->setText("A");
  EXPECT_FALSE(enabled("PSHNEU"));
  window.findChild<QLineEdit*>("SLE1")->setText("AB");
  EXPECT_TRUE(enabled("PSHNEU"));
  EXPECT_FALSE(enabled("PSHCSVDATEI"));
  window.PSHNEU();
  EXPECT_TRUE(fs::exists(project("AB")));
  EXPECT_TRUE(enabled("PSHCSVDATEI"));
  EXPECT_TRUE(enabled("PSHOPENPROJEKT"));
  EXPECT_EQ(window.links().fields.size(), 10u);
  // The name is still in the field and AB.DBF now exists, so the second press must be refused.
  window.PSHNEU();
  EXPECT_EQ(t.prompter.messages().back().caption, "Datei-Prüfung");
  EXPECT_EQ(lastText(), "Der Dateiname besteht bereits !");
}

TEST_F(CsvInWndTest, ReadingTheFile) {
  newProject("CSVTEST");
  // Each case gives the file's bytes, the column and row counts shown, a part of the expected
  // message and whether the lists become usable. An empty box means that no message is compared.
  // In the second case the full row counts and the short one is reported with 2 columns; in the
  // third an empty line counts as 1 column against 3. In the fourth the V and T lines are not
  // counted as rows.
  const struct {
    const char* bytes;
    const char* columns;
    const char* rows;
    const char* box;
    bool listed;
  } cases[] = {
      {"NR;TEXT;MENGE\r\n", "3", "0",
       "Keinen gültigen Datensatz in der CSV-Datei gefunden !\r\nDer Vorgang wird abgebrochen.", false},
      {"NR;TEXT;MENGE\r\n1;a;2\r\n1;a\r\n", "3", "1",
       "Die Spaltenzahl des Headers (3) ist ungleich der der Datensätze (2) !\r\nDer Vorgang wird abgebrochen.", true},
      {"NR;TEXT;MENGE\r\n\r\n", "3", "0", "(3) ist ungleich der der Datensätze (1) !", false},
      {"NR;TEXT;MENGE\r\nV;17.03.2025;Meier;UTF-8;4711;Titel;12\r\nT;Kopftext;0\r\n1;\"a;b\"\r\n", "3", "1", "", true},
  };
  for (const auto& c : cases) {
    // Without this, front() below would return a message of an earlier case.
    t.prompter.clear();
    readCsv(c.bytes);
    EXPECT_EQ(label("TXT102"), c.columns) << c.bytes;
    EXPECT_EQ(label("TXT103"), c.rows) << c.bytes;
    EXPECT_EQ(window.fieldList()->isEnabled(), c.listed) << c.bytes;
    EXPECT_EQ(enabled("PSHOPENSTRUC"), c.listed) << c.bytes;
    // Reading alone is never enough for the run, since nothing is linked yet.
    EXPECT_FALSE(enabled("PSHOK"));
    if (*c.box) {
      ASSERT_FALSE(t.prompter.messages().empty()) << c.bytes;
      EXPECT_EQ(t.prompter.messages().front().caption, "CSV-Datei");
      EXPECT_NE(t.prompter.messages().front().text.find(c.box), std::string::npos) << c.bytes;
    }
  }
  // From here to the next reading the window still holds the last case, the one with the V record.
  EXPECT_TRUE(window.findChild<QCheckBox*>("CHK2")->isChecked()) << "the V record names UTF-8";
  EXPECT_FALSE(window.findChild<QCheckBox*>("CHK1")->isChecked());
  EXPECT_EQ(window.rows().at(0).at(1), "\"a") << "no quoting: the quoted ';' separates";

  t.prompter.clear();
  // The content would be readable; it is the .prj file that is refused, and the message shows the
  // path in capitals.
  readCsv("NR\r\n1\r\n", "projekt.prj");
  EXPECT_EQ(t.prompter.messages().back().kind, common::MessageKind::Error);
  EXPECT_EQ(lastText(), "Falsche Datei " + common::upper((fs::path(context.settings.ImportQuellPath) / "projekt.prj").string()));

  // A cancel flag left set by a failed write stops the next reading at once and is cleared.
  context.cancel = true;
  readCsv("NR;TEXT\r\n1;a\r\n");
  EXPECT_EQ(label("TXT103"), "0");
  EXPECT_FALSE(context.cancel);
  // The same file now reads normally, which shows that the flag stopped one reading only.
  readCsv("NR;TEXT\r\n1;a\r\n");
  EXPECT_EQ(label("TXT103"), "1");
}

TEST_F(CsvInWndTest, LinkingMapsAndTheRun) {
  newProject("CSVTEST");
  readCsv("NR;LANG;MENGE;INFO\r\n01.02.0030;x;2,5;Dose\r\n01.02.0040;y;0;Schalter\r\n");
  // With no row selected, the double-click has to give the hint and link nothing.
  select(window.columnList(), -1);
  window.LISTVIEWMOUSEBUTTONDOUBLECLICK(window.columnList());
  EXPECT_EQ(lastText(), "Warum klicken Sie in ein leeres Feld ?");

  link(0, 0);  // NR → LPOSNR
  EXPECT_TRUE(enabled("PSHOK"));
  EXPECT_TRUE(enabled("PSHSAVESTRUC"));
  EXPECT_EQ(label("TXT105"), "1");
  // Switched off by hand, because the first link enabled it; only so can the test see whether the
  // refused link switches it on again.
  window.findChild<QPushButton*>("PSHSAVESTRUC")->setEnabled(false);
  link(2, 0);  // LPOSNR is taken
  EXPECT_EQ(lastText(), "Das Feld 01 LPOSNR der Datenbank ist bereits verknüpft.");
  EXPECT_FALSE(enabled("PSHSAVESTRUC")) << "a refused link leaves the save button";
  link(2, 5);  // MENGE
  link(3, 7);  // INFO
  EXPECT_EQ(window.columnList()->rows().rows().at(2).at(3).toString(), "MENGE");

  const fs::path map = fs::path(context.settings.ImportQuellPath) / "StrukturCSV.STU";
  t.prompter.choose(map);
  window.PSHSAVESTRUC();
  // Each line holds the column and the field, both counted from 1 with two digits: link(2, 5) is
  // stored as 03;06 and link(3, 7) as 04;08.
  EXPECT_EQ(testing_support::fileText(map), "01;01\r\n03;06\r\n04;08\r\n");
  EXPECT_EQ(lastText(), "die Strukturdatei wurde geschrieben !");

  // The same map loaded onto the same file after unlinking by hand.
  link(0, -1);
  // Two of the three links are now gone, so the counter falls to 1 and the map has something to
  // restore.
  link(3, -1);
  EXPECT_EQ(label("TXT105"), "1");
  t.prompter.answerFiles(common::ChosenFiles{{map}, false});
  window.PSHOPENSTRUC();
  EXPECT_EQ(label("TXT104"), "StrukturCSV.STU");
  EXPECT_EQ(label("TXT105"), "3");
  EXPECT_TRUE(enabled("PSHOK"));
  // Links that come from a map file don't count as unsaved.
  EXPECT_FALSE(enabled("PSHSAVESTRUC"));

  t.prompter.clear();
  window.PSHOK();
  EXPECT_FALSE(enabled("PSHOK"));
  ASSERT_GE(t.prompter.messages().size(), 1u);
  EXPECT_EQ(t.prompter.messages()[0].caption, "FERTIG !");
  EXPECT_EQ(t.prompter.messages()[0].text, "2 Datensätze bearbeitet. Siehe Protokoll.");
  EXPECT_TRUE(fs::exists(common::import::csvImportLogPath(context)));
  // The file is compared as a whole first; the checks below then look at the second record, by
  // field index: 0 for the number, 5 for the quantity and 7 for the info text.
  dbf_test::expectSameAsDbfread(project("CSVTEST"));
  const nlohmann::json peer = dbf_test::dbfreadDump(project("CSVTEST"));
  ASSERT_TRUE(peer.is_object());
  ASSERT_EQ(peer["records"].size(), 2u);
  EXPECT_EQ(peer["records"][1][0], "01.02.0040");
  EXPECT_EQ(peer["records"][1][5], 1.0) << "quantity 0 became 1";
  EXPECT_EQ(peer["records"][1][7], "Schalter");

  window.show();
  // Lets the pending show and layout events run before the window is grabbed. The picture goes to
  // the build folder, so it outlives the temporary folder.
  QApplication::processEvents();
  const QString folder = QStringLiteral(QOR_BUILD_DIR "/screenshots");
  QDir().mkpath(folder);
  EXPECT_TRUE(window.grab().save(folder + QStringLiteral("/csv_import.png")));
}

TEST_F(CsvInWndTest, ALogShownByAnotherProgramStopsTheRunBeforeItStarts) {
  newProject("CSVTEST");
  readCsv("NR;TEXT\r\n1;a\r\n");
  link(0, 0);
  const fs::path log = common::import::csvImportLogPath(context);
  testing_support::writeFileText(log, "shown");
  // A lock file beside the log, named after it, marks the log as open in another program.
  testing_support::writeFileText(log.parent_path() / (".~lock." + log.filename().string() + "#"), "meier");
  t.prompter.clear();
  window.PSHOK();
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  // rfind with position 0 tests for a prefix, so the caption may go on after this text.
  EXPECT_EQ(t.prompter.messages()[0].caption.rfind("Hinweis auf eine bereits geöffnete Datei", 0), 0u);
  EXPECT_EQ(testing_support::fileText(log), "shown");
  // The refusal comes before any writing: the log keeps its text, the project has no records, and
  // the button stays enabled for another try.
  EXPECT_EQ(dbf_test::dbfreadDump(project("CSVTEST"))["records"].size(), 0u);
  EXPECT_TRUE(enabled("PSHOK"));
}

TEST_F(CsvInWndTest, ClosingWithUnsavedLinksAsks) {
  newProject("CSVTEST");
  readCsv("NR;TEXT\r\n1;a\r\n");
  link(0, 0);
  // Answering no still closes the window, with result 2.
  t.prompter.answer(false);
  window.PSHCANCEL();
  EXPECT_EQ(t.prompter.messages().back().caption, "Anfrage");
  EXPECT_EQ(window.result(), 2);

  // The window manager's close asks as well.
  t.prompter.clear();
  // The window must be visible first, or the later check that it has gone would prove nothing.
  window.show();
  t.prompter.answer(false);
  window.close();
  // Exactly one message: the question must not come twice on the way out.
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(t.prompter.messages()[0].caption, "Anfrage");
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(window.result(), 2);
}

}  // namespace
