#include "common/context.h"
#include "ui/program_main.h"
#include "ui/qt_prompter.h"
#include "viewer/shell/shell_window.h"

int main(int argc, char** argv) {
  auto app = ui::createApplication(argc, argv, "QOR_VIEWER");
  if (!app) return 1;
  ui::QtPrompter prompter;
  common::NullProgress progress;
  common::Context context(prompter, progress);
  viewer::STANDARDSHELLWINDOW shell(context);
  prompter.setParent(&shell);
  shell.show();
  return app->exec();
}
