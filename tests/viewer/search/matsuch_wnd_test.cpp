// The article search opened from the article window: search, supplier rule, sorting, hand-over and the
// end during a run.
#include "viewer/search/matsuch_wnd.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>
#include <memory>

#include "common/domain/raw_materials.h"
#include "common/tables/table_objects.h"
#include "tests/support/article_tables.h"
#include "tests/support/position_tables.h"
#include "tests/support/recording_waiter.h"
#include "tests/support/test_context.h"
#include "ui/list_view.h"
#include "viewer/article/mat_wnd.h"

namespace {

// The search window is opened as a user would, through PSHSUCH of the article window, so the link
// between the two is under test as well.
class MatsuchWndTest : public ::testing::Test {
 protected:
  MatsuchWndTest() {
    testing_support::makeFolders(context, t.dir.path());
    testing_support::buildArticleTables(context);
    context.setWaiter(waiter);
    context.settings.Waehrung = "EUR";
    common::HOLE_ROSTOFFE(context);
    owner = std::make_unique<viewer::MAT_WND>(nullptr, context);
    EXPECT_TRUE(owner->SETUP(0, true));
    owner->findChild<QPushButton*>("PSHSUCH")->click();
    search = owner->findChild<viewer::MATSUCH_WND*>();
  }
  ~MatsuchWndTest() override {
    // The search window is a child of the article window and goes with it. Both must be gone
    // before the tables close.
    owner.reset();
    common::DATABASECLOSE(context.tables);
  }

