/*
 * Runs the import dialog NORMEIN_WND and the supplier editor SELEKT_WND against real DBF tables in
 * a temporary folder. The fixture builds the tables and folders; a test then swaps tables, queues
 * answers in the prompter and reads the controls by their numbers. An answer or file choice has to
 * be queued before the call that asks for it, because the dialogs ask while the call is still
 * running. The last test replaces the fixture's tables with the demo data and carries one dialog
 * through two imports, so its steps depend on the state the earlier ones leave.
 */
#include "viewer/import/normein_wnd.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QTest>
#include <QTreeWidget>
#include <fstream>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "common/catalog/structures.h"
#include "common/catalog/dat_create.h"
#include "common/catalog/table_check.h"
#include "common/catalog/table_delete.h"
#include "viewer/startup/demo_data.h"
#include "tests/common/catalog/table_builder.h"
#include "tests/support/test_context.h"
#include "tests/viewer/main_tables.h"
#include "viewer/import/selekt_wnd.h"

namespace {
namespace fs = std::filesystem;
using catalog_test::Row;

// The members are initialised in the order written, and context and data both refer to t, so t has
// to stay first.
struct NormEinWndTest : ::testing::Test {
  testing_support::TestContext t;
  common::Context& context = t.context;
  fs::path data = t.dir / "DATEN";

