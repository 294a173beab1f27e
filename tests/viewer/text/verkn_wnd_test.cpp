#include "viewer/text/verkn_wnd.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <fstream>

#include "common/calc/bill_of_material.h"
#include "common/calc/calculation_tables.h"
#include "common/strings/number_text.h"
#include "common/strings/text.h"
#include "common/tables/table_fields.h"
#include "common/tables/table_objects.h"
#include "platform/file_lookup.h"
#include "tests/support/demo_catalogue.h"
#include "tests/support/position_tables.h"
#include "tests/support/recording_launcher.h"
#include "tests/support/recording_waiter.h"
#include "tests/support/test_context.h"
#include "ui/child_registry.h"
#include "viewer/article/mat_wnd.h"

namespace {

namespace fs = std::filesystem;
using viewer::VERKN_WND;

// Shown while no line is being edited, and therefore compared in more than one test.
const std::string kBrowseHint =
    "Klick auf Zeile = Anzeige und Änderungsmodus für Menge und Bauzeit, Doppelklick = Artikel-Dialog";

// The position window as the editor sees it: its child registry, and UPDATE evaluating the bill anew and
// sending the editor UPDATE.
class OwnerWindow : public QWidget, public ui::ChildRegistry {
  Q_OBJECT

 public:
  // Keeps a reference only, so the context must outlive the owner.
  explicit OwnerWindow(common::Context& context) : m_context(context) {}
  int updates = 0;
  // A text with a decimal comma, such as "1,2", that is handed on to the evaluation unchanged.
  std::string factor = "1";  // the position window's construction-time factor

 public slots:
  // The order matters: the temporary table is renewed, then filled by the evaluation, and only
  // then is the editor told to read it.
  bool UPDATE() {
    ++updates;
    // A prompter of its own keeps messages of the evaluation out of t.prompter, whose message
    // counts the tests check.
    testing_support::RecordingPrompter quiet;
    EXPECT_TRUE(common::calc::renewPTemp(quiet, m_context));
    common::calc::STUECKLISTE(m_context).MAT_FIND(quiet, {.factor = factor});
    SENDCHILD(QStringLiteral("Verkn_wnd"), "UPDATE");
    return true;
  }

 private:
  common::Context& m_context;
};

class VerknWndTest : public ::testing::Test {
 protected:
  // The temp folder and the services are in place before the demo position is evaluated into the
  // context's tables.
  VerknWndTest() {
    context.folders.temp = t.dir.path() / "temp";
    fs::create_directories(context.folders.temp);
    context.setWaiter(waiter);
    context.setWindowSettings(windowSettings);
    context.setLauncher(launcher);
    testing_support::showDemoPosition(context, t.dir.path() / "data", "01.01.00010");
  }
  // The window goes first because it works on the tables that are closed next; left to the
  // members' own destruction, it would outlive them.
  ~VerknWndTest() override {
    window.reset();
    common::DATABASECLOSE(context.tables);
  }

  // The window is kept in the fixture because the helpers below search it, so none of them may be
  // called before open().
  VERKN_WND& open() {
    window = std::make_unique<VERKN_WND>(&owner, context);
    EXPECT_TRUE(window->SETUP());
    window->show();
    return *window;
  }
  template <class Control>
  Control* control(const char* name) {
    // A missing or differently typed control is reported by name.
    auto* found = window->findChild<Control*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  QString text(const char* name) {
    if (auto* edit = window->findChild<QLineEdit*>(QString::fromLatin1(name))) return edit->text();
    return control<QLabel>(name)->text();
  }
  bool enabled(const char* name) { return control<QWidget>(name)->isEnabled(); }
  bool checked(const char* name) { return control<QAbstractButton>(name)->isChecked(); }
  QTreeView* list() { return control<QTreeView>("DATALISTVIEW1"); }
  // Takes the middle of the cell in column 1; item views receive their mouse events on the
  // viewport, not on the view itself.
  void clickRow(int row) {
    const QRect rect = list()->visualRect(list()->model()->index(row, 1));
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, rect.center());
  }
  // The first record of the file with the number, or none.
  common::TableObject storedRecord(const char* file, const std::string& number) {
    // Opens the file anew instead of using the context's tables, so that it reads what was really
    // written and leaves the editor's record pointers alone.
    testing_support::RecordingPrompter quiet;
    common::TableObject table = common::OPEN_SERVER(quiet, context, context.folders.data / file);
    // Record numbers start at 1. A file that could not be opened ends the loop at once and gives
    // the same null result as an unknown number.
    for (std::uint32_t n = 1; table && n <= table->recordCount(); ++n) {
      table->goTo(n);
      if (common::alltrim(common::fieldText(*table, "NUMMER")) == number) return table;
    }
    return nullptr;
  }
  // A missing record gives -1, which no test expects, so the comparison fails instead of crashing.
  double stored(const char* file, const std::string& number, const char* field) {
    const common::TableObject record = storedRecord(file, number);
    return record ? common::fieldNumber(*record, field) : -1;
  }
  // STCKL turns true once a time has been typed and saved; changing the quantity alone leaves it
  // false.
  bool timesTakenAsStored(const std::string& number) {
    const common::TableObject record = storedRecord("BAUZEIT.DBF", number);
    return record && common::fieldLogical(*record, "STCKL");
  }

