// The converter's quick entry: the hooks where it differs from the shared window.
#include "converter/project/quick_entry.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include "common/tables/table_objects.h"
#include "common/settings/window_settings.h"
#include "tests/common/project/entry_fixture.h"
#include "tests/common/project/project_fixture.h"
#include "tests/support/recording_waiter.h"
#include "tests/support/test_context.h"

namespace {

// The fixture prepares the entry's data, writes a project BAU with a single row and constructs the
// quick entry, but leaves SETUP to each test. pick() then plays the user's choice in the project
// list, and the tests read the outcome from the labels, the buttons and the prompter.
class ConverterQuickEntryTest : public ::testing::Test {
 protected:
  ConverterQuickEntryTest() {
    testing_support::prepareEntry(context, t.dir.path());
    context.setWaiter(waiter);
    context.setWindowSettings(windowSettings);
    // Written before the window is constructed, so the project is there when SETUP runs. Its one
    // row is the "1" that TXT102 shows after a successful pick.
    testing_support::writeProject(t.prompter, context, "BAU", {{.lposnr = "*T01", .info = "Kopf", .pproz = "0"}});
    w = std::make_unique<converter::ConverterQuickEntry>(nullptr, context, state);
  }
  ~ConverterQuickEntryTest() override {
    // The window is released before the tables are closed, including the two that belong to state.
    w.reset();
    common::DATABASECLOSE(context.tables, state.vergleich, state.matfind);
  }
  template <class T = QWidget>
  T* c(const char* name) {
    return w->findChild<T*>(name);
  }
  void pick(const char* project) {
    auto* list = c<QListWidget>("LISTBOX1");
    list->setCurrentItem(list->findItems(project, Qt::MatchExactly).value(0));
    // Setting the current item is no click, so the handler is called by hand.
    w->LISTBOXCLICK();
  }

  testing_support::TestContext t;
  testing_support::RecordingWaiter waiter;
  common::MemoryWindowSettings windowSettings;
  common::Context& context = t.context;
  common::exports::ConverterState state;
  std::unique_ptr<converter::ConverterQuickEntry> w;
};

TEST_F(ConverterQuickEntryTest, SearchIsNotOfferedAndBeendenClosesEveryTable) {
  ASSERT_TRUE(w->SETUP());
  pick("BAU");
  c<QRadioButton>("RDB3")->click();
  // Run twice to show that the refusal comes each time, with exactly one message.
  for (int k = 0; k < 2; ++k) {
    t.prompter.clear();
    w->PSHSUCH();
    ASSERT_EQ(t.prompter.messages().size(), 1u);
    EXPECT_EQ(t.prompter.messages()[0].caption, "Programmteil");
    EXPECT_EQ(t.prompter.messages()[0].text, "Dieser Programmteil ist noch nicht funktionsfähig");
  }
  // Opened by the test itself, so that closing has to cover a table the window did not open here.
  context.tables.D_Server = common::OPEN_SERVER(t.prompter, context, context.folders.data / "Projekt" / "BAU.DBF");
  // Both tables must be open at this point, otherwise the checks after PSHCANCEL would pass
  // without proving anything.
  ASSERT_TRUE(common::SERVER_OK(context.tables.H_Server));
  ASSERT_TRUE(common::SERVER_OK(context.tables.D_Server));
  w->show();
  w->PSHCANCEL();
  EXPECT_FALSE(w->isVisible());
  EXPECT_FALSE(common::SERVER_OK(context.tables.H_Server));
  EXPECT_FALSE(common::SERVER_OK(context.tables.D_Server));
}

TEST_F(ConverterQuickEntryTest, AProjectHeldElsewhereCannotBePicked) {
  ASSERT_TRUE(w->SETUP());
  std::unique_ptr<dbf::Table> holder;
  // As long as holder lives, the window cannot open BAU: one message appears, the row count stays
  // empty and the choice of mode stays disabled.
  ASSERT_TRUE(dbf::Table::open(context.folders.data / "Projekt" / "BAU.DBF", {}, holder));
  t.prompter.clear();
  pick("BAU");
  EXPECT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_TRUE(c<QLabel>("TXT102")->text().isEmpty());
  EXPECT_FALSE(c<QRadioButton>("RDB1")->isEnabled());
  // Letting go of the file is enough: the same pick now works, so the failed one left nothing
  // behind that blocks it.
  holder.reset();
  pick("BAU");
  EXPECT_EQ(c<QLabel>("TXT102")->text(), QStringLiteral("1"));
}

TEST_F(ConverterQuickEntryTest, TheRangeFieldsKeepWhatTheyShow) {
  ASSERT_TRUE(w->SETUP());
  pick("BAU");
  c<QRadioButton>("RDB1")->click();
  // Two digits are enough to find a position, here 01.01.01.
  c<QLineEdit>("SLE1")->setText("01");
  ASSERT_EQ(c<QLabel>("TXT106")->text(), QStringLiteral("01.01.01"));
  c<QLineEdit>("SLE2")->setText("0105");
  EXPECT_TRUE(c<QPushButton>("PSHOK")->isEnabled());
  EXPECT_EQ(c<QLabel>("TXT104")->text(), QStringLiteral("OK-Button anklicken"));
  // The single digit "0" does not clear what was found: the label keeps 01.01.01 and OK stays
  // enabled.
  c<QLineEdit>("SLE1")->setText("0");
  EXPECT_EQ(c<QLabel>("TXT106")->text(), QStringLiteral("01.01.01"));
  EXPECT_TRUE(c<QPushButton>("PSHOK")->isEnabled());
  // Emptying the upper field does disable OK, yet the request to press it remains on show.
  c<QLineEdit>("SLE2")->setText("");
  EXPECT_FALSE(c<QPushButton>("PSHOK")->isEnabled());
  EXPECT_EQ(c<QLabel>("TXT104")->text(), QStringLiteral("OK-Button anklicken"));
}

TEST_F(ConverterQuickEntryTest, AWindowDraggedOffTheScreenComesBackUnlessTheLimitIsOff) {
  ASSERT_TRUE(w->SETUP());
  w->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  // Only about 10 pixels from the lower right corner, so nearly the whole window would lie outside
  // the screen.
  const QPoint dropped(screen.right() - 10, screen.bottom() - 10);
  // The limited case comes first: the window has then been moved back, so the second move to the
  // same point is a real change again.
  for (const bool limitOff : {false, true}) {
    windowSettings.setWndMove(limitOff);
    w->move(dropped);
    // Lets pending move events run before the position is read.
    QApplication::processEvents();
    // With the limit on, any position other than the dropped one passes; with it off, the window
    // must stay exactly there.
    EXPECT_EQ(w->pos() == dropped, limitOff) << limitOff;
  }
  w->close();
}

}  // namespace
