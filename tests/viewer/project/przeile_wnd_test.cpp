// The line change window: set-up, the typing rules, the cycle buttons, Undo and the save.
#include "viewer/project/przeile_wnd.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "common/catalog/structures.h"
#include "common/tables/table_fields.h"
#include "common/tables/table_objects.h"
#include "tests/common/project/project_fixture.h"
#include "tests/support/position_tables.h"
#include "tests/support/recording_waiter.h"
#include "tests/support/test_context.h"

namespace {

using Messages = std::vector<std::pair<std::string, std::string>>;

// An owner that records the calls the window makes on it.
class Owner : public QWidget {
  Q_OBJECT
 public:
  // Callable by name through the meta-object. The order of the recorded calls matters, since the
  // save test compares the whole list: first the sums, then the list view.
  Q_INVOKABLE void RECHNESUMME() { calls.push_back("RECHNESUMME"); }
  Q_INVOKABLE void REFRESHDATALISTVIEW() { calls.push_back("REFRESHDATALISTVIEW"); }
  std::vector<std::string> calls;
};

// The constructor opens the project table and builds the window but leaves SETUP() to the tests,
// because a test that needs a wage row has to create its table first.
class PrzeileWndTest : public ::testing::Test {
 protected:
  PrzeileWndTest() {
    testing_support::makeFolders(context, t.dir.path());
    context.setWaiter(waiter);
    context.settings.LohnParam = "30;45;32;52";
    context.settings.MatZuParam = "10;15;100";
    testing_support::openCatalogue(context, {.number = "01.02.0030"});
    // The stored unit price fits the other fields: 30 minutes at 40 an hour are 20, and 10 of
    // material plus 20 percent is 12, together 32. The prices expected below change one of these
    // parts at a time.
    testing_support::writeProject(t.prompter, context, "P",
                                  {{.lposnr = "01.02.0030", .menge = 2, .ae60 = 30, .lohnstd = 40, .mat = 10,
                                    .matproz = 20, .ep = 32, .pproz = "1"}});
    context.tables.D_Server = common::OPEN_SERVER(t.prompter, context, common::calc::projectTablePath(context, "P"));
    // Record 1 is the line to be changed; the tests read it back after a save.
    context.tables.D_Server->goTo(1);
    w = std::make_unique<viewer::PRZEILE_WND>(&owner, context);
  }
  // The owner is the Qt parent and would delete the window itself, so w has to let go of it while
  // the owner still exists.
  ~PrzeileWndTest() override { w.reset(); }

  // Both bounds of the range are 0102, and the row is still found for 01.02.0030, so a bound
  // shorter than the number covers the numbers that begin with it. A failed ASSERT in here leaves
  // this helper but does not end the calling test.
  void wageRow() {
    auto table = testing_support::createAndOpen(context.folders.data / "LOHNMONT.DBF",
                                                common::catalog::DBSTRUC_LOHNMONT());
    ASSERT_TRUE(table->appendBlank());
    for (const auto& [field, value] : {std::pair{"LOHN1", "60,00"}, {"LOHN2", "66,00"}, {"MATZU1", "30"},
                                       {"MATZU2", "35"}, {"ABLPOS", "0102"}, {"BISLPOS", "0102"}}) {
      ASSERT_TRUE(table->putString(field, value));
    }
    ASSERT_TRUE(table->close());
  }
  // Looks for an edit first and then for a label, so one call serves both kinds of control. A name
  // that fits neither would dereference null.
  QString text(const char* name) {
    if (auto* edit = w->findChild<QLineEdit*>(name)) return edit->text();
    return w->findChild<QLabel*>(name)->text();
  }
  QLineEdit* edit(const char* name) { return w->findChild<QLineEdit*>(name); }
  QCheckBox* box(const char* name) { return w->findChild<QCheckBox*>(name); }
  QPushButton* button(const char* name) { return w->findChild<QPushButton*>(name); }
  // Typing into an edit and leaving it, as the user does.
  void type(const char* name, const QString& typed) {
    // setText() alone does not format the entry; that happens on leaving the edit, hence the focus
    // event sent after it.
    edit(name)->setText(typed);
    QFocusEvent left(QEvent::FocusOut);
    QApplication::sendEvent(edit(name), &left);
  }

