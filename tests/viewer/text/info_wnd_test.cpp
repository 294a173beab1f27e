#include "ui/windows/info_wnd.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFontDialog>
#include <QFontInfo>
#include <QTest>
#include <QTimer>
#include <cmath>

#include "tests/support/position_tables.h"
#include "tests/support/test_context.h"
#include "ui/child_registry.h"

namespace {

// The position window as far as the viewer sees it: a child registry and the re-enable call.
class OwnerWindow : public QWidget, public ui::ChildRegistry {
  Q_OBJECT

 public:
  // Goes up by one for each window closed, which shows that the owner is told exactly once.
  int wholeTextReleased = 0;

 public slots:
  // Declared as a slot of a Q_OBJECT class, so that it can also be invoked by name through the
  // meta-object.
  void PSHGESTEXTRES() { ++wholeTextReleased; }
};

// Holds one position with two pre-texts and one bill row. The owner is declared last and so
// destroyed first, before the settings and the context.
class InfoWndTest : public ::testing::Test {
 protected:
  InfoWndTest() {
    testing_support::makeFolders(context, t.dir.path());
    context.setWindowSettings(windowSettings);
    // Has to be on before a window is set up; with it off, CHK4 is disabled.
    context.switches.preText = true;
    // The passage in <B> tags is part of the stored text but stays out of the display until
    // TAG(true) is followed by UPDATE.
    testing_support::openCatalogue(context, {.number = "01.02.0030",
                                             .shortText = "Abzweigdose AP",
                                             .positionText = "Dose auf Putz setzen. <B>nur trocken</B>",
                                             .metavtnr = "01.02.10"});
    testing_support::openPreTexts(context, {{"01.02.10", "Installationsarbeiten"}, {"01.02.11", "Zusatzhinweis"}});
    // The number has 14 digits on purpose: the listing cuts it to 13, 40112345678901 becoming
    // 4011234567890, so that the columns stay aligned.
    testing_support::openBill(context, {{2.5, "40112345678901", "Abzweigdose", "AP 7"}});
  }

  QString shown(ui::INFO_WND& w) { return w.findChild<QPlainTextEdit*>("MLE1")->toPlainText(); }
  QCheckBox* check(ui::INFO_WND& w, const char* name) { return w.findChild<QCheckBox*>(name); }

