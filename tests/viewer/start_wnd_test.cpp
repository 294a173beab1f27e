/*
 * Checks the notice window, which shows either the program folder's information file or a text
 * handed to SETUP. The two uses differ in title and in the check box that stores whether the
 * window appears at the start. Each test builds the window on a context with an empty temporary
 * program folder, calls SETUP and then reads the controls by name. What the check box stores is
 * read from the recording settings passed to the constructor.
 */
#include "viewer/shell/start_wnd.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <QKeyEvent>
#include <fstream>

#include "tests/support/recording_prompter.h"
#include "tests/support/temp_dir.h"
#include "tests/viewer/shell_fakes.h"
#include "viewer/shell/shell_window.h"

namespace {

using testing_support::TempDir;

// context keeps to the order of declaration: prompter and progress must exist before it is built
// from them. The program folder is set in the constructor body, when all members are ready.
struct StartWndTest : ::testing::Test {
  StartWndTest() { context.folders.program = programFolder.path(); }
  TempDir programFolder;
  testing_support::RecordingPrompter prompter;
  common::NullProgress progress;
  common::Context context{prompter, progress};
  testing_support::RecordingSettings settings;

  QString shownText(viewer::START_WND& window) {
    return window.findChild<QPlainTextEdit*>("MLE1")->toPlainText();
  }
};

TEST_F(StartWndTest, ShowsInfoTxtAsAnsiText) {
  // "Hinweise für Größen" in Windows-1252, with Windows line ends, under another spelling of the name.
  std::ofstream(programFolder / "Info.TXT", std::ios::binary) << "Hinweise f\xFCr Gr\xF6\xDF" "en\r\nZeile 2";
  viewer::START_WND window(nullptr, context, &settings);
  EXPECT_TRUE(window.SETUP());
  EXPECT_EQ(shownText(window), QString::fromUtf8("Hinweise für Größen\nZeile 2"));
  EXPECT_EQ(window.windowTitle(), QString::fromUtf8("Wichtige Hinweise für die Programmbedienung"));
  EXPECT_TRUE(window.findChild<QPlainTextEdit*>("MLE1")->isReadOnly());
  EXPECT_FALSE(window.findChild<QCheckBox*>("CHK1")->isHidden());
  EXPECT_FALSE(window.findChild<QPushButton*>("PSHCANCEL")->icon().isNull());
}

TEST_F(StartWndTest, MissingInfoTxtIsSaid) {
  viewer::START_WND window(nullptr, context, &settings);
  window.SETUP();
  EXPECT_EQ(shownText(window), ",Info.txt' Datei nicht gefunden");
}

TEST_F(StartWndTest, CheckBoxStoresStartWnd) {
  viewer::START_WND window(nullptr, context, &settings);
  window.SETUP();
  auto* check = window.findChild<QCheckBox*>("CHK1");
  // Each click stores at once: the first gives FALSE, the second TRUE and the third FALSE again,
  // so the stored value follows the box in both directions.
  check->click();
  EXPECT_EQ(settings.saved["StartWnd"], "FALSE");
  check->click();
  EXPECT_EQ(settings.saved["StartWnd"], "TRUE");
  check->click();
  EXPECT_EQ(settings.saved["StartWnd"], "FALSE");
}

TEST_F(StartWndTest, WithATextHidesTheCheckBox) {
  // No settings are passed, which fits the hidden check box: with a given text there is nothing to
  // store.
  viewer::START_WND window(nullptr, context);
  window.SETUP("Langtext des Artikels");
  EXPECT_EQ(window.windowTitle(), "Informationstext");
  EXPECT_TRUE(window.findChild<QCheckBox*>("CHK1")->isHidden());
  EXPECT_EQ(shownText(window), "Langtext des Artikels");
}

TEST_F(StartWndTest, EscAndBeendenCloseAndTheShellKnowsTheWindow) {
  testing_support::RecordingTables tables;
  viewer::STANDARDSHELLWINDOW shell(context, settings, tables);

  // Declared after the shell, so it is destroyed before its parent. Once SETUP has returned, the
  // shell finds it by name.
  viewer::START_WND window(&shell, context, &settings);
  window.SETUP();
  EXPECT_TRUE(shell.GETCHILD("START_WND"));
  window.show();
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  // sendEvent delivers the key directly, so the window is already closed when the next line looks.
  QApplication::sendEvent(&window, &escape);
  EXPECT_FALSE(window.isVisible());

  window.show();
  window.findChild<QPushButton*>("PSHCANCEL")->click();
  EXPECT_FALSE(window.isVisible());
  // Closing by either way stores nothing; only a click on the check box does.
  EXPECT_TRUE(settings.saved.empty());
}

}  // namespace
