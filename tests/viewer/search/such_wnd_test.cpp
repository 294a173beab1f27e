/*
 * Runs the search window for services and material on the demo catalogue, in normal, quick-entry
 * (SCHNELL) and DDS mode. A fake owner records what the window calls by name, and the tests
 * compare those calls in order, since each mode hands a chosen hit over differently. A run is
 * bracketed by BUTTONENABLE 0 and BUTTONENABLE 1, and the fake uses the first of these to act
 * while the run is under way. Hits are read back through the list's model, in the order shown.
 */
#include "viewer/search/such_wnd.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QTest>
#include <filesystem>
#include <functional>

#include "common/search/result_table.h"
#include "common/tables/table_objects.h"
#include "common/tables/table_orders.h"
#include "tests/support/demo_catalogue.h"
#include "tests/support/recording_waiter.h"
#include "tests/support/test_context.h"
#include "ui/child_registry.h"

namespace {

namespace fs = std::filesystem;

// An owner of any mode: it writes down every call the search window makes.
class FakeOwner : public QDialog, public ui::ChildRegistry {
  Q_OBJECT

 public:
  QStringList calls;
  bool endOnFirstDisable = false;
  std::function<void()> whileRunning;  // called as a run starts

  // The flag is recorded as 0 or 1. The hook and the ending both happen inside this call, so the
  // search window is still in the middle of PUSHSUCH when they take effect.
  Q_INVOKABLE void BUTTONENABLE(bool enable) {
    calls << QStringLiteral("BUTTONENABLE %1").arg(enable);
    if (!enable && whileRunning) whileRunning();
    // Ends the owner and then passes the cancel on to its registered children, so the search
    // window is told to close during its own run.
    if (!enable && endOnFirstDisable) {
      done(0);
      SENDTOCHILDREN("PSHCANCEL");
    }
  }
  Q_INVOKABLE void PUSHSUCHENABLE() { calls << "PUSHSUCHENABLE"; }
  Q_INVOKABLE void SETBUTTON() { calls << "SETBUTTON"; }
  Q_INVOKABLE void PRUEFPOS() { calls << "PRUEFPOS"; }
  Q_INVOKABLE void UPDATE(const QString& term, bool caseSensitive) {
    calls << QStringLiteral("UPDATE %1 %2").arg(term).arg(caseSensitive);
  }
  // The overload without arguments is the one the DDS mode calls; normal mode passes the term and
  // the case flag.
  Q_INVOKABLE void UPDATE() { calls << "UPDATE"; }
  Q_INVOKABLE void UPDATEPOSNR(const QString& number) { calls << "UPDATEPOSNR " + number; }
  Q_INVOKABLE void UPDATEPOSTEXT(const QString& text) { calls << "UPDATEPOSTEXT " + text; }
  Q_INVOKABLE void DDSEDIT_UPDATE() { calls << "DDSEDIT_UPDATE"; }
};

class SuchWndTest : public ::testing::Test {
 protected:
  // The window gets a catalogue, an open H_Server with its INPOS index and an existing temp
  // folder, where its result tables are written.
  SuchWndTest() {
    testing_support::buildDemoCatalogue(context, t.dir.path() / "data");
    context.folders.temp = t.dir.path() / "temp";
    fs::create_directories(context.folders.temp);
    context.setWaiter(waiter);
    context.switches.preText = true;
    context.tables.H_Server = common::OPEN_SERVER(t.prompter, context, context.folders.data / "QOR.DBF");
    EXPECT_TRUE(common::openIndex(t.prompter, *context.tables.H_Server, "INPOS", true));
  }
  ~SuchWndTest() override {
    // The window goes first, while the tables it works on are still open.
    window.reset();
    common::DATABASECLOSE(context.tables);
  }

  // Returns null when SETUP refuses. Assigning the new window deletes a former one before the new
  // SETUP runs, so a test may call open() several times.
  viewer::SUCH_WND* open(const QString& mode = {}, const QString& proposal = {}) {
    window = std::make_unique<viewer::SUCH_WND>(&owner, context);
    if (!window->SETUP(mode, proposal)) window.reset();
    return window.get();
  }
  template <class Control = QWidget>
  Control* control(const char* name) const {
    return window->findChild<Control*>(name);
  }
  QLineEdit* edit(const char* name) const { return control<QLineEdit>(name); }
  QTreeView* list() const { return control<QTreeView>("109"); }
  QString cell(int row, int column) const { return list()->model()->index(row, column).data().toString(); }
  QStringList column(int c) const {
    QStringList all;
    for (int row = 0; row < list()->model()->rowCount(); ++row) all << cell(row, c);
    return all;
  }
  // Calls PUSHSUCH directly, so a term too short to enable the button can still be searched for.
  // The hits are complete when it returns.
  void search(const QString& term1, const QString& term2 = {}) {
    edit("100")->setText(term1);
    edit("101")->setText(term2);
    window->PUSHSUCH();
  }
  // The single click selects the row first, as a real mouse would, and the double click then acts
  // on it. The row needs a place on screen, so tests show the window beforehand.
  void doubleClick(int row) {
    const QRect rect = list()->visualRect(list()->model()->index(row, 0));
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, rect.center());
  }

