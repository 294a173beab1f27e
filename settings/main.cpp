/*
 * Starts the settings program: builds the shared start-up state, then runs the start sequence with
 * a callback that creates the main window. Exits with 1 when that state cannot be made.
 */
#include <memory>

#include "settings/paths/pfad_wnd.h"
#include "settings/startup/settings_startup.h"
#include "ui/program_main.h"

int main(int argc, char** argv) {
  auto start = ui::ProgramStart::create(argc, argv, "QOR_SYSTEM", common::settingsProfile());
  if (!start) return 1;
  common::Context& context = start->context;

  // The callback holds start and context by reference, so both must outlive startup.
  settings::SettingsStartup startup(context, start->desktop, [&]() -> std::unique_ptr<common::StartupWindow> {
    auto window = std::make_unique<settings::PFAD_WND>(nullptr, context);
    start->adoptMainWindow(*window);
    return window;
  });
  startup.START();
  return 0;
}
