#include "viewer/startup/shell_startup.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTimer>

#include "common/settings/registry.h"
#include "common/settings/registry_window_settings.h"
#include "tests/support/file_text.h"
#include "tests/support/test_context.h"
#include "viewer/shell/registry_settings.h"
#include "viewer/shell/start_wnd.h"
#include "viewer/shell/table_housekeeping.h"
#include "viewer/startup/demo_data.h"
#include "viewer/startup/startup_sequence.h"

namespace {

namespace fs = std::filesystem;

class NoOtherPrograms final : public common::Desktop {
 public:
  std::vector<common::TopWindow> GETALLTOPWINDOWSCAPTIONS() override { return {}; }
  int freeResourcesPercent() override { return 80; }
  void tone(int, int) override {}
};

// The whole start of the program on a new demo data folder, with the real shell; the start notice is closed
// as soon as it shows. A screenshot of the shell after the start goes to the build folder.
TEST(ShellStartup, DemoFolderStartsIntoTheShell) {
  testing_support::TestContext t;
  common::Context& context = t.context;
  context.folders.program = t.dir / "prog/";
  testing_support::writeFileText(context.folders.program / "info.txt", "Hinweise zur Bedienung\r\n");
  fs::create_directories(t.dir / "temp");
  common::SAVEREG_EINZELWERT(context, "HKCU", "", "TempPath", (t.dir / "temp/").string());
  context.settings.programVersion = viewer::kProgramVersion;
  const fs::path data = t.dir / "QOR/DATEN_2627";
  ASSERT_TRUE(viewer::installDemoData(t.prompter, context, data));
  ASSERT_TRUE(fs::exists(data / "QOR.DBF"));

  common::RegistryWindowSettings windowSettings(context);
  context.setWindowSettings(windowSettings);
  viewer::RegistrySettings settings(context);
  viewer::ContextHousekeeping tables(context);
  viewer::STANDARDSHELLWINDOW shell(context, settings, tables);
  viewer::ShellStartup startup(shell, context, settings);
  NoOtherPrograms desktop;
  viewer::StartupSequence sequence(context, startup, desktop, [](bool) { return false; },
                                   std::chrono::system_clock::now());

  QString notice;
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    if (auto* window = qobject_cast<viewer::START_WND*>(QApplication::activeModalWidget())) {
      notice = window->findChild<QPlainTextEdit*>("MLE1")->toPlainText();
      window->PSHCANCEL();
    }
  });
  closer.start(10);
  ASSERT_TRUE(sequence.run());
  closer.stop();

  EXPECT_EQ(notice, "Hinweise zur Bedienung\n");
  EXPECT_TRUE(shell.isVisible());
  EXPECT_EQ(shell.windowTitle().toStdString(),
            "QOR-Viewer * Version 24/04/13 * aktueller Daten-Pfad = " + data.string() + "/");
  EXPECT_FALSE(shell.menuItem(29122)->isEnabled());
  EXPECT_TRUE(shell.menuItem(29105)->isEnabled());
  EXPECT_TRUE(t.prompter.messages().empty());

  const QString folder = QString(QOR_BUILD_DIR) + "/screenshots";
  QDir().mkpath(folder);
  EXPECT_TRUE(shell.grab().save(folder + "/startup_shell.png"));

  shell.resize(1000, 600);
  context.switches.closeWithoutQuestion = true;
  EXPECT_TRUE(shell.close());
  EXPECT_EQ(windowSettings.loadGeometry("STANDARDSHELLWINDOW").width, 1000);
  EXPECT_FALSE(common::GETREG_EINZELWERT(context, "HKCU", "", "LastSession").empty());
}

// A place stored on a larger monitor lies off this screen: the shell opens on the screen all the same,
// whatever the window limit says.
TEST(ShellStartup, AStoredPlaceOffTheScreenIsPulledBack) {
  testing_support::TestContext t;
  common::Context& context = t.context;
  common::MemoryWindowSettings windowSettings;
  context.setWindowSettings(windowSettings);
  viewer::RegistrySettings settings(context);
  viewer::ContextHousekeeping tables(context);
  for (const bool limitOff : {false, true}) {
    windowSettings.setWndMove(limitOff);
    viewer::STANDARDSHELLWINDOW shell(context, settings, tables);
    viewer::ShellStartup startup(shell, context, settings);
    startup.place({.resize = true, .width = 900, .height = 500, .move = true, .x = 3000, .y = 2000, .centred = false});
    // Its caption bar (the middle of its upper edge) is on the screen again.
    const QRect screen = shell.screen()->virtualGeometry();
    const QRect frame = shell.frameGeometry();
    EXPECT_TRUE(screen.contains(QPoint(frame.center().x(), frame.top()))) << limitOff;
    context.switches.closeWithoutQuestion = true;
    shell.hide();
  }
}

}  // namespace