  testing_support::TestContext t;
  common::Context& context = t.context;
  testing_support::RecordingWaiter waiter;
  FakeOwner owner;
  std::unique_ptr<viewer::SUCH_WND> window;
};

TEST_F(SuchWndTest, TwoCharactersInEitherTermEnableTheSearch) {
  ASSERT_NE(open(), nullptr);
  EXPECT_EQ(window->windowTitle(), "Durchsuche Leistungen");
  EXPECT_TRUE(owner.GETCHILD("SUCH_WND"));
  auto* button = control<QPushButton>("PUSHSUCH");
  // Each field is judged alone: a and b in separate fields do not count as two characters, while
  // two blanks in one field do.
  const struct {
    const char* term1;
    const char* term2;
    bool enabled;
  } steps[] = {{"", "ab", true}, {"a", "b", false}, {"  ", "", true}, {"", "", false}};
  for (const auto& step : steps) {
    edit("100")->setText(step.term1);
    edit("101")->setText(step.term2);
    EXPECT_EQ(button->isEnabled(), step.enabled) << step.term1 << "|" << step.term2;
  }
  EXPECT_EQ(edit("100")->maxLength(), 20);
  EXPECT_TRUE(control<QRadioButton>("102")->isChecked());
  EXPECT_TRUE(control<QRadioButton>("103")->isEnabled());
  EXPECT_GT(control<QComboBox>("119")->count(), 1);
  EXPECT_FALSE(control<QComboBox>("119")->isEnabled());
  // The selection list 119 belongs to the material search only, so it becomes usable with this
  // choice.
  control<QRadioButton>("103")->click();
  EXPECT_EQ(window->windowTitle(), "Durchsuche Material");
  EXPECT_TRUE(control<QComboBox>("119")->isEnabled());

  // Both modes allow services only. In normal mode the material choice also depends on the
  // billOfMaterial switch, turned off below.
  for (const char* mode : {"SCHNELL", "DDS"}) {
    ASSERT_NE(open(mode, "Abzweigdose"), nullptr);
    EXPECT_FALSE(control<QRadioButton>("103")->isEnabled()) << mode;
  }
  context.switches.billOfMaterial = false;
  ASSERT_NE(open(), nullptr);
  EXPECT_FALSE(control<QRadioButton>("103")->isEnabled());
}

TEST_F(SuchWndTest, AProposalIsReducedToSingleBlanks) {
  ASSERT_NE(open("DDS", "  A  B   C "), nullptr);
  EXPECT_EQ(edit("100")->text(), "A B C");
  EXPECT_EQ(control<QLabel>("118")->text(), "A B C");
  EXPECT_EQ(window->windowTitle(), "Durchsuche Leistungen nach >A B C");
  // Splitting needs more than one word: it is offered for the three words here and not for the
  // single word further down.
  EXPECT_TRUE(control<QPushButton>("PSHZERLEGEN")->isEnabled());
  // The second argument names the target field: 2 stands for the second term, field 101.
  window->FILLSLEAUSWAHL("Kabel", "2");
  EXPECT_EQ(edit("101")->text(), "Kabel");
  ASSERT_NE(open("DDS", "Abzweigdose"), nullptr);
  EXPECT_FALSE(control<QPushButton>("PSHZERLEGEN")->isEnabled());
}

TEST_F(SuchWndTest, HitsAreListedByNumberAndAHeaderClickTurnsTheOrder) {
  ASSERT_NE(open(), nullptr);
  // Parks the global table on a record that the search must leave alone.
  context.tables.H_Server->goTo(5);
  search("verlegen");
  EXPECT_EQ(column(0), (QStringList{"01.01.0001", "01.01.0002", "01.02.0001"}));
  EXPECT_EQ(control<QLabel>("115")->text(), "3");
  EXPECT_EQ(owner.calls, (QStringList{"BUTTONENABLE 0", "BUTTONENABLE 1"}));
  EXPECT_EQ(context.tables.H_Server->recno(), 5u) << "the run reads through its own table objects";

  // The hits already stand in ascending order by number, so the first click turns them round and
  // the second turns them back. The last character of the caption shows the direction.
  list()->header()->sectionClicked(0);
  EXPECT_EQ(list()->model()->headerData(0, Qt::Horizontal).toString(), "Leistungv");
  EXPECT_EQ(column(0), (QStringList{"01.02.0001", "01.01.0002", "01.01.0001"}));
  list()->header()->sectionClicked(0);
  EXPECT_EQ(list()->model()->headerData(0, Qt::Horizontal).toString(), "Leistung^");
  EXPECT_EQ(column(0).front(), "01.01.0001");

  // With one hit a header click does nothing.
  search("Nagelschellen");
  ASSERT_EQ(list()->model()->rowCount(), 1);
  // The caption stays without a direction mark, which shows that no sort took place.
  list()->header()->sectionClicked(1);
  EXPECT_EQ(list()->model()->headerData(1, Qt::Horizontal).toString(), "Info/Kurzbez.");
}

