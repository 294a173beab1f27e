/*
 * Starts the viewer: it creates the application and its context, installs demo data on request,
 * builds the shell window and passes a startup sequence to the runner together with the Qt event
 * loop. Later objects are constructed from earlier ones, so the declaration order in main()
 * matters: destruction runs backwards and takes down the sequence before the shell, and the shell
 * before the context.
 */
#include <QApplication>
#include <chrono>
#include <optional>

#include "ui/program_main.h"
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
  // A "--demo" at the end, with no folder after it, counts as not given: at index 1 the list needs
  // at least 3 entries.
  if (at < 0 || at + 1 >= arguments.size()) return std::nullopt;
  return std::filesystem::path(arguments[at + 1].toStdString());
}

}  // namespace

int main(int argc, char** argv) {
  auto start = ui::ProgramStart::create(argc, argv, "QOR_VIEWER", common::viewerProfile());
  if (!start) return 1;
  common::Context& context = start->context;
  ui::QtPrompter& prompter = start->prompter;

  if (const auto demo = demoFolder(QCoreApplication::arguments())) {
    if (!viewer::installDemoData(prompter, context, *demo)) return 1;
  }

  viewer::RegistrySettings settings(context);
  viewer::ContextHousekeeping tables(context);
  viewer::STANDARDSHELLWINDOW shell(context, settings, tables);
  start->adoptMainWindow(shell);

  viewer::ShellStartup startup(shell, context, settings);
  viewer::StartupSequence sequence(
      context, startup, start->desktop,
      [&](bool manual) { return viewer::INTERNETUPDATE(prompter, context, shell, viewer::kProgramKey, manual); },
      std::chrono::system_clock::now());
  return viewer::runViewer(sequence, [&start] { return start->application().exec(); });
}
