/*
 * Drives the progress dialog, the wait box and the progress adapter through their public calls and
 * reads the outcome back from child widgets found by object name. The dialog and the wait box are
 * tried alone first, then the adapter that opens one of them per run, and last a real index build
 * that reports through the adapter. Two cancel states run through the tests: the dialog's own, and
 * a process-wide flag that the dialog gets by reference. A run starts with a total, is fed
 * positions while it works, and has to be closed by its caller unless the Cancel button has closed
 * it.
 */
#include "ui/feedback_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "common/catalog/index_build.h"
#include "common/catalog/structures.h"
#include "common/catalog/table_files.h"
#include "common/tables/table_objects.h"
#include "tests/support/recording_prompter.h"
#include "tests/support/temp_dir.h"
#include "ui/dialog_progress.h"

namespace {

// The label must exist under this name: findChild gives null for an unknown name or another widget
// type, and the result is used unchecked.
QString textOf(const QWidget& dialog, const char* name) { return dialog.findChild<QLabel*>(name)->text(); }

struct FeedbackTest : ::testing::Test {
  // GoogleTest builds a new fixture for each test, so the flag starts clear every time. It must
  // outlive the dialog, which writes to it.
  bool processCancel = false;
};

TEST_F(FeedbackTest, CountTextsBarAndPercent) {
  ui::DLGFEEDBACK dialog(nullptr, processCancel);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Rückmeldung"));
  dialog.setCOUNT(0);
  // A total of 0 is taken as 1, so a percentage has a divisor.
  EXPECT_EQ(dialog.COUNT(), 1u);
  dialog.setCOUNT(150);
  EXPECT_TRUE(dialog.UPDATETEXT("Erstelle Index INPOS", "150"));
  EXPECT_EQ(textOf(dialog, "TXTFEEDBACK"), "Erstelle Index INPOS");
  EXPECT_EQ(textOf(dialog, "TXT2"), "150");
  EXPECT_EQ(textOf(dialog, "TXT1"), "00:00:00");

  EXPECT_TRUE(dialog.UPDATEBAR(76));  // 50.6 % is cut to 50
  EXPECT_EQ(dialog.findChild<QProgressBar*>("BARFEEDBACK")->value(), 50);
  EXPECT_EQ(textOf(dialog, "TXTPERCENT"), "50 %");
  // A position past the total is capped: 1000 of 150 would be 666 %, and the bar stops at 100.
  EXPECT_TRUE(dialog.UPDATEBAR(1000));
  EXPECT_EQ(dialog.findChild<QProgressBar*>("BARFEEDBACK")->value(), 100);

  // UPDATE changes the text line and the percentage only when the bar moves; without a text the line stays.
  dialog.setCOUNT(100);
  EXPECT_TRUE(dialog.UPDATE(30, QStringLiteral("a")));
  // With a total of 100 both calls give 30 %, so the second one moves nothing and its text "b" is
  // dropped.
  EXPECT_TRUE(dialog.UPDATE(30, QStringLiteral("b")));
  EXPECT_EQ(textOf(dialog, "TXTFEEDBACK"), "a");
  EXPECT_TRUE(dialog.UPDATE(40));
  EXPECT_EQ(textOf(dialog, "TXTFEEDBACK"), "a");
  EXPECT_EQ(textOf(dialog, "TXTPERCENT"), "40 %");
  dialog.setPERCENT(false);
  // The bar moves on from 40 and so takes the text "c", while the percent label keeps its last
  // value because the percentage is switched off.
  EXPECT_TRUE(dialog.UPDATE(60, QStringLiteral("c")));
  EXPECT_EQ(textOf(dialog, "TXTPERCENT"), "40 %");
  EXPECT_EQ(textOf(dialog, "TXTFEEDBACK"), "c");
}

TEST_F(FeedbackTest, EscStopsOnlyTheDialog) {
  ui::DLGFEEDBACK dialog(nullptr, processCancel);
  dialog.setCANCEL(false);
  dialog.setCANCEL(true);  // does not enable it again
  auto* cancel = dialog.findChild<QPushButton*>("PSHCANCEL");
  EXPECT_FALSE(cancel->isEnabled());
  EXPECT_EQ(cancel->toolTip(), QStringLiteral("Abbrechen"));
  dialog.showCentred();
  EXPECT_EQ(QApplication::activeModalWidget(), &dialog);

  // Esc works although the button is disabled. It marks the dialog as cancelled and leaves the
  // process-wide flag alone, so one run stops and the program's other work does not.
  QTest::keyClick(&dialog, Qt::Key_Escape);
  EXPECT_TRUE(dialog.cancelled());
  EXPECT_FALSE(processCancel);
  // After a cancel the updates return false, which is the caller's signal to leave its loop.
  EXPECT_FALSE(dialog.UPDATEBAR(10));
  EXPECT_FALSE(dialog.UPDATETEXT("x", "1"));
  EXPECT_TRUE(dialog.isVisible());  // the caller ends it
  dialog.ENDDIALOG();
}

TEST_F(FeedbackTest, CancelSetsBothFlagsAndEndsTheDialogOnce) {
  ui::DLGFEEDBACK dialog(nullptr, processCancel);
  QSignalSpy finished(&dialog, &QDialog::finished);
  dialog.showCentred();
  // Unlike Esc, the button sets the process-wide flag as well and closes the window itself.
  QTest::mouseClick(dialog.findChild<QPushButton*>("PSHCANCEL"), Qt::LeftButton);
  EXPECT_TRUE(dialog.cancelled());
  EXPECT_TRUE(processCancel);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), ui::DLGFEEDBACK::kEndResult);
  EXPECT_FALSE(dialog.UPDATEBAR(1));
  // A caller ends its dialog after the loop even if the click has closed it already. The second
  // end must not emit finished again, or a listener would handle the same end twice.
  dialog.ENDDIALOG();
  EXPECT_EQ(finished.count(), 1);
}

