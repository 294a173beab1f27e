/*
 * Checks BUCH_WND, which shows the stored book values of a position and offers to overwrite them
 * with the computed ones. The fixture opens a catalogue with one position of 12.5 minutes and 80
 * for material; SETUP gets the computed values as the text another window shows. The button
 * appears when the two pairs differ and the conditions for writing are met. A click asks first,
 * and the tests then compare the labels with what the table holds.
 */
#include "viewer/position/buch_wnd.h"

#include <gtest/gtest.h>

#include "tests/support/position_tables.h"
#include "tests/support/recording_waiter.h"
#include "tests/support/test_context.h"

namespace {

class BuchWndTest : public ::testing::Test {
 protected:
  BuchWndTest() {
    testing_support::makeFolders(context, t.dir.path());
    context.setWaiter(waiter);
    context.settings.maintainerMode = true;
    testing_support::openCatalogue(context, {.number = "01.02.0030", .ae = 12.5, .mat = 80});
  }

  QString text(viewer::BUCH_WND& w, const char* name) { return w.findChild<QLabel*>(name)->text(); }
  QPushButton* takeOver(viewer::BUCH_WND& w) { return w.findChild<QPushButton*>("PSHUEBERNAHMESTCKL"); }

  // Reads the values from the catalogue, not from the labels, so a test can tell a changed display
  // from a real write.
  std::pair<double, double> stored() { return testing_support::storedBookValues(context); }

  testing_support::TestContext t;
  testing_support::RecordingWaiter waiter;
  common::Context& context = t.context;
  QWidget owner;
};

TEST_F(BuchWndTest, TakeOverOnlyForTheMaintainerWhenTheValuesDiffer) {
  struct Case {
    const char* what;
    bool maintainer;
    bool bill;
    const char* minutes;
    const char* material;
    bool offered;
  } cases[] = {
      {"equal by value", true, true, "12,50", "80,00", false},
      {"minutes differ", true, true, "12,75", "80,00", true},
      {"material differs", true, true, "12,50", "81,20", true},
      {"equal as a duration", true, true, "00:12:30", "80,00", false},
      {"a duration that differs", true, true, "00:14:15", "80,00", true},
      {"a duration that cannot be read", true, true, "1:30:30", "81,20", false},
      {"not the maintainer", false, true, "12,75", "80,00", false},
      {"bill evaluation off", true, false, "12,75", "80,00", false},
  };
  for (const Case& c : cases) {
    context.settings.maintainerMode = c.maintainer;
    context.switches.billOfMaterial = c.bill;
    viewer::BUCH_WND w(&owner, context);
    ASSERT_TRUE(w.SETUP(c.minutes, c.material));
    EXPECT_EQ(w.windowTitle(), "Buchwerte anzeigen");
    EXPECT_EQ(text(w, "TXT30"), "EUR");
    EXPECT_EQ(text(w, "TXT41"), "12,50");
    EXPECT_EQ(text(w, "TXT40"), "80,00");
    EXPECT_EQ(takeOver(w)->isEnabled(), c.offered) << c.what;
    // The window is not shown in this test, so isVisible would be false in every case; isHidden
    // tells whether the button itself was hidden.
    EXPECT_EQ(takeOver(w)->isHidden(), !c.offered) << c.what;
  }
  EXPECT_TRUE(t.prompter.messages().empty());
}

TEST_F(BuchWndTest, AnsweringNoWritesNothing) {
  viewer::BUCH_WND w(&owner, context);
  w.SETUP("12,75", "81,20");
  t.prompter.answer(false);
  takeOver(w)->click();
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(t.prompter.messages()[0].caption, "Anfrage");
  EXPECT_EQ(t.prompter.messages()[0].text,
            "Die Werte der Stückliste AE=12,75 Mat=81,20\r\n"
            "entsprechen nicht denen der Buchausgabe AE=12,50 Mat=80,00\r\n"
            "Sollen die aktuell berechneten Werte wirklich übertragen werden ?");
  // After a No the button is closed for this window, while the label and the table keep the old
  // values.
  EXPECT_FALSE(takeOver(w)->isEnabled());
  EXPECT_EQ(text(w, "TXT41"), "12,50");
  EXPECT_EQ(stored(), std::make_pair(12.5, 80.0));
}

TEST_F(BuchWndTest, TakeOverWritesTheComputedValuesOnce) {
  {
    viewer::BUCH_WND w(&owner, context);
    // The position window showed its minutes as a duration: they are written as minutes, never as 0.
    w.SETUP("00:14:15", "81,20");
    t.prompter.answer(true);
    takeOver(w)->click();
    ASSERT_EQ(t.prompter.messages().size(), 2u);
    // The question already names the converted minutes: 14 + 15/60 = 14.25.
    EXPECT_NE(t.prompter.messages()[0].text.find("AE=14,25 Mat=81,20"), std::string::npos);
    EXPECT_EQ(t.prompter.messages()[1].caption, "Hinweis");
    EXPECT_EQ(t.prompter.messages()[1].text, "Die Buch-Werte wurden angepasst.");
    EXPECT_EQ(text(w, "TXT41"), "14,25");
    EXPECT_EQ(text(w, "TXT40"), "81,20");
    EXPECT_FALSE(takeOver(w)->isEnabled());
    // Record 0 means that no lock is left on the table after the write.
    EXPECT_EQ(context.tables.H_Server->lockedRecord(), 0u);
  }
  EXPECT_EQ(stored(), std::make_pair(14.25, 81.2));

  // A new window reads the values just written, finds them equal to the computed ones and offers
  // nothing more.
  viewer::BUCH_WND again(&owner, context);
  again.SETUP("14,25", "81,20");
  EXPECT_TRUE(takeOver(again)->isHidden());
}

}  // namespace
