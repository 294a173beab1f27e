/*
 * Starts the shell with its own application object and only a context, without recording settings
 * or tables, and checks that it shows, bears its title and closes without any message.
 */
#include <gtest/gtest.h>

#include <QApplication>

#include "common/context.h"
#include "tests/support/recording_prompter.h"
#include "viewer/shell/shell_window.h"

namespace {

TEST(ViewerShell, StartsHeadlessAndCloses) {
  int argc = 1;
  char name[] = "QOR_VIEWER";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  testing_support::RecordingPrompter prompter;
  common::NullProgress progress;
  common::Context context(prompter, progress);
  viewer::STANDARDSHELLWINDOW shell(context);
  shell.show();
  QApplication::processEvents();
  EXPECT_TRUE(shell.isVisible());
  EXPECT_EQ(shell.windowTitle(), "QOR-Viewer");
  EXPECT_TRUE(shell.close());
  EXPECT_TRUE(prompter.messages().empty());
}

}  // namespace