  testing_support::TestContext t;
  testing_support::RecordingWaiter waiter;
  common::Context& context = t.context;
  Owner owner;
  std::unique_ptr<viewer::PRZEILE_WND> w;
  // The order is fixed: number, wage rate, surcharge, quantity, minutes, material, wage marker,
  // surcharge marker and project name. The tests change entries by index, [0] for the number and
  // [1] for the wage rate.
  const common::project::LineValues kLine{"01.02.0030", "40", "20", "2", "30", "10", "", "1", "P"};
};

TEST_F(PrzeileWndTest, AWageRowOffersItsRatesAndTheLineKeepsItsOwn) {
  wageRow();
  ASSERT_TRUE(w->SETUP(kLine));
  EXPECT_EQ(w->windowTitle(), "Projektdaten ändern P");
  EXPECT_EQ(text("TXT1"), "01.02.0030");
  EXPECT_EQ(text("SLE1"), "40");
  EXPECT_EQ(text("SLE2"), "20");
  // The wage row offers 60,00 beside the edit, while the edit keeps the 40 of the line until the
  // button is pressed.
  EXPECT_EQ(text("TXT10"), "60,00");
  EXPECT_EQ(text("TXT8"), "");
  EXPECT_EQ(text("TXT9"), "1");
  EXPECT_FALSE(button("PSHUNDO")->isEnabled());
  EXPECT_FALSE(button("PSHSAVEZEILE")->isEnabled());
  EXPECT_EQ(edit("SLE6")->maxLength(), 9);

  button("PSHLOHN")->click();
  EXPECT_EQ(text("SLE1"), "60,00");
  EXPECT_EQ(text("TXT8"), "1");
  // Undo has to bring back the empty wage marker along with the rate, or the line would count as
  // changed and the save button would stay on.
  button("PSHUNDO")->click();
  EXPECT_EQ(text("SLE1"), "40");
  EXPECT_EQ(text("TXT8"), "");
  EXPECT_EQ(text("TXT9"), "1");
  EXPECT_FALSE(button("PSHSAVEZEILE")->isEnabled());

  w->show();
  type("SLE3", "3");
  button("PSHSAVEZEILE")->click();
  // This one message is not a question. It stays in the list, which is why the question of the
  // second save is found at index 1.
  ASSERT_EQ(t.prompter.messages().size(), 1u) << "a new quantity alone asks nothing";
  dbf::Table& line = *context.tables.D_Server;
  ASSERT_TRUE(line.goTo(1));
  EXPECT_DOUBLE_EQ(common::fieldNumber(line, "LOHNSTD"), 40);
  EXPECT_DOUBLE_EQ(common::fieldNumber(line, "MATPROZ"), 20);
  EXPECT_DOUBLE_EQ(common::fieldNumber(line, "EP"), 32);
  EXPECT_EQ(common::fieldText(line, "PPROZ"), "1");

  // A save closes the window, so the next change starts with a new one. It is set up from kLine
  // again and not from the record just written.
  w = std::make_unique<viewer::PRZEILE_WND>(&owner, context);
  ASSERT_TRUE(w->SETUP(kLine));
  w->show();
  button("PSHMAT")->click();
  EXPECT_EQ(text("SLE2"), "30");
  t.prompter.answer(true);
  button("PSHSAVEZEILE")->click();
  // The surcharge of 30 percent raises the material share from 12 to 13, and with the wage share
  // of 20 the price goes from 32 to 33.
  EXPECT_EQ(t.prompter.messages()[1].text,
            "Der Materialaufschlag 30 wird übernommen.\r\nDer Einheitspreis 32,00 wird durch 33,00 ersetzt.\r\n"
            "\r\nist diese Einstellung so gewünscht ?");
  ASSERT_TRUE(line.goTo(1));
  EXPECT_DOUBLE_EQ(common::fieldNumber(line, "MATPROZ"), 30);
  EXPECT_DOUBLE_EQ(common::fieldNumber(line, "EP"), 33);
}

TEST_F(PrzeileWndTest, TheCycleButtonsGoRoundTheRates) {
  ASSERT_TRUE(w->SETUP(kLine));
  EXPECT_EQ(text("TXT10"), "") << "no wage row";
  // Without a wage row the rates come from LohnParam, here its second and fourth entries, 45 and
  // 52. The third click returns to the line's own 40 with marker 0, and the fourth begins the
  // round again.
  const std::pair<const char*, const char*> expected[] = {{"45", "1"}, {"52", "2"}, {"40", "0"}, {"45", "1"}};
  for (const auto& [rate, marker] : expected) {
    button("PSHLOHN")->click();
    EXPECT_EQ(text("SLE1"), rate);
    EXPECT_EQ(text("TXT8"), marker);
  }
  button("PSHMAT")->click();
  EXPECT_EQ(text("SLE2"), "10");
  EXPECT_EQ(text("TXT9"), "1");
}

TEST_F(PrzeileWndTest, RangesCompleteAtThePositionLengthLessTheDots) {
  ASSERT_TRUE(w->SETUP(kLine));
  w->show();
  // Seven digits are one short: 01.02.0030 without its dots has eight, and the box is enabled at
  // that length, not at the maximum of 9 the edit accepts.
  edit("SLE6")->setText("0102003");
  EXPECT_FALSE(box("CHK10")->isEnabled());
  edit("SLE6")->setText("01020030");
  EXPECT_EQ(text("SLE7"), "01020030") << "a complete from above to is copied";
  EXPECT_TRUE(box("CHK10")->isEnabled());
  box("CHK10")->click();
  EXPECT_TRUE(box("CHK12")->isChecked());
  // Shortening the upper bound makes the range incomplete, so the wage box is switched off and
  // also loses its tick.
  edit("SLE7")->setText("0102");
  EXPECT_FALSE(box("CHK10")->isEnabled());
  EXPECT_FALSE(box("CHK10")->isChecked());
  EXPECT_FALSE(box("CHK12")->isEnabled());

  edit("SLE8")->setText("01020030");
  // click() does nothing on a disabled box, so the tick found below also proves that the copied
  // upper bound had enabled it.
  box("CHK11")->click();
  edit("SLE9")->setText("0102");
  EXPECT_FALSE(box("CHK11")->isEnabled());
  EXPECT_TRUE(box("CHK11")->isChecked()) << "the surcharge range keeps its tick";

  common::project::LineValues shortNumber = kLine;
  shortNumber[0] = "01.02.03";
  ASSERT_TRUE(w->SETUP(shortNumber));
  EXPECT_EQ(edit("SLE6")->maxLength(), 6);
  edit("SLE6")->setText("010203");
  EXPECT_TRUE(box("CHK10")->isEnabled());
  w->close();
}

TEST_F(PrzeileWndTest, TheUnitPriceFollowsTheEditsAndWideValuesTurnToAsterisks) {
  common::project::LineValues line = kLine;
  line[1] = "50";
  ASSERT_TRUE(w->SETUP(line));
  w->show();
  // 30 minutes at 50 are 25, plus 12 for material. The display follows the values handed to
  // SETUP(), while the record still holds 32.
  EXPECT_EQ(text("TXT12"), "37,00");
  type("SLE3", "12345");
  EXPECT_EQ(text("SLE3"), "********");
  type("SLE1", "60");
  EXPECT_EQ(text("SLE1"), "  60,00");
  EXPECT_EQ(text("TXT12"), "42,00");
  type("SLE5", "12,3456");
  EXPECT_EQ(text("SLE5"), "    12,3456") << "the material keeps its four places";
  // 12.3456 plus 20 percent is 14.81, added to the wage share of 30 from the rate of 60.
  EXPECT_EQ(text("TXT12"), "44,81");
  box("CHK3")->click();
  EXPECT_EQ(text("SLE5"), "0,00");
  EXPECT_EQ(text("TXT12"), "30,00");
  // Unticking brings back the 10 the line came with and not the 12,3456 typed since, so the price
  // is 42,00 again.
  box("CHK3")->click();
  EXPECT_EQ(text("SLE5"), "10");

  t.prompter.answer(false);
  button("PSHSAVEZEILE")->click();
  EXPECT_TRUE(w->isVisible()) << "No keeps the window with its entries";
  // The quantity that turned to asterisks counts as 0 here. The old price of 32,00 is the one in
  // the record, not the 37,00 first displayed.
  EXPECT_EQ(t.prompter.messages().back().text,
            "Der Stundenverrechnungssatz 60,00 wird übernommen.\r\n"
            "Der eingegebene Mengeneintrag bei Einzelübernahme ist 0\r\n"
            "Der Einheitspreis 32,00 wird durch 42,00 ersetzt.\r\n\r\nist diese Einstellung so gewünscht ?");
  EXPECT_TRUE(owner.calls.empty());
}

TEST_F(PrzeileWndTest, SavingWritesTheLineAndTellsTheOwner) {
  ASSERT_TRUE(w->SETUP(kLine));
  w->show();
  type("SLE1", "50");
  t.prompter.answer(true);
  button("PSHSAVEZEILE")->click();
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(owner.calls, (std::vector<std::string>{"RECHNESUMME", "REFRESHDATALISTVIEW"}));
  ASSERT_FALSE(t.prompter.messages().empty());
  EXPECT_EQ(t.prompter.messages().back().caption, "Wichtiger Hinweis");
  ASSERT_TRUE(context.tables.D_Server->goTo(1));
  // 30 minutes at 50 are 25, plus 12 for material. A rate typed by hand is stored with the wage
  // marker 0.
  EXPECT_DOUBLE_EQ(common::fieldNumber(*context.tables.D_Server, "EP"), 37);
  EXPECT_EQ(common::fieldText(*context.tables.D_Server, "PLOHN"), "0");
}

}  // namespace

#include "przeile_wnd_test.moc"