// While the dialog stands, the events it lets run reach no other window: no conflicting work can start.
TEST_F(FeedbackTest, OtherWindowsTakeNoInputDuringTheRun) {
  QWidget other;
  auto* button = new QPushButton("Start", &other);
  int clicks = 0;
  QObject::connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
  other.show();
  // The window has to be on screen before a click can reach it through its native handle.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));

  ui::DLGFEEDBACK dialog(&other, processCancel);
  dialog.setCOUNT(10);
  dialog.showCentred();
  // A click as the window system delivers it.
  const QPoint centre = button->geometry().center();
  // Sent to the window and not to the button, the click takes the route on which a modal dialog
  // blocks input.
  QTest::mouseClick(other.windowHandle(), Qt::LeftButton, {}, centre);
  // Each update lets waiting events run, so a click that was merely delayed would be counted here.
  for (int i = 1; i <= 10; ++i) EXPECT_TRUE(dialog.UPDATEBAR(i));
  EXPECT_EQ(clicks, 0);
  dialog.ENDDIALOG();
  // The same click at the same point counts now, which shows that the position was right and that
  // the dialog had kept it away.
  QTest::mouseClick(other.windowHandle(), Qt::LeftButton, {}, centre);
  EXPECT_EQ(clicks, 1);
}

TEST_F(FeedbackTest, TheWaitBoxShowsItsTextAndIgnoresEsc) {
  QWidget owner;
  ui::WARTE_WND box(&owner, "Datei-Reorganisation\r\nbitte warten");
  box.Show();
  EXPECT_TRUE(box.isVisible());
  EXPECT_TRUE(box.windowFlags() & Qt::FramelessWindowHint);
  // The line break passed as \r\n arrives in the label as a single \n.
  EXPECT_EQ(textOf(box, "TXT1"), "Datei-Reorganisation\nbitte warten");
  QTest::keyClick(&box, Qt::Key_Escape);
  EXPECT_TRUE(box.isVisible());
  box.EndDialog();
  EXPECT_FALSE(box.isVisible());
}

