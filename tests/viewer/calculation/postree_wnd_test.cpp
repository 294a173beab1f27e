#include "viewer/calculation/postree_wnd.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QPrinter>
#include <QTest>
#include <QTimer>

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
  ~PosTreeWndTest() override { common::DATABASECLOSE(context.tables); }

  // Two own rows of one article and two lines of a position called twice.
  void handRows() {
    testing_support::openBill(context, {{2, "4011", "Dose", "AP"},
                                        {5, "4011", "Dose", "AP"},
                                        {6, "4020", "Leitung", "NYM"},
                                        {4, "4021", "Klemme", "WAGO"}});
    dbf::Table& bill = *context.tables.P_Server;
    for (uint32_t recno : {3u, 4u}) {
      ASSERT_TRUE(bill.goTo(recno));
      ASSERT_TRUE(bill.putString("M_LPREK", "01.01.00010"));
      ASSERT_TRUE(bill.putString("M_TEXT_REK", "Leitung verlegen"));
      ASSERT_TRUE(bill.putNumber("M_MG_REK", 2));
    }
    for (uint32_t recno : {1u, 2u, 3u, 4u}) {
      ASSERT_TRUE(bill.goTo(recno));
      ASSERT_TRUE(bill.putNumber("EL_RECNO", recno + 10));
    }
    ASSERT_TRUE(bill.commit());
  }

  QTreeWidget* tree(viewer::POSTREE_WND& w) { return w.findChild<QTreeWidget*>("TREEVIEW1"); }
  QString label(viewer::POSTREE_WND& w, const char* name) { return w.findChild<QLabel*>(name)->text(); }
  void doubleClick(viewer::POSTREE_WND& w, QTreeWidgetItem* node) {
    tree(w)->setCurrentItem(node);
    w.TREEVIEWMOUSEBUTTONDOUBLECLICK();
  }

  testing_support::TestContext t;
  testing_support::RecordingWaiter waiter;
  common::Context& context = t.context;
  testing_support::PositionOwnerStub owner;
};

TEST_F(PosTreeWndTest, TheTreeOfTheBillAndItsCounters) {
  handRows();
  viewer::POSTREE_WND w(&owner, context);
  EXPECT_EQ(w.windowTitle(), "Stücklisten Baum");
  ASSERT_TRUE(w.SETUP("01.02.0030"));
  EXPECT_TRUE(owner.GETCHILD("PosTree_wnd"));
  EXPECT_EQ(label(w, "TXT1"), "1");
  EXPECT_EQ(label(w, "TXT2"), "3");
  ASSERT_EQ(tree(w)->topLevelItemCount(), 1);
  QTreeWidgetItem* root = tree(w)->topLevelItem(0);
  EXPECT_EQ(root->text(0), "Stücklistenstruktur > 01.02.0030");
  EXPECT_TRUE(root->isExpanded());
  ASSERT_EQ(root->childCount(), 2);
  QTreeWidgetItem* called = root->child(0);
  EXPECT_EQ(called->text(0), "    2,00 x 01.01.00010 | Leitung verlegen");
  EXPECT_FALSE(called->isExpanded());
  ASSERT_EQ(called->childCount(), 2);
  EXPECT_EQ(called->child(0)->text(0), "    3,00 x 4020 | Leitung NYM");
  EXPECT_EQ(called->child(1)->text(0), "    2,00 x 4021 | Klemme WAGO");
  EXPECT_EQ(root->child(1)->text(0), "    2,00 x 4011 | Dose AP") << "one node with the first quantity";
  EXPECT_EQ(root->child(1)->data(0, viewer::POSTREE_WND::kValueRole).toDouble(), 11);

  w.PSHEXPAND();
  EXPECT_TRUE(called->isExpanded());
  w.PSHCOLLAPS();
  EXPECT_FALSE(root->isExpanded());
  EXPECT_FALSE(called->isExpanded());
  EXPECT_EQ(root->childCount(), 2) << "the nodes stay";
}

TEST_F(PosTreeWndTest, DoubleClicksAndTheHandBackOnClosing) {
  handRows();
  viewer::POSTREE_WND w(&owner, context);
  w.SETUP("01.02.0030");
  w.show();
  QTreeWidgetItem* root = tree(w)->topLevelItem(0);
  doubleClick(w, root);
  doubleClick(w, root->child(0));
  EXPECT_EQ(owner.numbers, QStringList{"010100010"});
  QString article;
  QTimer::singleShot(0, [&] {
    if (QWidget* window = QApplication::activeModalWidget()) {
      article = window->windowTitle();
      window->close();
    }
  });
  doubleClick(w, root->child(1));
  EXPECT_EQ(article, "Materialanzeige > Satz 11") << "the article window shows the node's record";
  EXPECT_TRUE(w.isVisible()) << "the tree stays open";

  // A close request ends the tree as "Beenden" does.
  w.close();
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(owner.numbers, (QStringList{"010100010", "01020030"}));
  EXPECT_EQ(owner.chapterReleased, 1);
  EXPECT_FALSE(owner.GETCHILD("PosTree_wnd"));
  EXPECT_NE(context.windowSettings().loadGeometry("POSTREE_WND").width, 0);
}

TEST_F(PosTreeWndTest, PrintsThroughThePrintDialog) {
  handRows();
  viewer::POSTREE_WND w(&owner, context);
  w.SETUP("01.02.0030");
  const fs::path pdf = t.dir / "baum.pdf";
  bool asked = false;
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
  ASSERT_TRUE(fs::remove(pdf));
  w.PSHDRUCK();
  EXPECT_FALSE(fs::exists(pdf)) << "cancelled";
}

TEST_F(PosTreeWndTest, TheDemoSwitchCircuitCallsTwoPositions) {
  context.setWaiter(waiter);
  testing_support::showDemoPosition(context, t.dir / "DATEN_2627/", "02.01.00020");

  viewer::POSTREE_WND w(&owner, context);
  w.SETUP(QString::fromStdString(common::fieldText(*context.tables.H_Server, "LPOSNR")));
  EXPECT_EQ(label(w, "TXT1"), "2");
  QTreeWidgetItem* root = tree(w)->topLevelItem(0);
  EXPECT_EQ(root->text(0), "Stücklistenstruktur > 02.01.00020");
  ASSERT_GE(root->childCount(), 2);
  EXPECT_TRUE(root->child(0)->text(0).contains(" x 01.01.00010 | ")) << root->child(0)->text(0).toStdString();
  EXPECT_TRUE(root->child(1)->text(0).contains(" x 02.01.00010 | ")) << root->child(1)->text(0).toStdString();
  EXPECT_TRUE(t.prompter.messages().empty());
}

}  // namespace
