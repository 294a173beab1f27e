/*
 * Checks the read-only text viewer: its caption, the optional record number, its result on closing
 * and the placing of its controls. SETUP has to be called before the controls are read, while the
 * size comes from the stored settings as early as the constructor. Modal runs are answered by a
 * timer queued beforehand, and the settings held by the fixture carry the geometry from one viewer
 * to the next.
 */
#include "viewer/text/infomle_wnd.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>

#include "tests/support/test_context.h"

namespace {

class InfoMleWndTest : public ::testing::Test {
 protected:
  // Settings kept in memory let a test read, reset and reuse the stored geometry within its own
  // fixture.
  InfoMleWndTest() { context.setWindowSettings(windowSettings); }

  testing_support::TestContext t;
  common::Context& context = t.context;
  common::MemoryWindowSettings windowSettings;
  QWidget owner;
};

TEST_F(InfoMleWndTest, CaptionTextAndRecordNumber) {
  viewer::INFOMLE_WND w(&owner, context);
  // An empty caption falls back to "Info". The text edit turns the CRLF of the stored text into a
  // single line feed.
  ASSERT_TRUE(w.SETUP("", "Vortext-Hinweis 1\r\nVortext-Hinweis 2"));
  EXPECT_EQ(w.windowTitle(), "Info");
  auto* text = w.findChild<QPlainTextEdit*>("MLE1");
  EXPECT_EQ(text->toPlainText(), "Vortext-Hinweis 1\nVortext-Hinweis 2");
  EXPECT_TRUE(text->isReadOnly());
  // isHidden() tells whether a label was hidden explicitly, so it works although the viewer itself
  // is never shown here; isVisible() would be false for all its controls.
  EXPECT_TRUE(w.findChild<QLabel*>("TXT1")->isHidden());
  EXPECT_TRUE(w.findChild<QLabel*>("TXT2")->isHidden());
  EXPECT_EQ(w.findChild<QLabel*>("TXT3")->text(), "Dieser Dialog kann in der Größe verändert werden");
  EXPECT_EQ(w.findChild<QPushButton*>("PSHCANCEL")->toolTip(), "Fenster schliessen - Beenden");

  viewer::INFOMLE_WND numbered(&owner, context);
  // Only a third argument brings up the record number and its label.
  numbered.SETUP("Vortext-Hinweise 01.02.0030", "Text", "17");
  EXPECT_EQ(numbered.windowTitle(), "Vortext-Hinweise 01.02.0030");
  EXPECT_FALSE(numbered.findChild<QLabel*>("TXT1")->isHidden());
  EXPECT_EQ(numbered.findChild<QLabel*>("TXT1")->text(), "17");
  EXPECT_EQ(numbered.findChild<QLabel*>("TXT2")->text(), "Satz-Nummer");
}

TEST_F(InfoMleWndTest, EveryWayOfClosingEndsWithTwoAndStoresTheGeometry) {
  // Runs one viewer modally, closes it in the given way and returns its result.
  const auto closeWith = [&](const std::function<void(viewer::INFOMLE_WND&)>& how) {
    auto w = std::make_unique<viewer::INFOMLE_WND>(&owner, context);
    // Fetched before the unique_ptr is moved into execAfterSetup, because the timer needs the
    // window afterwards.
    viewer::INFOMLE_WND* window = w.get();
    // Queued before the modal run, which blocks until the viewer closes; the resize gives the
    // closing a size to store.
    QTimer::singleShot(0, [window, how] {
      window->resize(480, 360);
      how(*window);
    });
    return ui::execAfterSetup(std::move(w), [](viewer::INFOMLE_WND& x) { return x.SETUP("", "Text"); });
  };
  EXPECT_EQ(closeWith([](viewer::INFOMLE_WND& w) { QTest::keyClick(&w, Qt::Key_Escape); }), 2);
  EXPECT_EQ(windowSettings.loadGeometry("INFOMLE_WND").width, 480);
  // Emptied between the runs, so that each way of closing has to store the size itself and cannot
  // pass on the previous one's.
  windowSettings.saveGeometry("INFOMLE_WND", {});
  EXPECT_EQ(closeWith([](viewer::INFOMLE_WND& w) { w.close(); }), 2);
  EXPECT_EQ(windowSettings.loadGeometry("INFOMLE_WND").height, 360);
  windowSettings.saveGeometry("INFOMLE_WND", {});
  EXPECT_EQ(closeWith([](viewer::INFOMLE_WND& w) { w.findChild<QPushButton*>("PSHCANCEL")->click(); }), 2);
  EXPECT_EQ(windowSettings.loadGeometry("INFOMLE_WND").width, 480);

  // The next viewer opens with the stored size.
  viewer::INFOMLE_WND next(&owner, context);
  EXPECT_EQ(next.size(), QSize(480, 360));
}

TEST_F(InfoMleWndTest, EnlargingStretchesTheTextAndMovesTheBottomRow) {
  viewer::INFOMLE_WND w(&owner, context);
  w.SETUP("", "Text", "5");
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  auto geometry = [&](const char* name) { return w.findChild<QWidget*>(name)->geometry(); };
  EXPECT_EQ(geometry("MLE1"), QRect(16, 33, 430, 240));
  EXPECT_EQ(geometry("PSHCANCEL"), QRect(400, 280, 40, 40));
  const QRect number = geometry("TXT1");
  const QRect note = geometry("TXT3");
  // The text box grows by 100 and 70, so the viewer started at 450 by 330. The cancel button moves
  // by both amounts, the record number only down, and the note TXT3 stays where it is.
  w.resize(550, 400);
  w.SETDYNCONTROLS(true);
  EXPECT_EQ(geometry("MLE1"), QRect(16, 33, 530, 310));
  EXPECT_EQ(geometry("PSHCANCEL"), QRect(500, 350, 40, 40));
  EXPECT_EQ(geometry("TXT1"), number.translated(0, 70));
  EXPECT_EQ(geometry("TXT3"), note);
}

}  // namespace
