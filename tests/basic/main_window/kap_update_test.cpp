// The basic edition's main window after its update check: the check's answer decides whether it ends.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "basic/main_window/kap_wnd.h"
#include "tests/basic/basic_fixture.h"
#include "tests/support/update_timer_cases.h"

namespace {

using namespace basic_test;

struct KapUpdate : BasicTest {
  KapUpdate() {
    context.folders.data = data.string() + "/";
    context.folders.temp = temp.string() + "/";
    // With this switch on, the window would close without the question the test expects.
    context.switches.closeWithoutQuestion = false;
    setting("URL", testing_support::kUpdateServer);
  }
};

TEST_F(KapUpdate, AnUpdateCheckThatFoundANewerSetUpEndsTheWindowAfterTheQuestion) {
  // The pass without a newer set-up comes first, so the message list is still empty when the
  // second pass expects exactly one entry.
  for (const bool newer : {false, true}) {
    int checks = 0;
    basic::KAP_WND window(nullptr, context, [&] { return ++checks, newer; }, startTime);
    ASSERT_TRUE(window.SETUP());
    ASSERT_TRUE(window.updateTimerArmed());
    // The answer must be waiting before the timer fires, because the question comes up inside
    // qWait below.
    if (newer) t.prompter.answer(true);
    window.show();
    // Runs the event loop long enough for the timer to fire; the counter then shows that it asked
    // once.
    QTest::qWait(1300);
    EXPECT_EQ(checks, 1) << newer;
    EXPECT_EQ(window.isVisible(), !newer) << newer;
    if (newer) {
      ASSERT_EQ(t.prompter.messages().size(), 1u);
      EXPECT_EQ(t.prompter.messages()[0].text, "Möchten Sie die Anwendung wirklich beenden ?");
      EXPECT_FALSE(context.tables.H_Server) << "the tables are closed";
    } else {
      EXPECT_TRUE(t.prompter.messages().empty());
      // This window is still open and has to be closed without a question. The switch goes back
      // off afterwards because the next pass needs the question.
      context.switches.closeWithoutQuestion = true;
      window.done(2);
      context.switches.closeWithoutQuestion = false;
    }
  }
}

}  // namespace
