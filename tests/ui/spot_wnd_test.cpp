/*
 * Checks a frameless, modeless notice that closes after a number of seconds and deletes itself.
 * SEND sets the text and starts the timer, and a QPointer lets the test see the deletion.
 */
#include "ui/spot_wnd.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPointer>
#include <QTest>

#include "tests/support/recording_prompter.h"

namespace {

struct SpotWndTest : ::testing::Test {
  testing_support::RecordingPrompter prompter;
  common::NullProgress progress;
  common::Context context{prompter, progress};
};

TEST_F(SpotWndTest, ShowsTheTextFramelessAndClosesItselfAfterTheSeconds) {
  QPointer<ui::SPOT_WND> notice = new ui::SPOT_WND(nullptr, context, "Sicherung");
  // 7 seconds become 7000 ms, and CR LF reaches the label as one newline.
  notice->SEND("Datensicherung erstellt\r\nin /e/SICHERUNG", 7);
  EXPECT_EQ(notice->timer().interval(), 7000);
  EXPECT_TRUE(notice->timer().isActive()) << "the time runs from SEND, not from Show";
  EXPECT_EQ(notice->findChild<QLabel*>("TXT1")->text(), "Datensicherung erstellt\nin /e/SICHERUNG");
  EXPECT_TRUE(notice->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_FALSE(notice->isModal());
  EXPECT_EQ(notice->windowTitle(), "Sicherung");

  notice->SEND("kurz", 1);
  notice->show();
  EXPECT_TRUE(notice->isVisible());
  // Looks every 50 ms and stops once the pointer is null, after 3 seconds at the latest.
  for (int waited = 0; notice && waited < 3000; waited += 50) QTest::qWait(50);
  EXPECT_TRUE(notice.isNull()) << "closed and deleted itself";
}

}  // namespace