  void SetUp() override {
    testing_support::createMainTables(data);
    context.folders.data = data;
    context.folders.temp = t.dir / "TEMP";
    context.folders.program = t.dir / "PROG";
    fs::create_directories(context.folders.temp);
    fs::create_directories(context.folders.program);
    // The trailing blank in "DXL " is part of the test data: the editor hands the code back as
    // "DXL". RIRE is stored too, but the editor tests count on it not being listed.
    writeSuppliers({{"RIRE", "Verlag", "1"}, {"DXL ", "Verlag DXL", "1"}, {"AB1 ", "Alpha", "2"}});
  }
  // Removes the old table first, so that GHKZ.DBF gets the supplier structure and just the given
  // rows, whatever stood there before.
  void writeSuppliers(const std::vector<std::array<const char*, 3>>& rows) {
    fs::remove(data / "GHKZ.DBF");
    std::vector<Row> records;
    for (const auto& row : rows) records.push_back(Row{{{"KZ", row[0]}, {"GH", row[1]}, {"POS", row[2]}}});
    catalog_test::writeTable(data / "GHKZ.DBF", common::catalog::DBSTRUC_GHKZ(), records);
  }
  // Every base table with one record.
  void fillBaseTables() {
    // One record is enough for a table to count as filled. The single NAME field shows that the
    // dialog does not need the real structure to offer its modes.
    for (const char* name : {"QOR.DBF", "MATERIAL.DBF", "BAUZEIT.DBF", "REFERENZ.DBF", "ELDANORM.DBF"}) {
      fs::remove(data / name);
      catalog_test::writeTable(data / name, {{"NAME", 'C', 10, 0}}, {Row{{{"NAME", "x"}}}});
    }
  }
  // The cast gives null when the control is of another class, and the callers use the pointer at
  // once, so T has to match the control.
  template <class T = QWidget>
  static T* control(viewer::NORMEIN_WND& window, int number) {
    return qobject_cast<T*>(window.control(number));
  }
};

TEST_F(NormEinWndTest, TablesInUseElsewhereKeepTheDialogClosed) {
  // The handle stays open until the test ends, so the dialog's check for exclusive access meets a
  // table in use and SETUP returns false.
  std::unique_ptr<dbf::Table> held;
  ASSERT_TRUE(dbf::Table::open(data / "QOR.DBF", {}, held).isOk());
  viewer::NORMEIN_WND window(nullptr, context);
  EXPECT_FALSE(window.SETUP());
  EXPECT_EQ(t.prompter.messages().back().caption, "Zugriff-Prüfung");
}

TEST_F(NormEinWndTest, CompleteBaseDataOfferTheModes) {
  fillBaseTables();
  context.settings.DUpdate = "26/12/01";  // as the update check stores it
  viewer::NORMEIN_WND window(nullptr, context);
  ASSERT_TRUE(window.SETUP());
  // With filled base tables mode 105 is barred and 106 to 108 are open, the reverse of the empty
  // table case below. No mode is chosen yet, so 102 stays disabled until the click on 107.
  EXPECT_FALSE(control(window, 105)->isEnabled());
  for (int mode : {106, 107, 108}) EXPECT_TRUE(control(window, mode)->isEnabled()) << mode;
  EXPECT_EQ(control<QLabel>(window, 141)->text(), "1");
  EXPECT_EQ(control<QLabel>(window, 147)->text(), "0");
  // The stored date runs year, month, day: 26/12/01 is shown as 01.12.2026.
  EXPECT_EQ(control<QLabel>(window, 161)->text(), "01.12.2026");
  EXPECT_TRUE(control<QLabel>(window, 146)->text().startsWith("Die Grunddaten"));
  EXPECT_FALSE(control(window, 102)->isEnabled());
  EXPECT_TRUE(control(window, 123)->isEnabled());

  control<QRadioButton>(window, 107)->click();
  EXPECT_TRUE(control<QRadioButton>(window, 107)->isChecked());
  EXPECT_TRUE(control(window, 102)->isEnabled());
  EXPECT_FALSE(control(window, 113)->isEnabled());

  // During a run, cancelling just sets context.cancel and the dialog keeps result 0; once the run
  // is over, the same call ends the dialog with result 2.
  window.setRunning(true);
  window.PSHCANCEL();
  EXPECT_TRUE(context.cancel);
  EXPECT_EQ(window.result(), 0);
  window.setRunning(false);
  window.PSHPROTOKOLL();  // no log: nothing
  window.PSHCANCEL();
  EXPECT_EQ(window.result(), 2);
}

TEST_F(NormEinWndTest, AnEmptyBaseTableForcesTheFileChoice) {
  const fs::path file = t.dir / "zvehnorm.001";
  std::ofstream(file) << "V;2000A\r\n";
  // SETUP itself opens the file choice when it finds the fixture's empty base tables, so the files
  // are queued before the window is set up.
  t.prompter.answerFiles(common::ChosenFiles{{file}, false});
  viewer::NORMEIN_WND window(nullptr, context);
  ASSERT_TRUE(window.SETUP());
  EXPECT_TRUE(control<QRadioButton>(window, 105)->isChecked());
  EXPECT_FALSE(control(window, 105)->isEnabled());
  EXPECT_FALSE(control(window, 113)->isEnabled());
  EXPECT_TRUE(control(window, 120)->isEnabled());
  auto* files = control<QListWidget>(window, 100);
  ASSERT_EQ(files->count(), 1);
  // The list shows the path in upper case, though the file was created with a lower-case name.
  EXPECT_EQ(files->item(0)->text().toStdString(), common::upper(file.string()));
  EXPECT_FALSE(control(window, 159)->isVisibleTo(&window)) << "only arrow 155 after set-up";
  EXPECT_TRUE(control(window, 155)->isVisibleTo(&window));
  window.VIEWVORLAUF(0);
  // The file's line ends in CR LF, the label's text in LF alone.
  EXPECT_EQ(control<QLabel>(window, 146)->text(), "V;2000A\n");
}

// Parent widget and receiver of the rows in one object. It keeps its own copy, and rows stays
// empty until UPGH is called, which lets a test see that nothing was handed over yet.
struct RowsOwner : QWidget, viewer::SupplierRowsOwner {
  void UPGH(const std::vector<common::SupplierDetail>& given) override { rows = given; }
  std::vector<common::SupplierDetail> rows;
};

TEST_F(NormEinWndTest, SupplierEditorAddsDeletesAndHandsBackTheRows) {
  RowsOwner owner;
  viewer::SELEKT_WND editor(&owner, context);
  ASSERT_TRUE(editor.SETUP(true, false));
  EXPECT_TRUE(editor.editing());
  EXPECT_EQ(editor.codeEdit()->maxLength(), 3);
  editor.codeEdit()->setText("ZZ9");
  editor.nameEdit()->setText("Aachen");
  editor.PSHSAVE();
  EXPECT_FALSE(editor.editing());
  // AB1 and DXL were listed and ZZ9 makes three. The new row stands first and gets 3, as the
  // stored rows hold the positions 1, 1 and 2.
  ASSERT_EQ(editor.list()->topLevelItemCount(), 3);
  EXPECT_EQ(editor.list()->topLevelItem(0)->text(0), "ZZ9");
  EXPECT_EQ(editor.list()->topLevelItem(0)->text(2), "3");

  context.settings.StartGH = "3";
  editor.list()->setCurrentItem(editor.list()->topLevelItem(1));  // Alpha
  editor.PSHDEL();
  EXPECT_EQ(editor.list()->topLevelItemCount(), 2);
  // Alpha was stored with position 2, yet deleting it also moves the start supplier, from 3 to 1.
  EXPECT_EQ(context.settings.StartGH, "1");

  editor.PSHNEU();
  editor.PSHCANCEL();  // cancels the edit only
  EXPECT_TRUE(owner.rows.empty());
  editor.PSHCANCEL();
  ASSERT_EQ(owner.rows.size(), 2u);
  EXPECT_EQ(owner.rows[0].name, "Aachen");
  EXPECT_EQ(owner.rows[1].code, "DXL");
}

// Esc wherever the focus is: an edit (a new entry, a typed change) ends first, then the editor with its
// rows to the owner. A row the list only shows is no edit.
TEST_F(NormEinWndTest, EscEndsTheSupplierEditorFromAnyControl) {
  struct Case {
    const char* focus;
    bool newEntry;
    bool rowShown;
    const char* typed;
  };
  for (const Case c : {Case{"LIST", false, false, ""}, Case{"LIST", false, true, ""}, Case{"GH", false, true, ""},
                       Case{"GH", false, true, "x"}, Case{"KZ", true, false, ""}}) {
    SCOPED_TRACE(std::string(c.focus) + (c.newEntry ? " new entry" : "") + (c.rowShown ? " row shown" : "") +
                 " typed '" + c.typed + "'");
    RowsOwner owner;
    viewer::SELEKT_WND editor(&owner, context);
    ASSERT_TRUE(editor.SETUP(c.newEntry, false));
    editor.show();
    editor.activateWindow();
    // A widget has the keyboard focus only in an active window, so without this wait the focus
    // check below could fail.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
    if (c.rowShown) editor.list()->setCurrentItem(editor.list()->topLevelItem(0));
    auto* focus = editor.findChild<QWidget*>(c.focus);
    focus->setFocus();
    ASSERT_TRUE(focus->hasFocus());
    QTest::keyClicks(focus, c.typed);
    QTest::keyClick(focus, Qt::Key_Escape);
    if (c.newEntry || *c.typed) {
      EXPECT_TRUE(editor.isVisible()) << "the first Esc ends the edit";
      EXPECT_FALSE(editor.editing());
      // Ending the edit may move the focus or take it away, so the second Esc goes to whatever
      // holds it now, or to the editor itself.
      QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &editor, Qt::Key_Escape);
    }
    EXPECT_FALSE(editor.isVisible());
    // No case saves its edit, so the owner gets the two listed suppliers, AB1 and DXL.
    EXPECT_EQ(owner.rows.size(), 2u);
  }
}

}  // namespace