TEST_F(SuchWndTest, TheKindChoiceIsOffWhileARunFillsTheResult) {
  ASSERT_NE(open(), nullptr);
  window->show();
  const QString caption = window->windowTitle();
  auto* material = control<QRadioButton>("103");
  ASSERT_TRUE(material->isEnabled());
  bool offDuringRun = false;
  // Runs within BUTTONENABLE 0. The click on the switched-off material button must not change the
  // kind of search while the result is being filled.
  owner.whileRunning = [&] {
    offDuringRun = !material->isEnabled() && !control<QRadioButton>("102")->isEnabled();
    QTest::mouseClick(material, Qt::LeftButton);
  };
  search("verlegen");
  EXPECT_TRUE(offDuringRun);
  EXPECT_EQ(control<QLabel>("115")->text(), "3");
  EXPECT_EQ(list()->model()->rowCount(), 3);
  // Together with the count and the rows this shows that the click had no late effect, and that
  // the choice is offered again after the run.
  EXPECT_EQ(window->windowTitle(), caption);
  EXPECT_TRUE(material->isEnabled() && !material->isChecked());
}

TEST_F(SuchWndTest, NormalModeShowsTheChosenHitInTheOwner) {
  ASSERT_NE(open(), nullptr);
  window->show();
  search("Wippe");
  ASSERT_EQ(list()->model()->rowCount(), 1);
  owner.calls.clear();
  doubleClick(0);
  EXPECT_EQ(context.tables.H_Server->recno(), 4u);
  // Only the last two calls are compared, so calls made by the click before the double click do
  // not matter. The owner checks its position first and is then told the term to show.
  EXPECT_EQ(owner.calls.mid(owner.calls.size() - 2), (QStringList{"PRUEFPOS", "UPDATE Wippe 0"}));
  EXPECT_TRUE(window->isVisible());

  owner.calls.clear();
  // Cancelling gives the owner its search button back, ends with result 2 and removes the window
  // from the registry.
  window->PSHCANCEL();
  EXPECT_EQ(owner.calls, QStringList{"PUSHSUCHENABLE"});
  EXPECT_EQ(window->result(), 2);
  EXPECT_FALSE(owner.GETCHILD("SUCH_WND"));
}

TEST_F(SuchWndTest, QuickEntryGetsTheNumberAndTheWindowStays) {
  ASSERT_NE(open("SCHNELL"), nullptr);
  window->show();
  search("Wippe");
  owner.calls.clear();
  // This mode passes on the position number and keeps the window open for further entries.
  doubleClick(0);
  EXPECT_TRUE(owner.calls.contains("UPDATEPOSNR 02.01.0001")) << owner.calls.join(", ").toStdString();
  EXPECT_TRUE(window->isVisible());
  window->PSHCANCEL();
  EXPECT_TRUE(owner.calls.contains("SETBUTTON"));
}

TEST_F(SuchWndTest, TheDdsOwnerGetsNumberAndTextAndTheWindowEndsWithOne) {
  ASSERT_NE(open("DDS", "Wippe"), nullptr);
  window->show();
  // The proposal already fills the first term, so the run can start without typing.
  window->PUSHSUCH();
  ASSERT_EQ(list()->model()->rowCount(), 1);
  owner.calls.clear();
  doubleClick(0);
  const QStringList expected = {"UPDATEPOSNR 02.01.0001", "UPDATEPOSTEXT Ausschalter unter Putz einbauen.",
                                "DDSEDIT_UPDATE", "UPDATE"};
  // Number and text have to arrive before the two update calls that follow them. Result 1 tells a
  // chosen hit from a cancel, which gives 2.
  EXPECT_EQ(owner.calls.mid(owner.calls.size() - 4), expected);
  EXPECT_EQ(window->result(), 1);
  EXPECT_FALSE(window->isVisible());
}

TEST_F(SuchWndTest, AnOwnerThatEndsDuringARunIsNotCalledAgain) {
  ASSERT_NE(open(), nullptr);
  window->show();
  owner.endOnFirstDisable = true;
  search("e");
  // Neither the closing BUTTONENABLE 1 nor the PUSHSUCHENABLE of a normal cancel may follow,
  // because the owner has already ended.
  EXPECT_EQ(owner.calls, QStringList{"BUTTONENABLE 0"});
  EXPECT_EQ(window->result(), 2);
  EXPECT_FALSE(window->isVisible());
}

TEST_F(SuchWndTest, ASecondWindowHasItsOwnResultTable) {
  ASSERT_NE(open(), nullptr);
  search("Wippe");
  // Declared before the second window, so that this owner outlives it.
  FakeOwner other;
  viewer::SUCH_WND second(&other, context);
  ASSERT_TRUE(second.SETUP("SCHNELL"));
  // The second window writes to a result file of its own; sharing one would overwrite the hits the
  // first window still shows.
  EXPECT_TRUE(fs::exists(context.folders.temp / common::search::kSecondResultFile));
  EXPECT_EQ(list()->model()->rowCount(), 1) << "the first window's hits stay";
  second.PSHCANCEL();
}

}  // namespace

#include "such_wnd_test.moc"
