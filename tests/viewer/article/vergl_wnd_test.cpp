/*
 * Checks the window that compares the prices of suppliers for one article. It is opened from an
 * article window, becomes its child, and follows the references of the article shown there. Both
 * windows work on the same tables, so the comparison must leave the article table's record and
 * order as they were. A click on a row goes the other way: it changes the article in the article
 * window, which then fills the comparison again. While the comparison is open its button is
 * disabled.
 */
#include "viewer/article/vergl_wnd.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QPushButton>
#include <memory>

#include "common/demo/catalogue_tables.h"
#include "common/tables/table_objects.h"
#include "tests/support/article_tables.h"
#include "tests/support/position_tables.h"
#include "tests/support/recording_launcher.h"
#include "tests/support/test_context.h"
#include "viewer/article/mat_wnd.h"

namespace {

namespace fs = std::filesystem;

// The article window of the main menu on the article fixture, where R1 links DXL 100001 (12,34), GH01 G100
// (13,00) and an article GH09 X999 that the article table lacks.
class VerglWndTest : public ::testing::Test {
 protected:
  // The references are added after the tables were built, so the catalogue indexes are built again
  // before the article window opens.
  VerglWndTest() {
    testing_support::makeFolders(context, t.dir.path());
    testing_support::buildArticleTables(context);
    EXPECT_TRUE(common::demo::fillTable(t.prompter, context, "REFERENZ", [](common::demo::Appender& r) {
      r.add({{"GH_KZ1", "RIRE"}, {"NUMMER", "R1"}, {"KATALOG", "01"}, {"GH_KZ", "GH01"}, {"SCHALTER", "3"},
             {"ART_NUM", "G100"}});
      r.add({{"GH_KZ1", "RIRE"}, {"NUMMER", "R1"}, {"KATALOG", "01"}, {"GH_KZ", "GH09"}, {"SCHALTER", "3"},
             {"ART_NUM", "X999"}});
    }));
    EXPECT_TRUE(common::demo::buildCatalogueIndexes(t.prompter, context));
    // These two index files are removed so that the article window starts without them and not
    // with entries from an earlier state.
    for (const char* index : {"INREFNUM.CDX", "INNUM.CDX"}) fs::remove(context.folders.data / index);
    context.setLauncher(launcher);
    articles = std::make_unique<viewer::MAT_WND>(nullptr, context);
    EXPECT_TRUE(articles->SETUP(0, true));
  }
  // The article window owns the comparison as a child, so this reset also ends a comparison still
  // open, before the tables close.
  ~VerglWndTest() override {
    articles.reset();
    common::DATABASECLOSE(context.tables);
  }

  // The comparison is looked up afresh on each call, so null means that none is open and no test
  // keeps a pointer to a deleted window.
  viewer::VERGL_WND* comparison() const { return articles->findChild<viewer::VERGL_WND*>(); }
  QPushButton* compareButton() const { return articles->findChild<QPushButton*>("PSHVERGLEICH"); }
  ui::ListView* list() const { return comparison()->findChild<ui::ListView*>("LISTVIEW1"); }
  QString value(const char* name) const { return comparison()->findChild<QLabel*>(name)->text(); }
  void releaseInList() {
    // Sends only the release, to the viewport, so the row has to be selected beforehand.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(list()->viewport(), &release);
  }

