#include <QApplication>

#include "common/context.h"
#include "common/family_check.h"
#include "common/system_desktop.h"
#include "platform/instance_registry.h"
#include "ui/desktop_launcher.h"
#include "ui/dialog_progress.h"
#include "ui/program_main.h"
#include "ui/qt_prompter.h"
#include "viewer/shell/shell_services.h"
#include "viewer/shell/shell_window.h"
#include "viewer/shell/table_housekeeping.h"

int main(int argc, char** argv) {
  auto app = ui::createApplication(argc, argv, "QOR_VIEWER");
  if (!app) return 1;
  ui::QtPrompter prompter;
  common::NullProgress noProgress;
  common::Context context(prompter, noProgress);
  context.switches.resourceNotice = true;
  ui::DesktopLauncher launcher;
  context.setLauncher(launcher);
  context.folders.program = QCoreApplication::applicationDirPath().toStdString();
  context.settings.programVersion = "24/04/13";

  viewer::NoSettings settings;
  viewer::ContextHousekeeping tables(context);
  viewer::STANDARDSHELLWINDOW shell(context, settings, tables);
  prompter.setParent(&shell);
  ui::DialogProgress progress(context.cancel, &shell);
  context.setProgress(progress);

  // Other programs of the family see this one by the caption its lock file carries.
  platform::InstanceRegistry instances(platform::InstanceRegistry::defaultFolder());
  context.instances = &instances;
  common::SystemDesktop desktop(instances, [](int, int) { QApplication::beep(); });
  if (common::PRUEFTASK(context, desktop, common::captionPattern("QOR-Viewer"))) return 0;
  QObject::connect(&shell, &QWidget::windowTitleChanged,
                   [&instances](const QString& caption) { instances.publish(caption.toStdString()); });
  shell.setWindowTitle(QString::fromStdString("QOR-Viewer * Version " + context.settings.programVersion +
                                              " * aktueller Daten-Pfad = " + context.folders.data.string()));
  shell.show();
  return app->exec();
}