  // A missing control is reported by name, but EXPECT does not stop the test, so the caller still
  // receives the null pointer.
  template <class T>
  T* in(QWidget& w, const char* name) {
    T* found = w.findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  // PUSHSUCH returns only when the run is over, so the hits can be read straight after this call.
  // Leaving out term2 empties field 101, and nothing remains there from an earlier search.
  void find(const QString& term1, const QString& term2 = {}) {
    in<QLineEdit>(*search, "100")->setText(term1);
    in<QLineEdit>(*search, "101")->setText(term2);
    search->PUSHSUCH();
  }
  // Record numbers in the order the rows are displayed, so the same helper checks both the hits
  // and the sorting.
  std::vector<std::uint32_t> listed() {
    std::vector<std::uint32_t> recnos;
    auto* list = in<ui::ListView>(*search, "114");
    for (int row = 0; row < list->rows().rowCount(); ++row) {
      recnos.push_back(list->value(row, QStringLiteral("RECNO")).toUInt());
    }
    return recnos;
  }
  bool ownerButtonsOn() { return in<QPushButton>(*owner, "PSHSUCH")->isEnabled(); }

  testing_support::TestContext t;
  testing_support::RecordingWaiter waiter;
  common::Context& context = t.context;
  std::unique_ptr<viewer::MAT_WND> owner;
  // Turns null by itself when the window is deleted, which the last two tests rely on.
  QPointer<viewer::MATSUCH_WND> search;
};

using Recnos = std::vector<std::uint32_t>;

TEST_F(MatsuchWndTest, SearchesTheChosenSupplierOrAllAndShowsTheCounts) {
  ASSERT_TRUE(search);
  EXPECT_TRUE(search->isVisible());
  EXPECT_FALSE(ownerButtonsOn());
  EXPECT_EQ(in<QLabel>(*search, "113")->text(), "5");
  auto* start = in<QPushButton>(*search, "PUSHSUCH");
  // One character in each field is not enough, although they make two together. Two blanks in one
  // field are, because blanks count as characters.
  in<QLineEdit>(*search, "100")->setText("l");
  in<QLineEdit>(*search, "101")->setText("e");
  EXPECT_FALSE(start->isEnabled());
  in<QLineEdit>(*search, "101")->setText("  ");
  EXPECT_TRUE(start->isEnabled());

  // Remembered because the search reads the same article table and must put it back on the record
  // the article window shows.
  const std::uint32_t shown = owner->NSATZ();
  find("leitung");
  EXPECT_EQ(listed(), Recnos{1});
  EXPECT_EQ(in<QLabel>(*search, "112")->text(), "1");
  EXPECT_EQ(context.tables.A_Server->recno(), shown);
  // With 115 checked the run keeps to the supplier chosen in the article window and finds record
  // 1. Unchecked, it also finds record 5, which belongs to GH01.
  in<QCheckBox>(*search, "115")->setChecked(false);
  find("leitung");
  EXPECT_EQ(listed(), (Recnos{1, 5}));
  in<QCheckBox>(*search, "115")->setChecked(true);
  auto* suppliers = in<QComboBox>(*owner, "CMB8");
  suppliers->setCurrentIndex(suppliers->findText("GH01", Qt::MatchStartsWith));
  find("leitung");
  EXPECT_EQ(listed(), Recnos{5}) << "the supplier chosen at the start of the search";
  // A run without hits must clear the former list and set the count back to 0.
  find("gibt es nicht");
  EXPECT_TRUE(listed().empty());
  EXPECT_EQ(in<QLabel>(*search, "112")->text(), "0");
}

TEST_F(MatsuchWndTest, ColumnsSortAscendingAndARowIsShownInTheArticleWindow) {
  in<QCheckBox>(*search, "115")->setChecked(false);
  in<QCheckBox>(*search, "102")->setChecked(true);
  find("Klemme", "Schalter");
  // The hits come in an order other than by record number, so the sort below visibly changes it.
  ASSERT_EQ(listed(), (Recnos{4, 3}));
  auto* list = in<ui::ListView>(*search, "114");
  EXPECT_EQ(list->value(0, QStringLiteral("EK")).toString(), "1,00");
  // A second click on the same column must not reverse the order. The numbers compare as text, so
  // the digit 2 comes before the letter A.
  for (int click = 0; click < 2; ++click) {
    emit list->columnClicked(1, QStringLiteral("NUM"));  // "GH-NR.": "2000010" before "A10001"
    EXPECT_EQ(listed(), (Recnos{3, 4}));
  }
  emit list->columnClicked(5, QStringLiteral("EK"));
  EXPECT_EQ(listed(), (Recnos{3, 4}));

  // Row 1 holds record 4 after the sort, so this shows that the selection follows the displayed
  // row.
  list->setCurrentIndex(list->model()->index(1, 0));
  EXPECT_EQ(owner->NSATZ(), 4u);
  EXPECT_FALSE(ownerButtonsOn()) << "the article window's buttons stay off";

  // A double click on the free part of the list with no row selected.
  list->selectionModel()->clearSelection();
  // The point lies 3 pixels above the lower edge, below the two rows. Only the double-click event
  // is sent, without a press before it.
  QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(5, list->viewport()->height() - 3),
                    list->viewport()->mapToGlobal(QPointF(5, list->viewport()->height() - 3)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(list->viewport(), &click);
  ASSERT_FALSE(t.prompter.messages().empty());
  EXPECT_EQ(t.prompter.messages().back().text, "Warum klicken Sie in ein leeres Feld ?");
}

TEST_F(MatsuchWndTest, BeendenDuringARunEndsTheWindowAndPutsTheTableBack) {
  in<QCheckBox>(*search, "115")->setChecked(false);
  const std::uint32_t shown = owner->NSATZ();
  // The timer can fire only once events are handled, which happens inside the run that find()
  // starts. The click therefore arrives while PUSHSUCH is still on the stack.
  QTimer::singleShot(0, search, [this] { in<QPushButton>(*search, "PSHCANCEL")->click(); });
  find("leitung");
  EXPECT_FALSE(search.isNull()) << "kept until the run has returned";
  EXPECT_FALSE(search->isVisible());
  // Outside an event loop deferred deletions are not carried out by themselves, so they are asked
  // for by type.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(search.isNull());
  EXPECT_TRUE(ownerButtonsOn());
  // The table goes back to its record even though the run was broken off.
  EXPECT_EQ(context.tables.A_Server->recno(), shown);
}

TEST_F(MatsuchWndTest, TheArticleWindowEndingDuringARunEndsTheSearchToo) {
  in<QCheckBox>(*search, "115")->setChecked(false);
  // Here the owner goes away in mid-run and takes the tables with it, so the run must stop without
  // reading on. The fixture's destructor then meets tables that are already closed.
  QTimer::singleShot(0, owner.get(), [this] { owner->PSHCANCEL(); });
  find("leitung");
  EXPECT_FALSE(common::SERVER_OK(context.tables.A_Server)) << "closed by the article window of menu mode";
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(search.isNull());
}

}  // namespace