  testing_support::TestContext t;
  common::Context& context = t.context;
  testing_support::RecordingWaiter waiter;
  testing_support::RecordingLauncher launcher;
  common::MemoryWindowSettings windowSettings;
  // Declared before the window, which points to it.
  OwnerWindow owner{context};
  std::unique_ptr<VERKN_WND> window;
};

TEST_F(VerknWndTest, SetUpShowsTheFirstLineOfTheEvaluatedBill) {
  VERKN_WND& w = open();
  EXPECT_EQ(w.windowTitle(), "Stücklisten-Verknüpfungen zu Leistungsposition > 01.01.00010");
  EXPECT_TRUE(owner.GETCHILD("Verkn_wnd"));
  ASSERT_EQ(list()->model()->columnCount(), 21);
  // The hidden last column holds the record number of the row; the double-click test reads it from
  // there.
  EXPECT_TRUE(list()->isColumnHidden(20));
  EXPECT_EQ(list()->model()->headerData(19, Qt::Horizontal).toString(), "LINK");
  EXPECT_EQ(text("TXT104"), "3");
  EXPECT_EQ(text("SLE2"), "100001");
  EXPECT_EQ(text("SLE3"), "1,00");
  EXPECT_TRUE(checked("RDB2"));
  EXPECT_FALSE(checked("RDB1") || checked("RDB3"));
  EXPECT_EQ(text("TXT8").toStdString(), kBrowseHint);
  // Browsing shows the first line but locks its fields; a click on a line is needed to edit it.
  for (const char* name : {"SLE2", "SLE3", "SLE4", "SLE5", "SLE6", "RDB1", "RDB4", "PSHSAVE", "PSHDEL", "PSHMAT"}) {
    EXPECT_FALSE(enabled(name)) << name;
  }
  EXPECT_TRUE(enabled("PSHNEU") && enabled("PSHCSV") && enabled("PSHCANCEL"));
  EXPECT_FALSE(w.LMENGE() || w.LAE() || w.LNEU());

  // The third line (copper) is kind 3 and has no reference kind: no button of the second group.
  clickRow(2);
  EXPECT_TRUE(checked("RDB3"));
  EXPECT_FALSE(checked("RDB4") || checked("RDB5") || checked("RDB6"));
  EXPECT_TRUE(t.prompter.messages().empty());
}

TEST_F(VerknWndTest, AStoredSizeCountsOnlyWhereItIsLargerAndIsStoredAgainOnClosing) {
  // A temporary window without stored settings gives the size to compare with, which may differ
  // with the font at hand.
  const QSize created = VERKN_WND(&owner, context).size();
  // 50 pixels less in each direction is ignored; 30 and 20 more, as stored below, is taken over.
  windowSettings.saveGeometry("VERKN_WND", {0, 40, created.width() - 50, created.height() - 50});
  EXPECT_EQ(VERKN_WND(&owner, context).size(), created);
  windowSettings.saveGeometry("VERKN_WND", {10, 40, created.width() + 30, created.height() + 20});
  VERKN_WND& w = open();
  EXPECT_EQ(w.size(), created + QSize(30, 20));
  w.PSHCANCEL();
  EXPECT_EQ(windowSettings.loadGeometry("VERKN_WND").width, created.width() + 30);
}

TEST_F(VerknWndTest, AnEmptyBillShowsNothingAndSaysNothing) {
  // Emptied after the fixture's evaluation and before opening, so the editor has no first line to
  // show.
  testing_support::openBill(context, {});
  open();
  EXPECT_EQ(text("TXT104"), "0");
  EXPECT_EQ(text("TXT8"), "");
  EXPECT_EQ(text("SLE2"), "");
  EXPECT_FALSE(enabled("PSHSORT") || enabled("CHK1") || enabled("CHK2") || enabled("SLE3"));
  EXPECT_TRUE(t.prompter.messages().empty());
}

TEST_F(VerknWndTest, AClickedLineSavesOnlyWhatTheUserTypedAndTheOwnerEvaluatesAgain) {
  // The shown times carry the position's factor: 2,5 industrial minutes × 1,2.
  owner.factor = "1,2";
  // Evaluates the bill with the new factor before the editor opens; this is the first of the two
  // updates counted further down.
  owner.UPDATE();
  VERKN_WND& w = open();
  clickRow(0);
  EXPECT_TRUE(enabled("SLE3") && enabled("SLE4") && enabled("PSHDEL"));
  EXPECT_FALSE(enabled("SLE5") || enabled("SLE2"));
  EXPECT_EQ(text("TXT8"), "Änderungs- oder Löschmodus");
  EXPECT_EQ(text("SLE5"), "3,00");
  EXPECT_FALSE(w.LMENGE() || w.LAE() || enabled("PSHSAVE"));

  // Enter moves on to the next control.
  QApplication::setActiveWindow(&w);
  QLineEdit* quantity = control<QLineEdit>("SLE3");
  quantity->setFocus();
  QTest::keyClick(quantity, Qt::Key_Return);
  EXPECT_NE(QApplication::focusWidget(), quantity);
  EXPECT_TRUE(w.isVisible());

  // Types as a user does: selecting everything lets the keys replace the old text, and each key
  // press is seen by the editor as an edit.
  const auto type = [&](const char* name, const char* typed) {
    QLineEdit* edit = control<QLineEdit>(name);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QString::fromUtf8(typed));
  };
  const std::string quantitySentence = "Die Änderung der Menge ist nur für die aktuelle Materialposition maßgebend.\r\n";
  const std::string timesSentence =
      "Die Arbeitswerte wirken sich global auf den Preis aller Leistungspositionen aus,\r\n"
      "in denen die geänderte Materialposition enthalten ist.\r\n";
  const std::string ending = "\r\n\r\nMöchten Sie die Speicherung ausführen ?";

