// The converter's chapter window: its fixed-pixel form and the click handlers of the list and the tree.
#include "converter/project/chapter_wnd.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "common/settings/window_settings.h"
#include "common/tables/table_objects.h"
#include "common/tables/table_orders.h"
#include "converter/project/quick_entry.h"
#include "tests/support/demo_catalogue.h"
#include "tests/support/test_context.h"
#include "tests/support_qt/position_owner_stub.h"

namespace {

// The fixture builds a demo catalogue in a temporary folder, opens the group table on its index
// and drives the chapter window with mouse clicks. The owner stub collects the keys handed on in
// numbers and the prompter collects the messages, so a test compares these two after each click.
// The order is open(), then show(), then the click helpers.
class ConverterChapterWindowTest : public ::testing::Test {
 protected:
  ConverterChapterWindowTest() {
    testing_support::buildDemoCatalogue(context, t.dir.path() / "data");
    context.edition.POSNR_SCHEMA = "225";
    context.setWindowSettings(settings);
    context.tables.G_Server = common::OPEN_SERVER(t.prompter, context, context.folders.data / "GRUPPEN.DBF");
    EXPECT_TRUE(common::openIndex(t.prompter, *context.tables.G_Server, "INGRUPPE", true));
  }
  // The window goes before the tables are closed. Without the reset it would outlive
  // DATABASECLOSE, because members are destroyed only after this body has run.
  ~ConverterChapterWindowTest() override {
    window.reset();
    common::DATABASECLOSE(context.tables);
  }

  // May be called again: the assignment destroys the previous window, but only after the new one
  // has been constructed. A failed ASSERT leaves just this helper, not the calling test.
  void open() {
    window = std::make_unique<converter::ConverterChapterWindow>(&owner, context);
    ASSERT_TRUE(window->SETUP());
  }
  void show() {
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // A node under a collapsed parent has no visible rectangle, so clickNode() could not hit
    // "01.01 ..." without this.
    window->PSHEXPAND();
  }
  QTreeWidget* tree() const { return window->findChild<QTreeWidget*>("TREEVIEW1"); }
  QTreeView* list() const { return window->findChild<QTreeView*>("LISTVIEW1"); }
  QRect place(const char* name) const { return window->findChild<QWidget*>(name)->geometry(); }
  // The text must match the whole caption, at any depth of the tree. An unknown caption gives a
  // null item and stops here before anything is clicked.
  void clickNode(const QString& text) {
    QTreeWidgetItem* node = tree()->findItems(text, Qt::MatchExactly | Qt::MatchRecursive).value(0);
    ASSERT_TRUE(node) << text.toStdString();
    QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {}, tree()->visualItemRect(node).center());
    QApplication::processEvents();
  }
  // Takes viewport coordinates, so a test can also aim at the blank area below the rows.
  void clickList(QPoint at) {
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, at);
    QApplication::processEvents();
  }
  // Row k counts from 0 and must exist in the model, otherwise there is no rectangle to aim at.
  QPoint row(int k) const { return list()->visualRect(list()->model()->index(k, 0)).center(); }

  testing_support::TestContext t;
  // Refers into t, so t has to stay declared before it.
  common::Context& context = t.context;
  common::MemoryWindowSettings settings;
  testing_support::PositionOwnerStub owner;
  std::unique_ptr<converter::ConverterChapterWindow> window;
};