TEST_F(FeedbackTest, TheProgressSeamOpensOneWindowPerRun) {
  ui::DialogProgress progress(processCancel);
  // Caption and cancel permission are set before start and hold for one run.
  progress.setCaption("Indiziere Datenbanken");
  progress.setCancelAllowed(false);
  progress.start(250, "Erstelle Index INEAN");
  ui::DLGFEEDBACK* dialog = progress.feedback();
  ASSERT_TRUE(dialog);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Indiziere Datenbanken"));
  EXPECT_FALSE(dialog->findChild<QPushButton*>("PSHCANCEL")->isEnabled());
  EXPECT_EQ(textOf(*dialog, "TXT2"), "250");
  progress.setPosition(125);
  EXPECT_EQ(textOf(*dialog, "TXTPERCENT"), "50 %");
  QTest::keyClick(dialog, Qt::Key_Escape);
  EXPECT_TRUE(progress.cancelled());
  // After finish the adapter has no window and no cancel state, so the pointer fetched above must
  // not be used from here on.
  progress.finish();
  EXPECT_FALSE(progress.feedback());
  EXPECT_FALSE(progress.cancelled());

  // The next run starts with the defaults; one of unknown length shows the wait box.
  progress.start(3, "weiter");
  EXPECT_EQ(progress.feedback()->windowTitle(), QStringLiteral("Rückmeldung"));
  EXPECT_TRUE(progress.feedback()->findChild<QPushButton*>("PSHCANCEL")->isEnabled());
  // A start without a finish before it replaces the open dialog. The total of 0 stands for an
  // unknown length.
  progress.start(0, "Datei-Reorganisation");
  EXPECT_FALSE(progress.feedback());
  ASSERT_TRUE(progress.waitBox());
  EXPECT_EQ(textOf(*progress.waitBox(), "TXT1"), "Datei-Reorganisation");
  // A position is accepted although the wait box has no bar to show it.
  progress.setPosition(5);
  EXPECT_FALSE(progress.cancelled());
  progress.finish();
  EXPECT_FALSE(progress.waitBox());
}

// Esc pressed while an index is built stops the build; the process-wide flag stays clear.
TEST_F(FeedbackTest, EscStopsAnIndexBuild) {
  testing_support::TempDir dir;
  testing_support::RecordingPrompter prompter;
  common::NullProgress none;
  // The context wants a progress object when it is built, but the dialog adapter needs the
  // context's cancel flag first. The null progress fills the gap until setProgress replaces it.
  common::Context context(prompter, none);
  ui::DialogProgress progress(context.cancel);
  context.setProgress(progress);
  ASSERT_TRUE(common::catalog::createTable(dir / "QOR.DBF", common::catalog::DBSTRUC_QOR(), dbf::Driver::Cdx));
  common::TableObject table = common::OPEN_SERVER(prompter, context, dir / "QOR.DBF", false);
  ASSERT_TRUE(common::SERVER_OK(table));
  for (int i = 0; i < 500; ++i) ASSERT_TRUE(table->appendBlank());

  // Esc reaches the dialog in the events its first update lets run.
  QTimer::singleShot(0, [&progress] {
    // The timer fires once, in the first events that run. The check keeps the key press off a null
    // pointer should no dialog be open by then.
    if (progress.feedback()) QTest::keyClick(progress.feedback(), Qt::Key_Escape);
  });
  EXPECT_FALSE(common::catalog::INDEX(prompter, context, *table, dir / "INPOS", "LPOSNR"));
  EXPECT_FALSE(context.cancel);
  // One message is expected for the stopped build; the assert also guards the access to element 0
  // below.
  ASSERT_EQ(prompter.messages().size(), 1u);
  EXPECT_NE(prompter.messages()[0].text.find("Fehler bei Indizierung"), std::string::npos);
  EXPECT_FALSE(progress.feedback());
  // No index file may stay behind, since a later run could take a half-built one for complete.
  EXPECT_FALSE(std::filesystem::exists(dir / "INPOS.CDX"));
}

}  // namespace