  // A quantity alone leaves the shared construction times as they are.
  type("SLE3", "5");
  EXPECT_TRUE(w.LMENGE() && !w.LAE() && enabled("PSHSAVE"));
  // Answers the question in advance, as the click on PSHSAVE returns only after asking it.
  t.prompter.answer(true);
  control<QPushButton>("PSHSAVE")->click();
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(t.prompter.messages()[0].text, quantitySentence + ending);
  EXPECT_EQ(stored("MATERIAL.DBF", "100001", "MENGE"), 5);
  // The factor shows in the field only: SLE5 read 3,00, yet the file keeps 2.5, and 1.5 in
  // minutes, as 2.5 × 0.6 = 1.5.
  EXPECT_EQ(stored("BAUZEIT.DBF", "100001", "AE100"), 2.5);
  EXPECT_EQ(stored("BAUZEIT.DBF", "100001", "AE60"), 1.5);
  EXPECT_FALSE(timesTakenAsStored("100001"));
  // One update from the test itself and one from the save.
  EXPECT_EQ(owner.updates, 2);
  EXPECT_EQ(text("SLE3"), "5,00");
  EXPECT_FALSE(enabled("SLE3") || enabled("PSHSAVE") || enabled("PSHDEL"));
  EXPECT_FALSE(w.LMENGE() || w.LAE());

