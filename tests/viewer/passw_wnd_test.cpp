/*
 * Checks the password prompt PASSW_WND: when its OK button opens, which result each way out gives,
 * and how a wrong entry delays the next check. The entry is compared on every change of the text,
 * and the outcome drives both matched() and the button. Tests that are not about the delay can set
 * the pause to zero.
 */
#include "viewer/tools/passw_wnd.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

#include "tests/support/test_context.h"

namespace {

using namespace std::chrono_literals;

struct PasswWndTest : ::testing::Test {
  testing_support::TestContext t;

  // Sends the key straight to the window and returns after it was handled, so the window needs
  // neither focus nor activation.
  static void key(QWidget& window, int code) {
    QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier);
    QApplication::sendEvent(&window, &press);
  }
  static QLineEdit* entry(viewer::PASSW_WND& w) { return w.findChild<QLineEdit*>("SLE1"); }
  static QPushButton* ok(viewer::PASSW_WND& w) { return w.findChild<QPushButton*>("PSHOK"); }
};

TEST_F(PasswWndTest, OkFollowsTheTrimmedEntry) {
  viewer::PASSW_WND w(nullptr, t.context, std::string("QV"));
  EXPECT_EQ(w.windowTitle(), "Kennwort-Abfrage");
  EXPECT_FALSE(w.windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_EQ(entry(w)->echoMode(), QLineEdit::Password);
  EXPECT_FALSE(ok(w)->isEnabled());
  // The steps run in one window, so each also checks the change from the one before. Outer blanks
  // are ignored, but case and extra characters count: " QV " passes, "qv" and "QVX" do not.
  const struct {
    const char* text;
    bool enabled;
  } steps[] = {{"QV", true}, {" QV ", true}, {"QVX", false}, {"qv", false}, {"QV", true}, {"", false}};
  // Without a pause the step after a wrong entry is judged at once.
  w.setWrongEntryPause(0ms);
  for (const auto& step : steps) {
    entry(w)->setText(QString::fromLatin1(step.text));
    EXPECT_EQ(ok(w)->isEnabled(), step.enabled) << step.text;
    EXPECT_EQ(w.matched(), step.enabled) << step.text;
  }
}

TEST_F(PasswWndTest, ResultsOfTheWaysOut) {
  {
    viewer::PASSW_WND w(nullptr, t.context, std::string("QV"));
    w.show();
    entry(w)->setText("xx");
    key(w, Qt::Key_Return);  // Enter with a wrong entry does nothing
    EXPECT_TRUE(w.isVisible());
    key(w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), viewer::PASSW_WND::kCancelled);
  }
  {
    viewer::PASSW_WND w(nullptr, t.context, std::string("QV"));
    w.show();
    entry(w)->setText("QV");
    w.findChild<QPushButton*>("PSHCANCEL")->click();  // "Beenden" after a match passes
    EXPECT_EQ(w.result(), viewer::PASSW_WND::kPassed);
  }
  {
    viewer::PASSW_WND w(nullptr, t.context, std::string("QV"));
    w.show();
    entry(w)->setText("QV");
    key(w, Qt::Key_Return);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), viewer::PASSW_WND::kPassed);
  }
  {
    viewer::PASSW_WND w(nullptr, t.context);  // no password given: the prompt's own default
    w.show();
    entry(w)->setText(QString::fromLatin1(common::kPromptDefaultPassword));
    ok(w)->click();
    EXPECT_EQ(w.result(), viewer::PASSW_WND::kPassed);
  }
}

TEST_F(PasswWndTest, TypingAfterAWrongEntryWaitsForThePause) {
  viewer::PASSW_WND w(nullptr, t.context, std::string("QV"));
  w.setWrongEntryPause(150ms);
  w.show();
  // The V arrives during the 150 ms pause that Q started, so the button is still closed although
  // the text is already right. It opens by itself when the pause ends; 2000 ms is just the limit
  // for waiting.
  QTest::keyClicks(entry(w), "QV");  // "Q" alone is a wrong entry
  EXPECT_FALSE(ok(w)->isEnabled());
  EXPECT_TRUE(QTest::qWaitFor([&] { return ok(w)->isEnabled(); }, 2000));
  EXPECT_TRUE(w.matched());
}

}  // namespace
