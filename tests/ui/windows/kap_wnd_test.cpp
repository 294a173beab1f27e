/*
 * Checks the window that shows chapters and groups as a tree beside a list of positions. Choosing
 * a node hands its key to the owner, and a group also fills the list from the catalogue; making a
 * list row current hands over the full position number. The fixture builds a demo catalogue on
 * disk, opens the group table with its index and sets the window up on a stub owner that records
 * what it receives.
 */
#include "ui/windows/kap_wnd.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>

#include "common/tables/table_objects.h"
#include "common/tables/table_orders.h"
#include "tests/support/demo_catalogue.h"
#include "tests/support/test_context.h"
#include "tests/support_qt/position_owner_stub.h"

namespace {

class KapWndTest : public ::testing::Test {
 protected:
  KapWndTest() {
    testing_support::buildDemoCatalogue(context, t.dir.path() / "data");
    // The scheme splits a number into parts of 2, 2 and 5 digits, so 010200010 is shown as
    // 01.02.00010.
    context.edition.POSNR_SCHEMA = "225";
    context.tables.G_Server = common::OPEN_SERVER(t.prompter, context, context.folders.data / "GRUPPEN.DBF");
    EXPECT_TRUE(common::openIndex(t.prompter, *context.tables.G_Server, "INGRUPPE", true));
    window = std::make_unique<ui::KAP_WND>(&owner, context);
    EXPECT_TRUE(window->SETUP());
  }
  // The window goes first, while the tables it works with are still open.
  ~KapWndTest() override {
    window.reset();
    common::DATABASECLOSE(context.tables);
  }

  QTreeWidget* tree() const { return window->findChild<QTreeWidget*>("TREEVIEW1"); }
  QTreeView* list() const { return window->findChild<QTreeView*>("LISTVIEW1"); }
  QString count() const { return window->findChild<QLabel*>("TXT1")->text(); }
  // Searches all levels for the exact text, number included, and gives null when there is no such
  // node.
  QTreeWidgetItem* node(const QString& text) const {
    const auto found = tree()->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.front();
  }
  QStringList listed() const {
    QStringList numbers;
    for (int row = 0; row < list()->model()->rowCount(); ++row) {
      numbers << list()->model()->index(row, 0).data().toString().trimmed();
    }
    return numbers;
  }