  // A typed time is stored as typed, to its three places; leaving the field fills the other one, which is
  // stored as derived from the typed value, not from the two places it shows.
  clickRow(0);
  type("SLE4", "1,667");
  // Taking the focus away triggers the conversion: 1.667 / 0.6 = 2.77833, shown as 2,78 and stored
  // as 2.778. Stored from the display it would be 2.78.
  quantity->setFocus();
  EXPECT_EQ(text("SLE5"), "2,78");
  EXPECT_TRUE(w.LAE() && !w.LMENGE());
  // Drops the earlier question, so that the count of one below refers to this save alone.
  t.prompter.clear();
  t.prompter.answer(true);
  control<QPushButton>("PSHSAVE")->click();
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(t.prompter.messages()[0].text, timesSentence + ending);
  EXPECT_EQ(stored("BAUZEIT.DBF", "100001", "AE60"), 1.667);
  EXPECT_EQ(stored("BAUZEIT.DBF", "100001", "AE100"), 2.778);
  EXPECT_TRUE(timesTakenAsStored("100001"));
  EXPECT_EQ(stored("MATERIAL.DBF", "100001", "MENGE"), 5);

  // No: nothing written, the fields shown anew.
  clickRow(0);
  type("SLE3", "8");
  t.prompter.answer(false);
  control<QPushButton>("PSHSAVE")->click();
  EXPECT_EQ(stored("MATERIAL.DBF", "100001", "MENGE"), 5);
  EXPECT_EQ(text("SLE3"), "5,00");
}

TEST_F(VerknWndTest, NewLinkModeTakesOverAnArticleAndEscLeavesOnlyTheMode) {
  VERKN_WND& w = open();
  // Starting a new link asks first; without a yes the mode would not be entered.
  t.prompter.answer(true);
  control<QPushButton>("PSHNEU")->click();
  EXPECT_TRUE(w.LNEU());
  EXPECT_TRUE(checked("RDB2") && checked("RDB6"));
  EXPECT_FALSE(checked("RDB1") || checked("RDB3") || checked("RDB4") || checked("RDB5"));
  EXPECT_FALSE(list()->isEnabled() || enabled("PSHNEU") || enabled("PSHSAVE"));
  EXPECT_TRUE(enabled("PSHMAT"));
  EXPECT_EQ(text("TXT8"), "Neue Materialverknüpfung anlegen, Material auswählen.");

  w.MERGE({"", "HSN-1", "123456", "Abzweigdose", "AP 7"});
  // The article number 123456 gets an 8 in front and a check digit behind. Weighted 3 and 1 in
  // turn as in EAN-8, the digits 8123456 add up to 69, and 1 is missing to 70.
  EXPECT_EQ(text("SLE2"), "81234561");
  EXPECT_EQ(text("SLE6"), "123456");
  EXPECT_TRUE(checked("RDB6") && !checked("RDB4"));
  EXPECT_EQ(text("SLE3"), "1");
  EXPECT_EQ(text("TXT102"), "Abzweigdose");
  EXPECT_TRUE(enabled("SLE3") && enabled("PSHSAVE"));
  EXPECT_FALSE(enabled("SLE4") || enabled("SLE5") || enabled("SLE6"));

  // In the new-link mode Escape ends only the mode: the fields taken over stay filled, but nothing
  // has been saved.
  QTest::keyClick(&w, Qt::Key_Escape);
  EXPECT_TRUE(w.isVisible());
  EXPECT_FALSE(w.LNEU());
  EXPECT_EQ(text("SLE2"), "81234561");
  EXPECT_TRUE(list()->isEnabled() && enabled("PSHNEU"));
  EXPECT_FALSE(enabled("PSHMAT"));

  t.prompter.answer(true);
  control<QPushButton>("PSHNEU")->click();
  w.MERGE({"4012345000016", "", "12345678901", "Schalter", ""});
  // The same rule with an 11-digit number gives 13 digits: 812345678901 adds up to 106 with the
  // EAN-13 weights, so the check digit is 4. The article's own EAN, passed first, is not used for
  // the link.
  EXPECT_EQ(text("SLE2"), "8123456789014");
  t.prompter.clear();
  control<QPushButton>("PSHSAVE")->click();
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(t.prompter.messages()[0].text, "neuen Satz anhängen");
  EXPECT_EQ(stored("MATERIAL.DBF", "8123456789014", "MENGE"), 1);
  // The demo bill had three lines; the owner's new evaluation brings in the fourth.
  EXPECT_EQ(text("TXT104"), "4");
  EXPECT_TRUE(list()->isEnabled());
  EXPECT_FALSE(enabled("PSHNEU"));
}

