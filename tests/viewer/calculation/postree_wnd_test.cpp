/*
 * Checks the bill tree window against two bills, one written by hand and one from the demo
 * catalogue. A test fills the tables of the shared context first, then builds the window on the
 * same context and calls SETUP, which reads the bill and builds the nodes. After that the tests
 * look up widgets by object name and compare their texts. What the window passes outward is read
 * from the owner stub, the prompter and the printer choice.
 */
#include "viewer/calculation/postree_wnd.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPrinter>
#include <QTest>

#include "common/tables/table_fields.h"
#include "common/tables/table_objects.h"
#include "tests/support/demo_catalogue.h"
#include "tests/support/position_tables.h"
#include "tests/support/recording_waiter.h"
#include "tests/support/test_context.h"
#include "tests/support_qt/position_owner_stub.h"

namespace {

namespace fs = std::filesystem;

class PosTreeWndTest : public ::testing::Test {
 protected:
  PosTreeWndTest() { testing_support::makeFolders(context, t.dir.path()); }
  // The body runs before the members are destroyed, so the tables are closed while the context and
  // the temporary folder still exist.
  ~PosTreeWndTest() override { common::DATABASECLOSE(context.tables); }

  // Two own rows of one article and two lines of a position called twice.
  void handRows() {
    // The first number of a row is its quantity. Both rows of 4011 differ in it, so the tree shows
    // which of the two it kept.
    testing_support::openBill(context, {{2, "4011", "Dose", "AP"},
                                        {5, "4011", "Dose", "AP"},
                                        {6, "4020", "Leitung", "NYM"},
                                        {4, "4021", "Klemme", "WAGO"}});
    dbf::Table& bill = *context.tables.P_Server;
    // The shared M_LPREK puts records 3 and 4 under one called node. M_MG_REK is the call
    // quantity: the tree divides the row quantities by it, so 6 becomes 3,00 and 4 becomes 2,00.
    for (uint32_t recno : {3u, 4u}) {
      // A failed ASSERT leaves just this helper and not the test that called it, so a test goes on
      // with a half-filled bill.
      ASSERT_TRUE(bill.goTo(recno));
      ASSERT_TRUE(bill.putString("M_LPREK", "01.01.00010"));
      ASSERT_TRUE(bill.putString("M_TEXT_REK", "Leitung verlegen"));
      ASSERT_TRUE(bill.putNumber("M_MG_REK", 2));
    }
    for (uint32_t recno : {1u, 2u, 3u, 4u}) {
      ASSERT_TRUE(bill.goTo(recno));
      // Gives the records the values 11 to 14, which differ from their record numbers, so a node's
      // stored value can be traced to this field.
      ASSERT_TRUE(bill.putNumber("EL_RECNO", recno + 10));
    }
    ASSERT_TRUE(bill.commit());
  }

  QTreeWidget* tree(viewer::POSTREE_WND& w) { return w.findChild<QTreeWidget*>("TREEVIEW1"); }
  // The name has to belong to a QLabel of the window, because the found pointer is dereferenced at
  // once.
  QString label(viewer::POSTREE_WND& w, const char* name) { return w.findChild<QLabel*>(name)->text(); }
  // Sends no mouse event: it makes the node current and calls the handler directly, which gets no
  // node and has to work from the current item.
  void doubleClick(viewer::POSTREE_WND& w, QTreeWidgetItem* node) {
    tree(w)->setCurrentItem(node);
    w.TREEVIEWMOUSEBUTTONDOUBLECLICK();
  }