  // context refers into t, and the window is given the address of owner, so both must be declared
  // before what uses them.
  testing_support::TestContext t;
  common::Context& context = t.context;
  testing_support::PositionOwnerStub owner;
  std::unique_ptr<ui::KAP_WND> window;
};

TEST_F(KapWndTest, ChoosingANodeHandsItsKeyOverAndListsAGroup) {
  EXPECT_EQ(window->windowTitle(), "Kapitel- und Gruppenübersicht");
  EXPECT_TRUE(owner.GETCHILD("KAP_WND"));
  ASSERT_EQ(tree()->topLevelItemCount(), 1);
  QTreeWidgetItem* root = tree()->topLevelItem(0);
  EXPECT_EQ(root->text(0), "Kapitelstruktur");
  EXPECT_TRUE(root->isExpanded());
  ASSERT_EQ(root->childCount(), 2);
  EXPECT_EQ(root->child(0)->text(0), "01. Kabel und Leitungen");
  EXPECT_FALSE(root->child(0)->isExpanded());

  tree()->setCurrentItem(node("01.01 Mantelleitungen und Kabel"));
  // The key is the number in the caption without its point: 01.01 becomes 0101.
  EXPECT_EQ(owner.numbers, QStringList{"0101"});
  EXPECT_EQ(listed(), (QStringList{"01.01.00010", "01.01.00020"}));
  EXPECT_EQ(count(), "2");
  EXPECT_TRUE(list()->selectionModel()->isRowSelected(0, {})) << "row 1 is selected";
  EXPECT_EQ(owner.numbers.size(), 1) << "nothing is handed over until a row gets the focus";
  EXPECT_FALSE(context.tables.H_Server) << "the navigator closed the catalogue it opened";

  // A chapter and the root hand their keys over and list nothing; the count stays.
  tree()->setCurrentItem(node("02. Schalter und Steckdosen"));
  tree()->setCurrentItem(root);
  // The root has no number. Its key Ka is the first two letters of its caption.
  EXPECT_EQ(owner.numbers, (QStringList{"0101", "02", "Ka"}));
  EXPECT_TRUE(listed().isEmpty());
  EXPECT_EQ(count(), "2");

  tree()->setCurrentItem(node("01.02 Installationsrohre"));
  // Making the row current counts as giving it the focus, and only then is its number handed over,
  // without points.
  list()->setCurrentIndex(list()->model()->index(0, 0));
  EXPECT_EQ(owner.numbers.back(), "010200010");

  window->PSHCOLLAPS();
  EXPECT_TRUE(listed().isEmpty());
  // The 1 comes from the group 01.02 chosen before; collapsing empties the list but leaves the
  // count.
  EXPECT_EQ(count(), "1");
}

TEST_F(KapWndTest, TheOwnersPositionStaysAndBeendenReleasesItsButton) {
  // Here the owner already has the catalogue open on record 5. The window has to read through that
  // same table, put the record pointer back and leave the table open.
  context.tables.H_Server = common::OPEN_SERVER(t.prompter, context, context.folders.data / "QOR.DBF");
  ASSERT_TRUE(context.tables.H_Server->goTo(5));
  tree()->setCurrentItem(node("02.01 Schalterprogramm"));
  EXPECT_EQ(listed(), (QStringList{"02.01.00010", "02.01.00020"}));
  EXPECT_EQ(context.tables.H_Server->recno(), 5u);
  window->show();
  window->PSHCANCEL();
  // Closing tells the owner once and takes the window off its list of children.
  EXPECT_EQ(owner.chapterReleased, 1);
  EXPECT_FALSE(owner.GETCHILD("KAP_WND"));
}

TEST_F(KapWndTest, WithoutANumberSchemeNothingIsListed) {
  context.edition.POSNR_SCHEMA = "";
  // The new window is built before the assignment destroys the old one, so for a moment both exist
  // on the same owner.
  window = std::make_unique<ui::KAP_WND>(&owner, context);
  ASSERT_TRUE(window->SETUP());
  tree()->setCurrentItem(node("01.01 Mantelleitungen und Kabel"));
  EXPECT_TRUE(listed().isEmpty());
  // The owner is still told of the choice, but with no scheme to cut the number by, the key is
  // empty.
  EXPECT_EQ(owner.numbers.back(), "");
}

// Tree and list share the window side by side at its first size and after enlarging it, and showing the
// window, which puts the focus into the tree, hands nothing to the owner.
TEST_F(KapWndTest, TreeAndListShareTheWindowAndOpeningHandsNothingOver) {
  window->show();
  tree()->setFocus();
  // Lets the pending focus and layout events run, so that a handover caused by them would show in
  // the next check.
  QApplication::processEvents();
  EXPECT_TRUE(owner.numbers.isEmpty());
  // The list is built before the loop starts, so the first round uses the opening size and the
  // second the enlarged one.
  for (const QSize size : {window->size(), QSize(900, 700)}) {
    window->resize(size);
    // Called directly, so the places checked below do not depend on a resize event having arrived.
    window->SETDYNCONTROLS(true);
    const QRect treePlace = tree()->geometry();
    const QRect listPlace = list()->geometry();
    SCOPED_TRACE(size.width());
    // Each part must take more than a third of the width, so at 900 pixels more than 300.
    EXPECT_GT(treePlace.width(), window->width() / 3);
    EXPECT_GT(listPlace.width(), window->width() / 3);
    EXPECT_LE(treePlace.right(), listPlace.left()) << "side by side";
    EXPECT_GT(treePlace.height(), window->height() / 2);
    EXPECT_EQ(treePlace.height(), listPlace.height());
    EXPECT_TRUE(window->rect().contains(treePlace.united(listPlace)));
  }
}

}  // namespace

