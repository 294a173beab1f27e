/*
 * Drives the article print dialog through its named controls and checks which options depend on
 * each other, how a print run is cancelled and how the shell opens the dialog. The dialog tests
 * share one fixture whose window exists from the start, while SETUP is called by the test, so
 * switches can still be changed before it. Printing and the modal dialog both block the caller; a
 * zero timer queued beforehand acts from inside them. The print result is read from the text file
 * in the temp folder, and questions and messages are recorded by the prompter.
 */
#include "viewer/article/artdruck_wnd.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QTimer>

#include "common/tables/table_objects.h"
#include "tests/support/article_tables.h"
#include "tests/support/file_text.h"
#include "tests/support/position_tables.h"
#include "tests/support/recording_launcher.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_context.h"
#include "tests/viewer/shell_fakes.h"
#include "viewer/shell/shell_window.h"

namespace {

// The window is a member and so is constructed before the constructor body creates the folders and
// tables. This works because the data is needed only from SETUP on, which a test must call itself.
class ArtdruckWndTest : public ::testing::Test {
 protected:
  ArtdruckWndTest() {
    testing_support::makeFolders(context, t.dir.path());
    testing_support::buildArticleTables(context);
    context.setLauncher(launcher);
  }
  ~ArtdruckWndTest() override { common::DATABASECLOSE(context.tables); }

  template <class Control>
  Control* control(const char* name) {
    return window.findChild<Control*>(name);
  }
  // click() does nothing on a disabled button, so a test can tick a dependent box only after the
  // option that enables it.
  void click(const char* name) {
    auto* button = control<QAbstractButton>(name);
    button->click();
  }
  // setCurrentIndex() does not emit activated, which Qt reserves for a choice by the user. The
  // dialog reacts to that signal, so it is emitted here by hand.
  void chooseSupplier(int index) {
    auto* suppliers = control<QComboBox>("CMB1");
    suppliers->setCurrentIndex(index);
    emit suppliers->activated(index);
  }

  testing_support::TestContext t;
  common::Context& context = t.context;
  testing_support::RecordingLauncher launcher;
  viewer::ARTDRUCK_WND window{nullptr, context};
};

TEST_F(ArtdruckWndTest, WithoutBillOfMaterialItDoesNotOpen) {
  context.switches.billOfMaterial = false;
  EXPECT_FALSE(window.SETUP());
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(t.prompter.messages()[0].caption, "Daten");
  EXPECT_EQ(t.prompter.messages()[0].text, "keine Stückliste vorhanden !");
}

TEST_F(ArtdruckWndTest, TheOptionRules) {
  ASSERT_TRUE(window.SETUP());
  // Both radio buttons can be checked at once only because they belong to different exclusive
  // groups.
  EXPECT_TRUE(control<QRadioButton>("RDB2")->isChecked());
  EXPECT_TRUE(control<QRadioButton>("RDB3")->isChecked());
  EXPECT_EQ(control<QComboBox>("CMB1")->count(), 4);
  EXPECT_FALSE(control<QCheckBox>("CHK6")->isEnabled()) << "until the user picks a supplier";
  chooseSupplier(2);
  EXPECT_TRUE(control<QCheckBox>("CHK6")->isEnabled());
  click("CHK6");
  // Going back to the first entry both disables CHK6 and unticks it, so a tick cannot stay in
  // force unseen. CHK3 follows CHK2 below in the same way, and CHK7 follows the choice between
  // RDB5 and RDB1.
  chooseSupplier(0);
  EXPECT_FALSE(control<QCheckBox>("CHK6")->isEnabled());
  EXPECT_FALSE(control<QCheckBox>("CHK6")->isChecked());

  EXPECT_FALSE(control<QCheckBox>("CHK3")->isEnabled());
  click("CHK2");
  click("CHK3");
  EXPECT_TRUE(control<QCheckBox>("CHK3")->isChecked());
  click("CHK2");
  EXPECT_FALSE(control<QCheckBox>("CHK3")->isEnabled());
  EXPECT_FALSE(control<QCheckBox>("CHK3")->isChecked());

  click("RDB5");
  EXPECT_TRUE(control<QCheckBox>("CHK7")->isEnabled());
  EXPECT_FALSE(control<QCheckBox>("CHK7")->isChecked());
  click("CHK7");
  click("RDB1");
  EXPECT_FALSE(control<QCheckBox>("CHK7")->isEnabled());
  EXPECT_FALSE(control<QCheckBox>("CHK7")->isChecked());
  QDir().mkpath(QStringLiteral(QOR_BUILD_DIR "/screenshots"));
  window.grab().save(QStringLiteral(QOR_BUILD_DIR "/screenshots/ARTDRUCK_WND.png"));
}

TEST_F(ArtdruckWndTest, EscDuringThePrintCancelsItAndEscAfterItEndsTheDialog) {
  ASSERT_TRUE(window.SETUP());
  window.show();
  // The Esc waits in the queue until the run lets the first pending events through.
  QTimer::singleShot(0, &window, [this] {
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // sendEvent() delivers at once and does not take ownership, so the event may live on the
    // stack.
    QApplication::sendEvent(&window, &esc);
  });
  window.PSHOK();
  EXPECT_TRUE(window.isVisible());
  const std::string text = testing_support::fileText(context.folders.temp / "Artikel.TXT");
  // The cancelled run still leaves its file, closed by the cancellation note as the last text.
  EXPECT_TRUE(text.ends_with("Druck wurde durch Benutzer abgebrochen !")) << text;
  EXPECT_TRUE(control<QPushButton>("PSHOK")->isEnabled());

  // The same key now meets no running print and ends the dialog, with 2 as its result.
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(&window, &esc);
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(window.result(), 2);
}

struct ArtdruckCommand : testing_support::ShellFixture {};

TEST_F(ArtdruckCommand, TheShellsMenuCommandOpensTheDialog) {
  testing_support::TempDir dir;
  testing_support::makeFolders(context, dir.path());
  testing_support::buildArticleTables(context);
  viewer::STANDARDSHELLWINDOW shell(context, settings, tables);
  bool opened = false;
  // runCommand() does not return while the modal dialog is open, so the timer is set first and
  // fires in the dialog's event loop. PSHCANCEL ends that loop; without it the test would hang.
  QTimer::singleShot(0, [&opened] {
    if (auto* dialog = qobject_cast<viewer::ARTDRUCK_WND*>(QApplication::activeModalWidget())) {
      opened = true;
      dialog->PSHCANCEL();
    }
  });
  shell.runCommand("ARTIKELDRUCK");
  EXPECT_TRUE(opened);
  context.switches.closeWithoutQuestion = true;
  // The tables lie in dir, which lives only as long as this test body, so they are closed before
  // it ends.
  common::DATABASECLOSE(context.tables);
}

}  // namespace