  testing_support::TestContext t;
  testing_support::RecordingWaiter waiter;
  // Bound to a member of t, so t has to stay declared before it.
  common::Context& context = t.context;
  testing_support::PositionOwnerStub owner;
};

TEST_F(PosTreeWndTest, TheTreeOfTheBillAndItsCounters) {
  handRows();
  viewer::POSTREE_WND w(&owner, context);
  EXPECT_EQ(w.windowTitle(), "Stücklisten Baum");
  ASSERT_TRUE(w.SETUP("01.02.0030"));
  EXPECT_TRUE(owner.GETCHILD("PosTree_wnd"));
  // Four rows give one called position and three articles: 4020, 4021 and 4011, which counts once
  // although two rows hold it.
  EXPECT_EQ(label(w, "TXT1"), "1");
  EXPECT_EQ(label(w, "TXT2"), "3");
  ASSERT_EQ(tree(w)->topLevelItemCount(), 1);
  QTreeWidgetItem* root = tree(w)->topLevelItem(0);
  EXPECT_EQ(root->text(0), "Stücklistenstruktur > 01.02.0030");
  EXPECT_TRUE(root->isExpanded());
  ASSERT_EQ(root->childCount(), 2);
  // The called position comes first, although the own rows are records 1 and 2 of the bill.
  QTreeWidgetItem* called = root->child(0);
  EXPECT_EQ(called->text(0), "    2,00 x 01.01.00010 | Leitung verlegen");
  EXPECT_FALSE(called->isExpanded());
  ASSERT_EQ(called->childCount(), 2);
  EXPECT_EQ(called->child(0)->text(0), "    3,00 x 4020 | Leitung NYM");
  EXPECT_EQ(called->child(1)->text(0), "    2,00 x 4021 | Klemme WAGO");
  EXPECT_EQ(root->child(1)->text(0), "    2,00 x 4011 | Dose AP") << "one node with the first quantity";
  // 11 is EL_RECNO of record 1, so the merged node points to the first of its two rows, as its
  // quantity does.
  EXPECT_EQ(root->child(1)->data(0, viewer::POSTREE_WND::kValueRole).toDouble(), 11);

  w.PSHEXPAND();
  EXPECT_TRUE(called->isExpanded());
  w.PSHCOLLAPS();
  EXPECT_FALSE(root->isExpanded());
  EXPECT_FALSE(called->isExpanded());
  EXPECT_EQ(root->childCount(), 2) << "the nodes stay";
}

// The numbers reach the owner without their dots: 01.01.00010 arrives as 010100010.
TEST_F(PosTreeWndTest, DoubleClicksAndTheHandBackOnClosing) {
  handRows();
  viewer::POSTREE_WND w(&owner, context);
  w.SETUP("01.02.0030");
  w.show();
  QTreeWidgetItem* root = tree(w)->topLevelItem(0);
  doubleClick(w, root);
  doubleClick(w, root->child(0));
  // One entry after two double clicks: the root hands over nothing, the called position its
  // number.
  EXPECT_EQ(owner.numbers, QStringList{"010100010"});
  doubleClick(w, root->child(1));
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(t.prompter.messages()[0].text, "noch nicht verfügbar") << "the article window";
  EXPECT_TRUE(w.isVisible()) << "the tree stays open";

  // A close request ends the tree as "Beenden" does.
  w.close();
  EXPECT_FALSE(w.isVisible());
  // Closing appends the number of the position the tree was set up for, so the owner returns to
  // where it started.
  EXPECT_EQ(owner.numbers, (QStringList{"010100010", "01020030"}));
  EXPECT_EQ(owner.chapterReleased, 1);
  EXPECT_FALSE(owner.GETCHILD("PosTree_wnd"));
  // The width is compared with 0 just to show that closing stored a geometry for the window.
  EXPECT_NE(context.windowSettings().loadGeometry("POSTREE_WND").width, 0);
}

TEST_F(PosTreeWndTest, PrintsThroughThePrintDialog) {
  handRows();
  viewer::POSTREE_WND w(&owner, context);
  w.SETUP("01.02.0030");
  const fs::path pdf = t.dir / "baum.pdf";
  bool asked = false;
  // Stands in for the print dialog. The callback sets up the printer and its result decides: true
  // prints, false cancels. The PDF output keeps the test away from a real printer.
  w.setPrinterChoice([&](QPrinter& printer) {
    asked = true;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf.string()));
    return true;
  });
  w.findChild<QPushButton*>("PSHDRUCK")->click();
  EXPECT_TRUE(asked);
  QFile printed(QString::fromStdString(pdf.string()));
  ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
  EXPECT_TRUE(printed.read(5) == "%PDF-");

  w.setPrinterChoice([](QPrinter&) { return false; });
  // The file of the first print has to go, otherwise the check below could not tell that the
  // cancelled print wrote nothing.
  ASSERT_TRUE(fs::remove(pdf));
  w.PSHDRUCK();
  EXPECT_FALSE(fs::exists(pdf)) << "cancelled";
}

