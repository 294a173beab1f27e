#include "viewer/startup/shell_startup.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTimer>
#include <optional>

#include "common/settings/ini_file.h"
#include "common/settings/registry.h"
#include "common/strings/date.h"
#include "dbf/table.h"
#include "common/settings/registry_window_settings.h"
#include "tests/support/file_text.h"
#include "tests/support/test_context.h"
#include "viewer/shell/registry_settings.h"
#include "viewer/position/qorv_wnd.h"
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
// as soon as it shows.
class DemoStart {
 public:
  DemoStart() {
    context.folders.program = t.dir / "prog/";
    testing_support::writeFileText(context.folders.program / "info.txt", "Hinweise zur Bedienung\r\n");
    fs::create_directories(t.dir / "temp");
    common::SAVEREG_EINZELWERT(context, "HKCU", "", "TempPath", (t.dir / "temp/").string());
    context.setWindowSettings(windowSettings);
    settings.emplace(context);
    tables.emplace(context);
    shell.emplace(context, *settings, *tables);
  }
  ~DemoStart() {
    context.switches.closeWithoutQuestion = true;
    shell->close();
  }

  bool run() {
    if (!viewer::installDemoData(t.prompter, context, data) || !fs::exists(data / "QOR.DBF")) return false;
    startup.emplace(*shell, context, *settings);
    sequence.emplace(context, *startup, desktop, [](bool) { return false; }, std::chrono::system_clock::now());
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
      if (auto* window = qobject_cast<viewer::START_WND*>(QApplication::activeModalWidget())) {
        notice = window->findChild<QPlainTextEdit*>("MLE1")->toPlainText();
        window->PSHCANCEL();
      }
    });
    closer.start(10);
    return sequence->run();
  }

  testing_support::TestContext t;
  common::Context& context = t.context;
  const fs::path data = t.dir / "QOR/DATEN_2627";
  common::RegistryWindowSettings windowSettings{context};
  std::optional<viewer::RegistrySettings> settings;
  std::optional<viewer::ContextHousekeeping> tables;
  std::optional<viewer::STANDARDSHELLWINDOW> shell;
  std::optional<viewer::ShellStartup> startup;
  NoOtherPrograms desktop;
  std::optional<viewer::StartupSequence> sequence;
  QString notice;
};

std::string messagesText(const testing_support::RecordingPrompter& prompter) {
  std::string text;
  for (const auto& message : prompter.messages()) text += message.caption + ": " + message.text + "\n";
  return text;
}

// A screenshot of the shell after the start goes to the build folder.
TEST(ShellStartup, DemoFolderStartsIntoTheShell) {
  DemoStart start;
  ASSERT_TRUE(start.run());
  common::Context& context = start.context;
  viewer::STANDARDSHELLWINDOW& shell = *start.shell;

  EXPECT_EQ(start.notice, "Hinweise zur Bedienung\n");
  EXPECT_TRUE(shell.isVisible());
  EXPECT_EQ(shell.windowTitle().toStdString(),
            "QOR-Viewer * Version 24/04/13 * aktueller Daten-Pfad = " + start.data.string() + "/");
  EXPECT_FALSE(shell.menuItem(29122)->isEnabled());
  EXPECT_TRUE(shell.menuItem(29105)->isEnabled());
  EXPECT_TRUE(start.t.prompter.messages().empty()) << messagesText(start.t.prompter);

  const QString folder = QString(QOR_BUILD_DIR) + "/screenshots";
  QDir().mkpath(folder);
  EXPECT_TRUE(shell.grab().save(folder + "/startup_shell.png"));

  shell.resize(1000, 600);
  context.switches.closeWithoutQuestion = true;
  EXPECT_TRUE(shell.close());
  EXPECT_EQ(start.windowSettings.loadGeometry("STANDARDSHELLWINDOW").width, 1000);
  EXPECT_FALSE(common::GETREG_EINZELWERT(context, "HKCU", "", "LastSession").empty());
}

// A new user's first steps: the start, then "QOR-Anzeige öffnen" through every position. Nothing on the way
// warns or fails, no date is invalid; the data state is the demo's import date; the book values agree with the bill everywhere
// but on the one position that shows the difference marker on purpose.
TEST(ShellStartup, DemoFolderOpensThePositionWindowWithoutAWarning) {
  DemoStart start;
  ASSERT_TRUE(start.run());
  EXPECT_TRUE(start.t.prompter.messages().empty()) << messagesText(start.t.prompter);

  QString dataState;
  std::vector<std::string> marked, figures;
  QTimer::singleShot(0, [&] {
    auto* window = qobject_cast<viewer::QORV_WND*>(QApplication::activeModalWidget());
    if (!window) return;
    auto text = [&](const char* name) { return window->findChild<QLabel*>(name)->text().toStdString(); };
    dataState = QString::fromStdString(text("TXT11"));
    for (int n = 0; n < 5; ++n) {
      if (n > 0) window->PSHNEXT();
      figures.push_back(text("TXT1") + " " + text("TXT41") + "/" + text("TXT51") + " " + text("TXT40") + "/" +
                        text("TXT50"));
      if (!window->findChild<QLabel*>("TXT502")->isHidden()) marked.push_back(text("TXT1"));
    }
    window->close();
  });
  start.shell->runCommand("QOR_DIALOG");

  // The window's own notice that a folder of few positions holds sample data is all there is to read.
  EXPECT_EQ(messagesText(start.t.prompter), "Daten: Der aktuelle Datenpfad enthält nur Musterdaten zu Testzwecken !\n");
  for (const auto& message : start.t.prompter.messages()) EXPECT_EQ(message.kind, common::MessageKind::Information);
  EXPECT_EQ(marked, std::vector<std::string>{"01.01.00020"}) << ::testing::PrintToString(figures);
  const std::string version = common::GETREG_EINZELWERT(start.context, "HKCU", "", "DUpdate");
  EXPECT_EQ(version.size(), 8u) << version;
  EXPECT_EQ(dataState.toStdString(), common::Date::fromCompact("20" + version.substr(0, 2) + version.substr(3, 2) +
                                                               version.substr(6, 2)).text());
  EXPECT_FALSE(common::GETREG_EINZELWERT(start.context, "HKCU", "", "DTUpdate").empty());
  EXPECT_EQ(common::INIFILE((start.data / "STDPARAM.DAT").string()).GETSTRING("PARAMETER", "BZFAKT"), "1,000");
  std::unique_ptr<dbf::Table> project;
  ASSERT_TRUE(dbf::Table::open(start.data / "Projekt" / (start.context.settings.Projekt + ".DBF"), {}, project));
  EXPECT_EQ(project->recordCount(), 2u);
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
