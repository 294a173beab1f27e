#include <QApplication>
#include <chrono>
#include <optional>

#include "common/context.h"
#include "common/settings/registry_window_settings.h"
#include "common/programs/system_desktop.h"
#include "platform/instance_registry.h"
#include "ui/desktop_launcher.h"
#include "ui/dialog_progress.h"
#include "ui/event_loop_waiter.h"
#include "ui/keychain_secret_store.h"
#include "ui/program_main.h"
#include "ui/qt_prompter.h"
#include "viewer/shell/registry_settings.h"
#include "viewer/shell/shell_window.h"
#include "viewer/shell/table_housekeeping.h"
#include "viewer/startup/demo_data.h"
#include "viewer/startup/shell_startup.h"
#include "viewer/startup/startup_sequence.h"
#include "viewer/startup/viewer_run.h"
#include "viewer/update/internet_update.h"

namespace {

// The folder after "--demo": start on a demo data folder.
std::optional<std::filesystem::path> demoFolder(const QStringList& arguments) {
  const qsizetype at = arguments.indexOf(QStringLiteral("--demo"));
  if (at < 0 || at + 1 >= arguments.size()) return std::nullopt;
  return std::filesystem::path(arguments[at + 1].toStdString());
}

}  // namespace

int main(int argc, char** argv) {
  auto app = ui::createApplication(argc, argv, "QOR_VIEWER");
  if (!app) return 1;
  ui::QtPrompter prompter;
  common::NullProgress noProgress;
  common::Context context(prompter, noProgress);
  context.secrets = std::make_shared<ui::KeychainSecretStore>(prompter, context.store.userFolder() / "secrets.ini");
  ui::EventLoopWaiter waiter;
  context.setWaiter(waiter);
  common::RegistryWindowSettings windowSettings(context);
  context.setWindowSettings(windowSettings);
  ui::DesktopLauncher launcher;
  context.setLauncher(launcher);
  context.folders.program = QCoreApplication::applicationDirPath().toStdString() + "/";

  if (const auto demo = demoFolder(QCoreApplication::arguments())) {
    if (!viewer::installDemoData(prompter, context, *demo)) return 1;
  }

  viewer::RegistrySettings settings(context);
  viewer::ContextHousekeeping tables(context);
  viewer::STANDARDSHELLWINDOW shell(context, settings, tables);
  prompter.setParent(&shell);
  ui::DialogProgress progress(context.cancel, &shell);
  context.setProgress(progress);

  // Other programs of the family see this one by the caption its lock file carries.
  platform::InstanceRegistry instances(platform::InstanceRegistry::defaultFolder());
  context.instances = &instances;
  common::SystemDesktop desktop(instances, [](int, int) { QApplication::beep(); });
  QObject::connect(&shell, &QWidget::windowTitleChanged,
                   [&instances](const QString& caption) { instances.publish(caption.toStdString()); });

  viewer::ShellStartup startup(shell, context, settings);
  viewer::StartupSequence sequence(
      context, startup, desktop,
      [&](bool manual) { return viewer::INTERNETUPDATE(prompter, context, shell, viewer::kProgramKey, manual); },
      std::chrono::system_clock::now());
  return viewer::runViewer(sequence, [&app] { return app->exec(); });
}
