/*
 * Sets up the shared program start and lets BasicStartup create and run the main window through a
 * callback; a failed start ends the process with exit code 1.
 */
#include <chrono>
#include <memory>

#include "basic/main_window/kap_wnd.h"
#include "basic/startup/basic_startup.h"
#include "ui/program_main.h"
#include "ui/update_notice.h"

int main(int argc, char** argv) {
  auto start = ui::ProgramStart::create(argc, argv, "QOR_BASIC", common::basicProfile());
  if (!start) return 1;
  common::Context& context = start->context;
  // The update timer's check only tells: the basic edition never updates itself.
  const auto updateNotice = ui::notifyOnlyUpdateCheck(context, start->prompter);

  basic::BasicStartup startup(
      context, start->desktop,
      [&]() -> std::unique_ptr<basic::StartupWindow> {
        // The callback holds start, context and updateNotice by reference, which works because all
        // three outlive startup.
        auto window = std::make_unique<basic::KAP_WND>(nullptr, context, updateNotice);
        start->adoptMainWindow(*window);
        return window;
      },
      std::chrono::system_clock::now());
  startup.START();
  return 0;
}
