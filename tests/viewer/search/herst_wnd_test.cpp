// The manufacturer GLN window on the test article master: rebuild, search modes, column sort.
#include "viewer/search/herst_wnd.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QTest>

#include "common/tables/table_objects.h"
#include "tests/support/article_tables.h"
#include "tests/support/position_tables.h"
#include "tests/support/test_context.h"
#include "tests/support_qt/find_control.h"

namespace {

using testing_support::control;

// The article tables come without any manufacturer data, so the window starts with a message and
// the test has to rebuild the list itself.
class HerstWndTest : public ::testing::Test {
 protected:
  HerstWndTest() {
    testing_support::makeFolders(context, t.dir.path());
    testing_support::buildArticleTables(context);
  }
  ~HerstWndTest() override { common::DATABASECLOSE(context.tables); }


  testing_support::TestContext t;
  common::Context& context = t.context;
};

TEST_F(HerstWndTest, RebuildSearchAndSort) {
  viewer::HERST_WND w(nullptr, context);
  ASSERT_TRUE(w.SETUP());
  w.show();
  w.activateWindow();
  // Qt gives a widget the keyboard focus only in the active window, so the test waits for that
  // before it types.
  EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(t.prompter.messages()[0].text, "Es wurden noch keine Hersteller-Daten eingelesen !");
  // Button 101 gathers the manufacturers from the article tables, which yield one entry.
  QTest::mouseClick(control(w, "101"), Qt::LeftButton);
  auto* list = control<QTreeWidget>(w, "107");
  ASSERT_EQ(list->topLevelItemCount(), 1);
  EXPECT_EQ(list->topLevelItem(0)->text(1), "Kabelwerk");
  EXPECT_EQ(control<QLabel>(w, "103")->text(), "1");

  auto* edit = control<QLineEdit>(w, "105");
  edit->setFocus();
  // Six digits and a letter go in. With the letter removed six characters remain, one short of
  // what button 104 needs; the next digit makes it seven.
  QTest::keyClicks(edit, "400638a");
  EXPECT_EQ(edit->text(), "400638") << "a letter is removed at once";
  EXPECT_FALSE(control(w, "104")->isEnabled());
  QTest::keyClicks(edit, "1");
  EXPECT_TRUE(control(w, "104")->isEnabled());
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_TRUE(control(w, "106")->isEnabled()) << "found and selected";

  edit->setFocus();
  // Long enough to enable 104, but one off in the last digit from the number found above, so the
  // search runs and fails.
  edit->setText("4006382");
  QTest::mouseClick(control(w, "104"), Qt::LeftButton);
  EXPECT_EQ(t.prompter.messages().back().text, ">4006382< nicht gefunden !");

  // Switching to the search by name clears the old number and drops the selection, which turns 106
  // off again.
  QTest::mouseClick(control(w, "108"), Qt::LeftButton);
  EXPECT_EQ(control<QLabel>(w, "110")->text(), "Herst.Name eingeben");
  EXPECT_EQ(edit->text(), "");
  EXPECT_FALSE(control(w, "106")->isEnabled());

  QHeaderView* header = list->header();
  // Emitting the header's signal spares the test from working out where each section lies on
  // screen.
  const auto click = [&](int column) { emit header->sectionClicked(column); };
  click(0);
  EXPECT_EQ(list->headerItem()->text(0), "ILN/");
  click(0);
  EXPECT_EQ(list->headerItem()->text(0), "ILN\\");
  // Only the clicked column's mark changes: column 0 keeps the backslash from its last sort.
  click(1);
  EXPECT_EQ(list->headerItem()->text(1), "Hersteller/");
  EXPECT_EQ(list->headerItem()->text(0), "ILN\\");

  QTest::keyClick(&w, Qt::Key_Escape);
  EXPECT_FALSE(w.isVisible());
}

}  // namespace