  testing_support::TestContext t;
  common::Context& context = t.context;
  common::MemoryWindowSettings windowSettings;
  OwnerWindow owner;
};

TEST_F(InfoWndTest, SetUpShowsTheTextAndRegistersWithTheOwner) {
  ui::INFO_WND w(&owner, context);
  EXPECT_EQ(w.windowTitle(), "Leistungs-Nr.");
  ASSERT_TRUE(w.SETUP(false));
  EXPECT_TRUE(owner.GETCHILD("Info_wnd"));
  EXPECT_EQ(w.windowTitle(), " Leistung-Pos. > 01.02.0030");
  // The second line comes from the pre-text whose number equals the position's metavtnr, 01.02.10;
  // the other pre-text, 01.02.11, appears only with CHK4.
  EXPECT_EQ(shown(w), "01.02.0030 [ Abzweigdose AP ]\nInstallationsarbeiten\nDose auf Putz setzen.\n");
  for (const char* name : {"CHK1", "CHK2", "CHK3", "CHK4"}) {
    EXPECT_FALSE(check(w, name)->isChecked()) << name;
    EXPECT_TRUE(check(w, name)->isEnabled()) << name;
  }
  // QFontInfo reports the font really in use, not the one asked for; the columns of the bill line
  // up only in a fixed-pitch font.
  EXPECT_TRUE(QFontInfo(w.findChild<QPlainTextEdit*>("MLE1")->font()).fixedPitch());
  EXPECT_EQ(w.findChild<QPlainTextEdit*>("MLE1")->font().pointSize(), 12);
}

TEST_F(InfoWndTest, CheckBoxesRebuildTheTextAtOnce) {
  ui::INFO_WND w(&owner, context);
  w.SETUP(false);
  w.show();
  check(w, "CHK3")->click();
  check(w, "CHK4")->click();
  // CHK3 adds the bill with the quantity 2.5 written as 2,50, and CHK4 adds the further pre-text
  // between > and <.
  EXPECT_EQ(shown(w),
            "01.02.0030 [ Abzweigdose AP ]\n"
            "Installationsarbeiten\n"
            "Dose auf Putz setzen.\n"
            "\n"
            "Stückliste bestehend aus:\n"
            "   Menge Art.Nummer    Bezeichnung\n"
            "    2,50 4011234567890 Abzweigdose AP 7 \n"
            "\n"
            "Zusätzlicher Hinweistext:\n"
            ">Zusatzhinweis<");
  // Listing the rows moves the record pointer of the shared bill table; afterwards it must stand
  // on record 1 again and not behind the last row.
  EXPECT_EQ(context.tables.P_Server->recno(), 1u);
  check(w, "CHK1")->click();
  check(w, "CHK2")->click();
  // With CHK1 and CHK2 both on, the short text in brackets is gone and number, pre-text and
  // position text run on in one line; the bill still starts after a blank line.
  EXPECT_TRUE(shown(w).startsWith("01.02.0030 Installationsarbeiten Dose auf Putz setzen.\n\nStückliste"));

  // The owner's "Buch-Hinweistexte anzeigen": TAG, then UPDATE.
  w.TAG(true);
  w.UPDATE();
  EXPECT_TRUE(shown(w).contains("Dose auf Putz setzen. HINWEIS: nur trocken\n"));
}

TEST_F(InfoWndTest, WithoutBillRowsOrPreTextTableNoBlocks) {
  // Replaces the fixture's one-row bill by an empty one.
  testing_support::openBill(context, {});
  ui::INFO_WND w(&owner, context);
  w.SETUP(false);
  check(w, "CHK3")->click();
  check(w, "CHK4")->click();
  // Without bill rows CHK4 adds nothing either, although the pre-text switch is still on: neither
  // block leaves a heading behind.
  EXPECT_EQ(shown(w), "01.02.0030 [ Abzweigdose AP ]\nInstallationsarbeiten\nDose auf Putz setzen.\n");

  context.switches.preText = false;
  testing_support::openBill(context, {{1, "K-17", "Schelle", ""}});
  // A second window is needed because the changed switch shows in the state of CHK4 after set-up.
  ui::INFO_WND off(&owner, context);
  off.SETUP(false);
  EXPECT_FALSE(check(off, "CHK4")->isEnabled());
  // click() does nothing on a disabled button, so the box is ticked by setChecked; the hint block
  // must stay away even then.
  check(off, "CHK4")->setChecked(true);
  check(off, "CHK3")->click();
  EXPECT_TRUE(shown(off).contains("K-17"));
  EXPECT_FALSE(shown(off).contains("Hinweistext"));
}

TEST_F(InfoWndTest, ClipboardTakesWhatTheFieldHolds) {
  ui::INFO_WND w(&owner, context);
  w.SETUP(false);
  w.show();
  // A widget has the focus only in an active window, so the window has to be on screen before the
  // focus is checked at the end.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  auto* text = w.findChild<QPlainTextEdit*>("MLE1");
  // This line exists in the field only. Finding it on the clipboard proves that the field is
  // copied and not a text built anew from the tables.
  text->appendPlainText("vom Benutzer ergänzt");
  w.findChild<QPushButton*>("PSHCLIP")->click();
  EXPECT_EQ(QApplication::clipboard()->text(), text->toPlainText());
  EXPECT_TRUE(QApplication::clipboard()->text().endsWith("vom Benutzer ergänzt"));
  EXPECT_TRUE(text->hasFocus());
}

TEST_F(InfoWndTest, FontDialogSetsTheFontOrKeepsThePreset) {
  ui::INFO_WND w(&owner, context);
  w.SETUP(false);
  w.show();
  auto* text = w.findChild<QPlainTextEdit*>("MLE1");
  const QFont preset = text->font();
  // The font dialog is modal and blocks the call that opens it. The answer is therefore queued
  // beforehand: the timer fires inside the dialog's own event loop and finds it as the active
  // modal widget. Call this before opening the dialog.
  auto answerDialog = [](bool accept) {
    QTimer::singleShot(0, [accept] {
      auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      QFont chosen(QStringLiteral("Liberation Serif"), 16);
      // Set in both cases, so that rejecting has a different font to discard.
      dialog->setCurrentFont(chosen);
      accept ? dialog->accept() : dialog->reject();
    });
  };
  // Taken before any font is chosen: neither a rejected nor an accepted font, even at 16 points
  // instead of 12, may move or resize the text box.
  const QRect placed = text->geometry();
  answerDialog(false);
  w.PSHFONT();
  EXPECT_EQ(text->font(), preset);
  EXPECT_EQ(text->geometry(), placed) << "the text box stays above the controls below it";

  answerDialog(true);
  w.findChild<QPushButton*>("PSHFONT")->click();
  EXPECT_EQ(text->font().pointSize(), 16);
  // Holds only where this font is installed, because QFontInfo names the substitute otherwise.
  EXPECT_EQ(QFontInfo(text->font()).family(), "Liberation Serif");
  EXPECT_EQ(text->geometry(), placed);
  EXPECT_LT(text->geometry().bottom(), w.findChild<QWidget*>("TXT1")->y());
}

TEST_F(InfoWndTest, ControlsArePlacedForTheSizeAndFollowIt) {
  ui::INFO_WND w(&owner, context);
  w.SETUP(false);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  // The design width 655, or wider where the check boxes' captions need it in the font at hand.
  const int width = w.width();
  EXPECT_GE(width, 655);
  // The size at set-up is also the smallest size the user can drag the window to.
  EXPECT_EQ(w.minimumSize(), QSize(width, 300));
  // Horizontal measures are scaled by the real width over the design width, vertical ones are
  // fixed. At 655 the factor is 1 and MLE1 starts at 18 - 4 = 14 and is 655 - 20 = 635 wide; a
  // wider window moves and widens it in proportion.
  const double fx = width / 655.0;
  // Rounds to the nearest pixel; cutting off the fraction instead could miss the expected
  // rectangles by one.
  const auto x = [](double value) { return static_cast<int>(std::lround(value)); };
  auto geometry = [&](const char* name) { return w.findChild<QWidget*>(name)->geometry(); };
  EXPECT_EQ(geometry("MLE1"), QRect(x(18 * fx - 4), 13, x(width - 20 * fx), 215));
  EXPECT_EQ(geometry("TXT1"), QRect(x(18 * fx - 4), 235, x(230 * fx), 40));
  EXPECT_EQ(geometry("CHK4").topLeft(), QPoint(x(18 * fx - 4 + 240), 280));
  EXPECT_GE(geometry("CHK4").width(), x(200 * fx));
  EXPECT_EQ(geometry("PSHCANCEL"), QRect(x(width - 50 * fx), 250, x(40 * fx), 40));
  EXPECT_EQ(geometry("PSHCLIP"), QRect(x(width - 200 * fx), 235, x(140 * fx), 20));
  for (const char* check : {"CHK1", "CHK2", "CHK3", "CHK4"}) {
    EXPECT_LT(geometry(check).right(), geometry("PSHCLIP").left()) << check << " ends before the buttons";
  }
  const QRect chk4 = geometry("CHK4");
  const QRect cancel = geometry("PSHCANCEL");
  w.resize(width + 100, 350);
  w.SETDYNCONTROLS(true);
  // The extra 100 by 50 pixels go to the text box, 215 + 50 = 265 in height. The check boxes only
  // move down, and the cancel button keeps its distance from the lower right corner.
  EXPECT_EQ(geometry("MLE1"), QRect(x(18 * fx - 4), 13, x(width - 20 * fx) + 100, 265));
  EXPECT_EQ(geometry("CHK4"), chk4.translated(0, 50));
  EXPECT_EQ(geometry("PSHCANCEL"), cancel.translated(100, 50));
}

TEST_F(InfoWndTest, ClosingStoresTheGeometryAndTellsTheOwner) {
  {
    // Created with new because WA_DeleteOnClose lets Qt delete the window; a window on the stack
    // would be destroyed twice. After PSHCANCEL the pointer is not used again.
    auto* w = new ui::INFO_WND(&owner, context);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->SETUP(false);
    w->show();
    w->resize(900, 320);
    w->PSHCANCEL();
    EXPECT_FALSE(owner.GETCHILD("INFO_WND"));
    EXPECT_EQ(owner.wholeTextReleased, 1);
    EXPECT_EQ(windowSettings.loadGeometry("INFO_WND").width, 900);
    EXPECT_EQ(windowSettings.loadGeometry("INFO_WND").height, 320);
  }
  ui::INFO_WND again(&owner, context);
  // The stored size is applied by the constructor, before SETUP is called.
  EXPECT_EQ(again.size(), QSize(900, 320));
  again.SETUP(false);
  again.show();
  // Escape has to take the same way out as the button: the owner is told a second time.
  QTest::keyClick(&again, Qt::Key_Escape);
  EXPECT_FALSE(again.isVisible());
  EXPECT_EQ(owner.wholeTextReleased, 2);
  EXPECT_FALSE(owner.GETCHILD("INFO_WND"));

  // A stored size of 500 by 200 lies below the minimum in both directions, so the window opens at
  // its minimum instead.
  windowSettings.saveGeometry("INFO_WND", {10, 10, 500, 200});
  ui::INFO_WND smaller(&owner, context);
  EXPECT_EQ(smaller.size(), smaller.minimumSize()) << "never below its size at set-up";
  EXPECT_GE(smaller.width(), 655);
}

}  // namespace

#include "info_wnd_test.moc"