  testing_support::TestContext t;
  common::Context& context = t.context;
  testing_support::RecordingLauncher launcher;
  std::unique_ptr<viewer::MAT_WND> articles;
};

TEST_F(VerglWndTest, ListsTheSuppliersOfTheReferenceWithTheirDifference) {
  // Position and order are noted because the comparison searches the same table the article window
  // stands on.
  const std::uint32_t shown = context.tables.A_Server->recno();
  const std::size_t order = context.tables.A_Server->order();
  articles->PSHVERGLEICH();
  ASSERT_NE(comparison(), nullptr);
  EXPECT_FALSE(compareButton()->isEnabled());
  // The reference names three articles. X999 is not in the article table, which leaves DXL 100001
  // and GH01 G100.
  ASSERT_EQ(list()->model()->rowCount(), 2) << "no row for the article the table lacks";
  EXPECT_EQ(list()->value(0, "KZ").toString().trimmed(), "DXL");
  EXPECT_EQ(list()->value(0, "EK").toString(), "12,34");
  EXPECT_EQ(list()->value(1, "NUM").toString().trimmed(), "G100");
  EXPECT_EQ(list()->value(1, "EK").toString(), "13,00");
  EXPECT_EQ(list()->value(1, "MEH").toString(), "K.A.");
  EXPECT_EQ(list()->value(0, "BEZ").toString(), "Mantelleitung / grau / NYM-J 3x1,5");
  EXPECT_EQ(value("TXT101"), "2");
  // The difference is 13,00 - 12,34 = 0,66. Measured against the lower price that is 0,66 / 12,34
  // = 5,35 %, against the higher one 0,66 / 13,00 = 5,08 %.
  EXPECT_EQ(value("TXT102"), "0,66");
  EXPECT_EQ(value("TXT103"), "5,35");
  EXPECT_EQ(value("TXT104"), "5,08");
  EXPECT_EQ(context.tables.A_Server->recno(), shown) << "the article window keeps its article";
  EXPECT_EQ(context.tables.A_Server->order(), order);
  QDir().mkpath(QStringLiteral(QOR_BUILD_DIR "/screenshots"));
  comparison()->grab().save(QStringLiteral(QOR_BUILD_DIR "/screenshots/VERGL_WND.png"));

  // A click on a row shows that article in the article window, which refreshes the comparison.
  list()->setCurrentIndex(list()->model()->index(1, 0));
  // Making the row current is not enough; the release is what loads its article.
  releaseInList();
  EXPECT_EQ(articles->findChild<QLineEdit*>("SLE7")->text().trimmed(), "G100");
  EXPECT_EQ(list()->model()->rowCount(), 2);
  list()->clearSelection();
  releaseInList();
  ASSERT_FALSE(t.prompter.messages().empty());
  EXPECT_EQ(t.prompter.messages().back().text, "Warum klicken Sie in ein leeres Feld ?");

  comparison()->PSHCANCEL();
  // The closed window is deleted through a deferred delete event. No event loop runs in the test,
  // so the event is delivered by hand; otherwise the window would still be found.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(comparison(), nullptr);
  EXPECT_TRUE(compareButton()->isEnabled());
}

TEST_F(VerglWndTest, TheStoredGeometryIsRestored) {
  articles->PSHVERGLEICH();
  ASSERT_NE(comparison(), nullptr);
  const QSize initial = comparison()->size();
  // The size must differ from the initial one, or a window opened with its default size would pass
  // as well.
  comparison()->resize(initial + QSize(120, 80));
  comparison()->close();
  // The first window must really be gone, or the next lookup could return it instead of the new
  // one.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  articles->PSHVERGLEICH();
  ASSERT_NE(comparison(), nullptr);
  EXPECT_EQ(comparison()->size(), initial + QSize(120, 80));
}

TEST_F(VerglWndTest, AnEmptyReferenceTableOpensNoWindow) {
  // The tables are closed before REFERENZ is emptied through an object of its own, and the article
  // window is set up again afterwards to reopen them.
  common::DATABASECLOSE(context.tables);
  {
    common::TableObject references =
        common::OPEN_SERVER(t.prompter, context, context.folders.data / "REFERENZ.DBF", false);
    ASSERT_TRUE(references && references->zap());
  }
  ASSERT_TRUE(articles->SETUP(0, true));
  common::CLOSE_SERVER(t.prompter, context.tables.C_Server);  // the comparison opens it itself
  articles->PSHVERGLEICH();
  EXPECT_EQ(comparison(), nullptr);
  ASSERT_FALSE(t.prompter.messages().empty());
  EXPECT_EQ(t.prompter.messages().back().caption, "Daten");
  EXPECT_EQ(t.prompter.messages().back().text, "Referenzverweise wurden noch nicht eingelesen !\r\n"
                                               "Das Material der Stückliste kann nicht angezeigt werden.");
  // No comparison was opened, so the button must stay usable.
  EXPECT_TRUE(compareButton()->isEnabled());
}

}  // namespace