TEST_F(ConverterChapterWindowTest, TheFormIsPlacedInFixedPixelsWithAMinimumThatIsNotScaled) {
  // The default size is read from the bare form, while the minimum checked below is a fixed
  // number.
  const QSize form = ui::KAP_WND(&owner, context).size();
  struct Case {
    const char* name;
    common::WindowGeometry stored;
    QSize size;
  } cases[] = {
      {"nothing stored: the form's size", {}, form},
      {"a smaller stored size is raised to the form's", {20, 30, 300, 200}, form},
      {"a larger stored size is used", {20, 30, 900, 700}, QSize(900, 700)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Stored before open(), so that the new window finds it.
    settings.saveGeometry("KAP_WND", c.stored);
    open();
    EXPECT_EQ(window->size(), c.size);
    EXPECT_EQ(window->minimumSize(), QSize(565, 454));
    const int w = c.size.width();
    const int h = c.size.height();
    // For 900 x 700 the half is (900 + 1) / 2 = 450: the tree covers x 10 to 439 and the list 450
    // to 889, both 630 high, which leaves 10 pixels between them and at the right edge.
    EXPECT_EQ(place("TREEVIEW1"), QRect(10, 10, (w + 1) / 2 - 20, h - 70));
    EXPECT_EQ(place("LISTVIEW1"), QRect((w + 1) / 2, 10, (w + 1) / 2 - 10, h - 70));
    EXPECT_EQ(place("PSHCANCEL"), QRect(w - 47, h - 40, 40, 40));
    const QRect expand = place("PSHEXPAND");
    EXPECT_EQ(expand.topLeft(), QPoint(10, h - 30));
    EXPECT_EQ(expand.height(), 25);
    const QRect collapse = place("PSHCOLLAPS");
    // QRect::right() is left + width - 1, so adding 21 leaves a gap of 20 pixels. With the form's
    // width of 90 this is 10 + 90 - 1 + 21 = 120, the lower bound; only a wider caption pushes the
    // button further right.
    EXPECT_EQ(collapse.topLeft(), QPoint(std::max(120, expand.right() + 21), h - 30));
    EXPECT_EQ(place("TXT101").topLeft(), QPoint(10, h - 50));
    // Never narrower than the form has them, nor than their captions.
    for (const auto& [name, width] : {std::pair{"PSHEXPAND", 90}, {"PSHCOLLAPS", 90}, {"TXT101", 250}}) {
      QWidget* control = window->findChild<QWidget*>(name);
      EXPECT_EQ(control->width(), std::max(width, control->sizeHint().width())) << name;
    }
    EXPECT_EQ(place("TXT1"), QRect((w + 1) / 2, h - 60, 78, 20));
  }

  settings.saveGeometry("KAP_WND", {});
  open();
  show();
  clickNode("01.01 Mantelleitungen und Kabel");
  const QString folder = QString(QOR_BUILD_DIR) + "/screenshots";
  // Saving the picture does not create folders, so the path has to exist first.
  QDir().mkpath(folder);
  EXPECT_TRUE(window->grab().save(folder + "/converter_kap_wnd.png"));
  // Qt raises a request below the minimum size to that minimum.
  window->resize(400, 300);
  EXPECT_EQ(window->size(), QSize(565, 454));
  // The resize rules keep tree and list side by side.
  window->resize(900, 700);
  window->SETDYNCONTROLS(true);
  EXPECT_LE(place("TREEVIEW1").right(), place("LISTVIEW1").left());
  // Loose bounds that still prove growth: by the formulas above a window of 565 x 454 would have a
  // tree 263 wide and a list 384 high, against 430 and 630 here.
  EXPECT_GT(place("TREEVIEW1").width(), 400);
  EXPECT_LE(place("LISTVIEW1").right(), 900);
  EXPECT_GT(place("LISTVIEW1").height(), 600);
}

TEST_F(ConverterChapterWindowTest, EveryClickInTheListHandsTheSelectedPositionOn) {
  open();
  show();
  clickList({20, 20});
  EXPECT_TRUE(owner.numbers.isEmpty()) << "an empty list: nothing";
  EXPECT_TRUE(t.prompter.messages().empty());

  clickNode("01.01 Mantelleitungen und Kabel");
  // Choosing the node has already handed over the group's own key, which must not count below.
  owner.numbers.clear();
  // The first click also changes the row and so yields two entries, the repeated click one: 2 + 1
  // = 3.
  clickList(row(1));

  clickList(row(1));
  // The list's own change of row hands the number over once, each click once more.
  EXPECT_EQ(owner.numbers, (QStringList{"010100020", "010100020", "010100020"}));
  EXPECT_TRUE(t.prompter.messages().empty());

  // The list still holds its two rows, but the click 5 pixels above the lower edge hits neither.
  // Unlike the click into the unfilled list at the start, this one brings a message.
  list()->selectionModel()->clearSelection();
  clickList({20, list()->viewport()->height() - 5});
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(t.prompter.messages()[0].caption, "Hinweis");
  EXPECT_EQ(t.prompter.messages()[0].text, "Warum klicken Sie in ein leeres Feld ?");
  // Still the three from before: the message comes instead of a number.
  EXPECT_EQ(owner.numbers.size(), 3);
}

TEST_F(ConverterChapterWindowTest, AClickOnAGroupListsItUnlessItsPositionsAreShown) {
  open();
  show();
  clickNode("01.01 Mantelleitungen und Kabel");
  // The tree's selection hands the key over and lists the group, the click lists it once more.
  EXPECT_EQ(owner.numbers, (QStringList{"0101", "0101"}));
  EXPECT_EQ(list()->model()->rowCount(), 2);
  // The group is already selected and its positions are listed, so this click adds nothing.
  clickNode("01.01 Mantelleitungen und Kabel");
  EXPECT_EQ(owner.numbers.size(), 2);

  window->PSHCOLLAPS();
  window->PSHEXPAND();
  clickNode("01.01 Mantelleitungen und Kabel");
  // One more key, not two as on the first click: 2 + 1 = 3.
  EXPECT_EQ(owner.numbers, (QStringList{"0101", "0101", "0101"})) << "the emptied list is filled again";
  EXPECT_EQ(list()->model()->rowCount(), 2);

  owner.numbers.clear();
  clickNode("02. Schalter und Steckdosen");
  EXPECT_EQ(owner.numbers, QStringList{"02"}) << "only the tree's selection hands a chapter over";
  // A chapter is not listed again by the click itself, so with the selection unchanged no second
  // "02" arrives.
  clickNode("02. Schalter und Steckdosen");
  EXPECT_EQ(owner.numbers, QStringList{"02"});
}

TEST_F(ConverterChapterWindowTest, TheQuickEntryOpensTheConvertersForm) {
  // The fixture's group table is closed first, so the quick entry does not start with it open.
  common::DATABASECLOSE(context.tables);
  common::exports::ConverterState state;
  converter::ConverterQuickEntry entry(nullptr, context, state);
  entry.PSHKAPITEL();
  // findChild searches descendants only, so this also proves that the quick entry is the parent of
  // the chapter window.
  EXPECT_TRUE(entry.findChild<converter::ConverterChapterWindow*>());
  EXPECT_FALSE(entry.findChild<QPushButton*>("PSHKAPITEL")->isEnabled());
  common::DATABASECLOSE(context.tables, state.vergleich, state.matfind);
}

}  // namespace