// The demo folder emptied by the dialog's delete button, then the demo files read one after the other: the
// second is chosen in the file choice the first run's end opens, and is read in the mode the dialog shows.
TEST_F(NormEinWndTest, TheDemoFilesReadIntoAnEmptiedDemoFolder) {
  fs::remove_all(data);
  context.folders.program = QOR_VIEWER_DIR;
  ASSERT_TRUE(viewer::installDemoData(t.prompter, context, data));
  // Appending an empty path adds the closing separator to the folder name.
  context.folders.data = data / "";
  const fs::path demo = fs::path(QOR_SOURCE_DIR) / "resources/demo";
  viewer::NORMEIN_WND window(nullptr, context);
  ASSERT_TRUE(window.SETUP());
  for (int i = 0; i < 3; ++i) t.prompter.answer(true);
  ASSERT_TRUE(common::catalog::DBF_DELETE(t.prompter, context, "Test", {}));
  t.prompter.answerFiles(common::ChosenFiles{{demo / "ZVEHNORM.001"}, false});
  // The dialog was set up while the demo data was still there. STATUS looks at the folder again,
  // finds it emptied and takes the queued file, with mode 105 chosen.
  window.STATUS();
  EXPECT_TRUE(control<QRadioButton>(window, 105)->isChecked());

  // Clearing the old messages makes back() below speak of this run. The second file is queued now
  // because the choice opens inside PSHOK, at the end of the first import.
  t.prompter.clear();
  t.prompter.answer(true);
  t.prompter.answerFiles(common::ChosenFiles{{demo / "ELDANORM.001"}, false});
  window.PSHOK();
  EXPECT_EQ(t.prompter.messages().back().caption, "FERTIG");
  EXPECT_EQ(control<QLabel>(window, 145)->text(), "0");
  EXPECT_TRUE(control<QRadioButton>(window, 105)->isChecked());
  ASSERT_EQ(control<QListWidget>(window, 100)->count(), 1);
  EXPECT_TRUE(control(window, 120)->isEnabled());

  t.prompter.clear();
  t.prompter.answer(true);
  window.PSHOK();
  for (const auto& message : t.prompter.messages()) {
    EXPECT_EQ(message.text.find("Die Version dieser"), std::string::npos) << message.text;
  }
  EXPECT_EQ(t.prompter.messages().back().caption, "FERTIG");
  // The articles of the catalogue's references; the file's others are logged as passed over.
  EXPECT_EQ(control<QLabel>(window, 145)->text(), "3");
  // Mode 105 is no longer chosen once both files are read.
  EXPECT_FALSE(control<QRadioButton>(window, 105)->isChecked());
}
