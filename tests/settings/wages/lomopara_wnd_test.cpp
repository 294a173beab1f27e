/*
 * The tests work the editor for LOHNMONT.DBF through its widgets and button methods, then read the
 * table back from disk to see what was really written. The table, and where needed the file that
 * unlocks maintainer mode, are put in place before SETUP. Pressing or double-clicking a list row
 * selects it for the moving, deleting or loading that follows. The generator is the one long step:
 * it lets events through while it runs, so it can be stopped, and it replaces the rows only when
 * it finishes.
 */
#include "settings/wages/lomopara_wnd.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <fstream>

#include "common/catalog/structures.h"
#include "common/demo/demo_wages.h"
#include "common/edition/edition_period.h"
#include "tests/common/catalog/catalog_fixture.h"
#include "dbf/index_files.h"
#include "tests/common/catalog/table_builder.h"
#include "tests/support/demo_catalogue.h"

namespace {

using namespace catalog_test;

class LomoparaWindow : public CatalogTest {
 protected:
  fs::path lohnmont() const { return data() / "LOHNMONT.DBF"; }
  // Starts from a new file, so the table has exactly count rows. EINSTAND1 holds each row's
  // original number and the other fields stay empty, which makes any later change of order
  // readable from that one column.
  void writeRows(int count) {
    fs::remove(lohnmont());
    std::vector<Row> rows;
    for (int i = 1; i <= count; ++i) rows.push_back({{{"EINSTAND1", std::to_string(i)}}});
    writeTable(lohnmont(), common::catalog::DBSTRUC_LOHNMONT(), rows);
  }
  // A catalogue of three positions of wage group 11 and the period's wage values.
  void writeCatalogueAndPeriod() {
    // Three positions of one wage group are to be gathered into a single generated row.
    std::vector<Row> positions;
    for (const char* number : {"01.01.0010", "01.01.0020", "01.01.0030"})
      positions.push_back({{{"LPOSNR", number}, {"LOHNGR", "11"}}});
    writeTable(data() / "QOR.DBF", common::catalog::DBSTRUC_QOR(), positions);
    {
      // The table is opened only to build the index and is released at the end of the block,
      // before the other tables are written. A failing ASSERT leaves just this helper, not the
      // test that called it.
      std::unique_ptr<dbf::Table> table = openTable(data() / "QOR.DBF");
      ASSERT_TRUE(dbf::createIndexFile(data() / "INPOS.CDX", "LPOSNR+ILN+LFDNR+KATALOG", *table, {}));
    }
    writeTable(data() / "LOHNSTD.DBF", common::catalog::DBSTRUC_LOHNSTD(), {{{{"ZEIT", "2526"}}}});
    // Must equal ZEIT in the LOHNSTD row above; the generator looks up the wage values by this
    // period.
    context.edition.DATEN_ZEITRAUM = "2526";
  }
  // The mere presence of the file in the program folder turns on maintainer mode, which shows the
  // generator button and the spinner. Call it before SETUP.
  void becomeMaintainer() { std::ofstream(context.folders.program / "zevor.dat") << "x"; }
  template <class T>
  T* find(settings::LOMOPARA_WND& window, const char* name) {
    T* child = window.findChild<T*>(name);
    EXPECT_NE(child, nullptr) << name;
    return child;
  }
};

TEST_F(LomoparaWindow, OpensOnlyOverAnExistingTable) {
  {
    // No table has been written yet, so SETUP must fail with exactly this one message.
    settings::LOMOPARA_WND window(nullptr, context);
    EXPECT_FALSE(window.SETUP());
    EXPECT_EQ(texts(), (std::vector<std::string>{"Die Datei LOHNMONT.DBF fehlt! Starten Sie erst den QOR-Viewer."}));
  }
  struct Case {
    int rows;
    bool listEnabled;
    bool scrollEnabled;
  };
  // Thirteen rows leave the scroll box CHK1 disabled and the fourteenth enables it; an empty table
  // disables the list as well.
  for (const Case& c : {Case{0, false, false}, Case{13, true, false}, Case{14, true, true}}) {
    writeRows(c.rows);
    settings::LOMOPARA_WND window(nullptr, context);
    ASSERT_TRUE(window.SETUP());
    auto* list = find<ui::ListView>(window, "LISTVIEW1");
    EXPECT_EQ(list->isEnabled(), c.listEnabled) << c.rows;
    EXPECT_EQ(find<QCheckBox>(window, "CHK1")->isEnabled(), c.scrollEnabled) << c.rows;
    EXPECT_EQ(find<QLabel>(window, "TXT102")->text(), QString::number(c.rows));
    // An empty table still shows one placeholder line in the list, although the counter says 0.
    if (c.rows == 0) EXPECT_EQ(list->value(0, "PERK1").toString(), "kein Eintrag");
    EXPECT_TRUE(find<QPushButton>(window, "PSHGEN")->isHidden()) << "no zevor.dat";
  }
}

TEST_F(LomoparaWindow, NewRowIsSavedWithDottedRangeAndLoadsBackUndotted) {
  writeRows(2);
  settings::LOMOPARA_WND window(nullptr, context);
  ASSERT_TRUE(window.SETUP());
  window.PSHNEU();
  // The values go to SLE1 to SLE9 in this order. The seventh and eighth are the range, given
  // backwards from 020000 to 010000 so that the first save is refused.
  const char* values[9] = {"45,70", "60,00", "46,00", "61,00", "10,00", "12,00", "020000", "010000", "11"};
  const char* names[9] = {"SLE1", "SLE2", "SLE3", "SLE4", "SLE5", "SLE6", "SLE7", "SLE8", "SLE9"};
  for (int i = 0; i < 9; ++i) find<QLineEdit>(window, names[i])->setText(values[i]);
  auto* save = find<QPushButton>(window, "PSHSAVE");
  EXPECT_TRUE(save->isEnabled());
  window.PSHSAVE();
  EXPECT_EQ(texts().back(), "Nummernkreis ist falsch herum ! ");
  // The refused save must not have appended a row.
  EXPECT_EQ(column(lohnmont(), "EINSTAND1").size(), 2u);
  EXPECT_EQ(find<QLabel>(window, "TXT100")->text(), "neuen Satz editieren") << "the new row stays new";

  // Six digits are stored as three dotted pairs, 010203 as 01.02.03, and the dots are taken out
  // again when the row is loaded.
  find<QLineEdit>(window, "SLE7")->setText("010203");
  find<QLineEdit>(window, "SLE8")->setText("010299");
  window.PSHSAVE();
  EXPECT_EQ(texts().back(), "Eine neuer Lohn-Materialzuschlag wurde gespeichert");
  EXPECT_EQ(column(lohnmont(), "ABLPOS"), (std::vector<std::string>{"", "", "01.02.03"}));
  EXPECT_EQ(column(lohnmont(), "BISLPOS")[2], "01.02.99");
  EXPECT_EQ(find<QLabel>(window, "TXT101")->text(), "3") << "the new row is selected";

  // List rows count from 0, so this loads the third record, the one just saved.
  window.LISTVIEWMOUSEBUTTONDOUBLECLICK(2);
  EXPECT_EQ(find<QLineEdit>(window, "SLE7")->text(), "010203");
  EXPECT_EQ(find<QLineEdit>(window, "SLE8")->text(), "010299");
  // A number this large in SLE1 must switch Save off while it is being entered, without waiting
  // for a click.
  find<QLineEdit>(window, "SLE1")->setText("100000");
  EXPECT_FALSE(save->isEnabled());
}

TEST_F(LomoparaWindow, TheFirstRowOfAnEmptyTableIsTypedAndSavedWithoutMaintainerMode) {
  writeRows(0);
  settings::LOMOPARA_WND window(nullptr, context);
  ASSERT_TRUE(window.SETUP());
  window.show();
  auto* neu = find<QPushButton>(window, "PSHNEU");
  auto* save = find<QPushButton>(window, "PSHSAVE");
  QTest::mouseClick(neu, Qt::LeftButton);
  const char* values[9] = {"45,70", "60,00", "46,00", "61,00", "10,00", "12,00", "010000", "019999", "11"};
  for (int i = 0; i < 9; ++i) {
    auto* field = find<QLineEdit>(window, ("SLE" + std::to_string(i + 1)).c_str());
    field->setFocus();
    // Real key strokes matter here: a read-only field ignores them but would accept setText, so
    // only typing proves that SLE9 is open for the first row.
    QTest::keyClicks(field, QString::fromLatin1(values[i]));
    EXPECT_EQ(field->text(), values[i]) << "SLE" << i + 1 << " takes what is typed";
  }
  ASSERT_TRUE(save->isEnabled());
  QTest::mouseClick(save, Qt::LeftButton);
  EXPECT_EQ(texts().back(), "Eine neuer Lohn-Materialzuschlag wurde gespeichert");
  EXPECT_EQ(rowsOf(lohnmont()),
            (std::vector<std::string>{"45,70|60,00|46,00|61,00|10,00|12,00|01.00.00|01.99.99|11"}));
  EXPECT_TRUE(neu->isEnabled());

  // With a row in the table the wage group comes from a loaded row, as before.
  QTest::mouseClick(neu, Qt::LeftButton);
  EXPECT_TRUE(find<QLineEdit>(window, "SLE9")->isReadOnly());
}

TEST_F(LomoparaWindow, SpinnerUpMovesTheSelectedRowTowardsRowOneAndStopsAtTheEnds) {
  becomeMaintainer();
  writeRows(3);
  settings::LOMOPARA_WND window(nullptr, context);
  ASSERT_TRUE(window.SETUP());
  auto* spinner = find<QSpinBox>(window, "VS1");
  // The spinner shows only in maintainer mode; stepUp() on a hidden one would still work and prove
  // less.
  ASSERT_FALSE(spinner->isHidden());
  EXPECT_TRUE(window.grab().save(QString::fromStdString((dir.path() / "lomopara_maintainer.png").string())));

  // Selects the second row. Up turns 1,2,3 into 2,1,3, and a second step changes nothing because
  // the row is already at the top.
  window.LISTVIEWMOUSEBUTTONDOWN(1);
  spinner->stepUp();
  EXPECT_EQ(column(lohnmont(), "EINSTAND1"), (std::vector<std::string>{"2", "1", "3"}));
  EXPECT_EQ(find<QLabel>(window, "TXT500")->text(), "1");
  spinner->stepUp();
  EXPECT_EQ(column(lohnmont(), "EINSTAND1"), (std::vector<std::string>{"2", "1", "3"})) << "row 1 stays";

  // The row numbered 3 is last, so down does nothing. Two steps up give 2,3,1 and then 3,2,1,
  // which works only if the selection follows the moved row.
  window.LISTVIEWMOUSEBUTTONDOWN(2);
  spinner->stepDown();
  EXPECT_EQ(column(lohnmont(), "EINSTAND1"), (std::vector<std::string>{"2", "1", "3"})) << "the last row stays";
  spinner->stepUp();
  spinner->stepUp();
  EXPECT_EQ(column(lohnmont(), "EINSTAND1"), (std::vector<std::string>{"3", "2", "1"})) << "the moved row stays selected";
}

TEST_F(LomoparaWindow, DeleteAsksFirstAndReportsOnlyADeletion) {
  writeRows(2);
  settings::LOMOPARA_WND window(nullptr, context);
  ASSERT_TRUE(window.SETUP());
  window.LISTVIEWMOUSEBUTTONDOWN(0);
  // After No the question must be the only message and both rows must remain.
  prompter.answer(false);
  window.PSHDEL();
  EXPECT_EQ(texts(), (std::vector<std::string>{"Soll der aktuell markierte Satz wirklich gelöscht werden ?"}));
  EXPECT_EQ(rowsOf(lohnmont()).size(), 2u);

  prompter.answer(true);
  // The row selected before the refusal is still selected, so no new click is needed.
  window.PSHDEL();
  EXPECT_EQ(texts().back(), "Der Lohn/Materialzuschlag wurde gelöscht");
  EXPECT_EQ(find<QLabel>(window, "TXT102")->text(), "1");
  EXPECT_EQ(column(lohnmont(), "EINSTAND1"), (std::vector<std::string>{"2"}));
}

TEST_F(LomoparaWindow, LeavingAnAmountFormatsItAndCopyPasteCarriesAmountsAndWageGroup) {
  becomeMaintainer();
  writeRows(1);
  settings::LOMOPARA_WND window(nullptr, context);
  ASSERT_TRUE(window.SETUP());
  window.LISTVIEWMOUSEBUTTONDOUBLECLICK(0);
  auto* first = find<QLineEdit>(window, "SLE1");
  first->setText("45,7");
  // The focus event is sent straight to the field, so the formatting can be tested without showing
  // or activating the window.
  QFocusEvent leave(QEvent::FocusOut);
  QCoreApplication::sendEvent(first, &leave);
  EXPECT_EQ(first->text(), "45,70");

  // Together with SLE1 these are the copied fields: six amounts and the wage group. They are set
  // to a bare 7, which must come back unformatted because none of them is left by the focus.
  const char* names[] = {"SLE2", "SLE3", "SLE4", "SLE5", "SLE6", "SLE9"};
  for (const char* name : names) find<QLineEdit>(window, name)->setText("7");
  find<QLineEdit>(window, "SLE7")->setText("010101");
  window.PSHCOPY();
  // A new record begins with empty fields, so whatever stands there after PSHPASTE can only come
  // from the copy.
  window.LISTVIEWMOUSEBUTTONDOWN(0);
  window.PSHNEU();
  EXPECT_EQ(first->text(), "");
  window.PSHPASTE();
  EXPECT_EQ(first->text(), "45,70");
  for (const char* name : names) EXPECT_EQ(find<QLineEdit>(window, name)->text(), "7") << name;
  EXPECT_EQ(find<QLineEdit>(window, "SLE7")->text(), "") << "the range is not copied";
  // Pasting uses the copy up: the button is disabled afterwards.
  EXPECT_FALSE(find<QPushButton>(window, "PSHPASTE")->isEnabled());
}

TEST_F(LomoparaWindow, TheGeneratorFillsTheTableFromTheDemoFolder) {
  becomeMaintainer();
  // The demo data folder as the viewer makes it, its name in capitals; the start-up takes the period from it.
  context.folders.data = dir / "QOR/DATEN_2627/";
  testing_support::buildDemoCatalogue(context, context.folders.data);
  ASSERT_TRUE(common::demo::writeDemoWageTables(prompter, context, settings));
  testing_support::addMissingTable(prompter, context, context.folders.data, "LOHNMONT");
  context.edition.DATEN_ZEITRAUM = common::datenPeriod(context.folders.data.string());
  prompter.clear();
  settings::LOMOPARA_WND window(nullptr, context);
  ASSERT_TRUE(window.SETUP());
  window.PSHGEN();
  EXPECT_EQ(texts(), (std::vector<std::string>{"Eine neue Lohn-Material-Tabelle wurde generiert."}));
  // One row comes out for each of wage groups 11 and 12, with the first and last position of the
  // range before the group. For group 11 that is 01.01.00010 to 01.02.00010.
  EXPECT_EQ(rowsOf(lohnmont()), (std::vector<std::string>{"42,50|55,00|44,00|58,00|15|20|01.01.00010|01.02.00010|11",
                                                          "42,50|55,00|44,00|58,00|15|20|02.01.00010|02.01.00020|12"}));
}

TEST_F(LomoparaWindow, TheGeneratorSaysSoWhenItFindsNothing) {
  becomeMaintainer();
  writeRows(2);
  // Taken once and compared at the end, so it covers both failed runs.
  const std::vector<std::string> before = rowsOf(lohnmont());
  settings::LOMOPARA_WND window(nullptr, context);
  ASSERT_TRUE(window.SETUP());
  // No period in the data folder's name, then a catalogue without positions of wage groups 11 and 12.
  context.edition.DATEN_ZEITRAUM = "";
  window.PSHGEN();
  // The two blanks are where the empty period was put into the text.
  EXPECT_EQ(texts(), (std::vector<std::string>{"erhöhte Lohnwerte für Zeitraum  nicht gefunden"}));

  prompter.clear();
  // Written while the window is already open: the generator reads the period and the catalogue
  // when its button is pressed, not in SETUP.
  writeCatalogueAndPeriod();
  {
    // The block releases the catalogue before the generator opens it. Group 13 in all three
    // records leaves nothing for groups 11 and 12.
    std::unique_ptr<dbf::Table> catalogue = openTable(data() / "QOR.DBF");
    for (uint32_t recno = 1; recno <= 3; ++recno) {
      ASSERT_TRUE(catalogue->goTo(recno));
      ASSERT_TRUE(catalogue->putString("LOHNGR", "13"));
    }
  }
  window.PSHGEN();
  EXPECT_EQ(texts(), (std::vector<std::string>{"Im Katalog wurden keine Leistungspositionen der Lohngruppen 11 oder 12 "
                                               "gefunden.\r\nDie Datei LOHNMONT.DBF wurde nicht geändert."}));
  EXPECT_EQ(rowsOf(lohnmont()), before);
}

TEST_F(LomoparaWindow, GeneratorReportsOnlyAFinishedRunAndBeendenStopsARunningOne) {
  becomeMaintainer();
  writeCatalogueAndPeriod();
  writeRows(2);
  {
    // This window has its own block so that it is gone before the table is written again for the
    // stopped run.
    settings::LOMOPARA_WND window(nullptr, context);
    ASSERT_TRUE(window.SETUP());
    window.PSHGEN();
    EXPECT_EQ(texts(), (std::vector<std::string>{"Eine neue Lohn-Material-Tabelle wurde generiert."}));
    // The two old rows are replaced, not added to: the three positions of group 11 make one row.
    EXPECT_EQ(find<QLabel>(window, "TXT102")->text(), "1");
  }

  prompter.clear();
  writeRows(2);
  settings::LOMOPARA_WND window(nullptr, context);
  ASSERT_TRUE(window.SETUP());
  bool lockedDuringRun = false;
  // The timer fires when the running generator processes events. At that moment PSHNEU must be
  // locked and PSHCANCEL usable, and the click stops the run.
  QTimer::singleShot(0, &window, [&] {
    lockedDuringRun = !find<QPushButton>(window, "PSHNEU")->isEnabled() &&
                      find<QPushButton>(window, "PSHCANCEL")->isEnabled();
    window.PSHCANCEL();
  });
  // A dialog's result starts as 0, the same value as Rejected. With -1 the test can tell a window
  // that was left open from one that was closed.
  window.setResult(-1);
  window.PSHGEN();
  EXPECT_TRUE(lockedDuringRun);
  // The text after << is evaluated only on failure, so front() is not called on an empty list.
  EXPECT_TRUE(texts().empty()) << texts().front();
  EXPECT_EQ(column(lohnmont(), "EINSTAND1"), (std::vector<std::string>{"1", "2"})) << "a stopped run changes nothing";
  EXPECT_EQ(window.result(), -1) << "Beenden during the run leaves the window open";
  EXPECT_TRUE(find<QPushButton>(window, "PSHNEU")->isEnabled());
  // The same button closes the window once no run is in progress.
  window.PSHCANCEL();
  EXPECT_EQ(window.result(), QDialog::Rejected);
}

// Esc in a field reaches the window: outside new-record mode it ends the editor, in it it ends only the
// new record.
TEST_F(LomoparaWindow, EscInAFieldEndsTheEditorOrTheNewRecord) {
  writeRows(1);
  for (const bool newRecord : {false, true}) {
    SCOPED_TRACE(newRecord ? "new record" : "row edited");
    settings::LOMOPARA_WND window(nullptr, context);
    ASSERT_TRUE(window.SETUP());
    window.show();
    window.activateWindow();
    // A field reports the focus only in the active window, so the test waits for activation before
    // setting it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    if (newRecord)
      window.PSHNEU();
    else
      window.LISTVIEWMOUSEBUTTONDOUBLECLICK(0);
    auto* field = find<QLineEdit>(window, "SLE1");
    field->setFocus();
    ASSERT_TRUE(field->hasFocus());
    QTest::keyClick(field, Qt::Key_Escape);
    // The first Esc closes the window only when a row is being edited; in a new record it stays
    // open and a second Esc is needed.
    EXPECT_EQ(window.isVisible(), newRecord);
    if (!newRecord) continue;
    // Ending the new record may have moved or cleared the focus, so the key goes to whichever
    // widget has it now, or to the window itself.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &window, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
  }
}

}  // namespace