TEST_F(VerknWndTest, DuplicatesArePackedIntoACopyThatTheCsvListsAndClosingErases) {
  // Number A occurs twice with the quantities 1 and 3, so packing leaves two rows, with 1 + 3 = 4
  // for A. The quote in its text tests the escaping in the CSV.
  testing_support::openBill(context, {{1, "A", "Rohr 3/4\" grau", ""}, {2, "B", "Dose", ""}, {3, "A", "Rohr", ""}});
  VERKN_WND& w = open();
  EXPECT_TRUE(enabled("PSHSORT") && enabled("CHK1") && enabled("CHK2"));
  control<QCheckBox>("CHK2")->click();
  control<QCheckBox>("CHK1")->click();
  // CHK1 and CHK2 exclude each other, but unlike radio buttons both may be off, as the next click
  // shows.
  EXPECT_TRUE(checked("CHK1") && !checked("CHK2"));
  control<QCheckBox>("CHK1")->click();
  EXPECT_FALSE(checked("CHK1") || checked("CHK2"));

  control<QPushButton>("PSHSORT")->click();
  EXPECT_EQ(text("TXT104"), "2");
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(t.prompter.messages()[0].caption, "kumulierte Artikel");
  EXPECT_TRUE(enabled("PSHSORT") && enabled("CHK1"));

  control<QPushButton>("PSHCSV")->click();
  const fs::path file = context.folders.temp / "Leistungsposition_01.01.00010.CSV";
  // The launcher only records the path, so no program is started for the file.
  ASSERT_EQ(launcher.locals, (std::vector<fs::path>{file}));
  // Binary mode keeps the carriage returns, which the check of the last line relies on.
  std::ifstream in(file, std::ios::binary);
  std::string line;
  std::vector<std::string> lines;
  while (std::getline(in, line)) lines.push_back(line);
  // A heading, the two packed rows and a closing line that holds nothing but its carriage return.
  ASSERT_EQ(lines.size(), 4u);
  // A quote inside a field is doubled, as usual in CSV, so 3/4" becomes 3/4"" between the outer
  // quotes.
  EXPECT_TRUE(lines[1].starts_with("\"\";\"\";\"\";\"\";\"A\";\"\";\"Rohr 3/4\"\" grau\";")) << lines[1];
  EXPECT_NE(lines[1].find("\"4,00\""), std::string::npos) << lines[1];
  EXPECT_EQ(lines[3], "\r");

  QTest::keyClick(&w, Qt::Key_Escape);
  EXPECT_FALSE(w.isVisible());
  EXPECT_FALSE(owner.GETCHILD("Verkn_wnd"));
  // The packed rows lived in a temporary copy; closing deletes it and must leave a usable table in
  // P_Server.
  EXPECT_FALSE(fs::exists(context.folders.temp / "TEMP.DBF"));
  EXPECT_TRUE(common::SERVER_OK(context.tables.P_Server));
}

TEST_F(VerknWndTest, ADoubleClickOpensTheArticleOfTheRowWhoseHandOverFillsTheFields) {
  open();
  // Read before the double click, to compare it with the record the article dialog opens.
  const std::uint32_t recno =
      static_cast<std::uint32_t>(common::val(list()->model()->index(0, 20).data().toString().toStdString()));
  std::uint32_t shown = 0;
  // The double click blocks while the modal article dialog is open, so its answer is queued first.
  // The dialog's record number is noted before PSHSEND hands the article over.
  QTimer::singleShot(0, [&] {
    auto* article = qobject_cast<viewer::MAT_WND*>(QApplication::activeModalWidget());
    ASSERT_NE(article, nullptr);
    shown = article->NSATZ();
    article->PSHSEND();
  });
  const QRect rect = list()->visualRect(list()->model()->index(0, 1));
  QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, rect.center());
  EXPECT_EQ(shown, recno);
  EXPECT_GT(recno, 0u);
  EXPECT_EQ(text("SLE3"), "1");
  EXPECT_FALSE(text("TXT102").isEmpty());
  // The hand-over fills the fields but does not start editing: deleting stays locked and the
  // browsing hint remains.
  EXPECT_FALSE(enabled("PSHDEL"));
  EXPECT_EQ(text("TXT8").toStdString(), kBrowseHint);
}

}  // namespace

#include "verkn_wnd_test.moc"
