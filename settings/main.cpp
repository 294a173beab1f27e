#include <memory>

#include "settings/paths/pfad_wnd.h"
#include "settings/startup/settings_startup.h"
#include "ui/dialog_progress.h"
#include "ui/program_main.h"

int main(int argc, char** argv) {
  auto start = ui::ProgramStart::create(argc, argv, "QOR_SYSTEM", common::settingsProfile());
  if (!start) return 1;
  common::Context& context = start->context;
  std::unique_ptr<ui::DialogProgress> progress;

  settings::SettingsStartup startup(context, start->desktop, [&]() -> std::unique_ptr<common::StartupWindow> {
    auto window = std::make_unique<settings::PFAD_WND>(nullptr, context);
    start->prompter.setParent(window.get());
    progress = std::make_unique<ui::DialogProgress>(context.cancel, window.get());
    context.setProgress(*progress);
    // Other programs of the family see this one by the caption its lock file carries.
    start->publishCaption(*window);
    return window;
  });
  startup.START();
  return 0;
}