TEST_F(PosTreeWndTest, TheDemoSwitchCircuitCallsTwoPositions) {
  context.setWaiter(waiter);
  testing_support::showDemoPosition(context, t.dir / "DATEN_2627/", "02.01.00020");

  viewer::POSTREE_WND w(&owner, context);
  // The number is read from the current catalogue record, so showDemoPosition has to run first and
  // leave the table on the position.
  w.SETUP(QString::fromStdString(common::fieldText(*context.tables.H_Server, "LPOSNR")));
  // Two called positions; the articles: the box of the position itself and the four lines taken over.
  EXPECT_EQ(label(w, "TXT1"), "2");
  EXPECT_EQ(label(w, "TXT2"), "5");
  QTreeWidgetItem* root = tree(w)->topLevelItem(0);
  EXPECT_EQ(root->text(0), "Stücklistenstruktur > 02.01.00020");
  ASSERT_EQ(root->childCount(), 3);
  // The cable called with 12 m: the call quantity 12 (48 clips over the 4 of the called position), its
  // lines per metre.
  QTreeWidgetItem* cable = root->child(0);
  EXPECT_TRUE(cable->text(0).startsWith("   12,00 x 01.01.00010 | Mantelleitung")) << cable->text(0).toStdString();
  ASSERT_EQ(cable->childCount(), 2);
  EXPECT_TRUE(cable->child(0)->text(0).startsWith("    1,00 x N-00001 | NYM-J")) << cable->child(0)->text(0).toStdString();
  // The clips stand per metre: 48 clips over the 12 m called give 4,00.
  EXPECT_EQ(cable->child(1)->text(0), "    4,00 x 4012345000078 | Nagelschelle 7-10 mm weiß NS 10");
  QTreeWidgetItem* switchCall = root->child(1);
  EXPECT_EQ(switchCall->text(0), "    1,00 x 02.01.00010 | Schalter einbauen");
  ASSERT_EQ(switchCall->childCount(), 2);
  EXPECT_TRUE(switchCall->child(0)->text(0).startsWith("    1,00 x 4012345000030 | Aus-/Wechselschalter"));
  EXPECT_TRUE(switchCall->child(1)->text(0).startsWith("    1,00 x N-00004 | Wippe"));
  EXPECT_TRUE(root->child(2)->text(0).startsWith("    1,00 x 4012345000054 | Geräteverbindungsdose"))
      << "the article the bill names by its GTIN";
  // The exact value depends on how the demo tables are built, so the test asks just for a positive
  // one.
  EXPECT_GT(root->child(2)->data(0, viewer::POSTREE_WND::kValueRole).toDouble(), 0);

  // The expand step opens the called positions' lines; the collapse closes everything.
  EXPECT_TRUE(root->isExpanded());
  EXPECT_FALSE(cable->isExpanded());
  // Clicks the real buttons, which also covers their connection to the handlers called directly in
  // the first test.
  w.findChild<QPushButton*>("PSHEXPAND")->click();
  EXPECT_TRUE(cable->isExpanded());
  EXPECT_TRUE(switchCall->isExpanded());
  w.findChild<QPushButton*>("PSHCOLLAPS")->click();
  EXPECT_FALSE(root->isExpanded());
  EXPECT_TRUE(t.prompter.messages().empty());
}

// The tree fills the window below the counters and the hint and above the buttons, and follows its size.
TEST_F(PosTreeWndTest, TheTreeFillsTheWindow) {
  handRows();
  viewer::POSTREE_WND w(&owner, context);
  w.SETUP("01.02.0030");
  w.show();
  // Geometry is relative to the parent widget, so the comparisons below hold for controls that
  // share one parent.
  auto geometry = [&](const char* name) { return w.findChild<QWidget*>(name)->geometry(); };
  const QRect treeAt = geometry("TREEVIEW1");
  for (const char* above : {"TXT1", "TXT11", "TXT2", "TX12", "TXT101"}) {
    EXPECT_LT(geometry(above).bottom(), treeAt.top()) << above;
  }
  for (const char* below : {"PSHEXPAND", "PSHCOLLAPS", "PSHDRUCK", "PSHCANCEL"}) {
    EXPECT_GT(geometry(below).top(), treeAt.bottom()) << below;
  }
  EXPECT_GT(treeAt.width(), w.width() - 40);
  EXPECT_GT(treeAt.height(), w.height() / 2);
  EXPECT_LT(geometry("PSHEXPAND").right(), geometry("PSHCOLLAPS").left());
  EXPECT_LT(geometry("PSHCOLLAPS").right(), geometry("PSHDRUCK").left());

  w.resize(w.width() + 200, w.height() + 100);
  // Called directly after the resize, so the new layout is in place before the positions are read.
  w.SETDYNCONTROLS(true);
  // The tree takes up the whole growth of the window, 200 by 100 pixels, while the controls around
  // it keep their size.
  EXPECT_EQ(geometry("TREEVIEW1").size(), treeAt.size() + QSize(200, 100));
  EXPECT_GT(geometry("PSHEXPAND").top(), geometry("TREEVIEW1").bottom());
  // QRect::right() is the last column inside the rectangle, so width minus 11 leaves a margin of
  // 10 pixels.
  EXPECT_EQ(geometry("PSHCANCEL").right(), w.width() - 11);
  w.done(0);
}

}  // namespace
