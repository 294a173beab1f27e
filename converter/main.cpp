/*
 * Creates the program's start object, gives the startup sequence a factory for the main window and
 * runs it. The exit code is 1 when the start object could not be created, otherwise 0.
 */
#include <chrono>
#include <memory>

#include "converter/startup/converter_startup.h"
#include "converter/window/norm_wnd.h"
#include "ui/program_main.h"
#include "ui/update_notice.h"

int main(int argc, char** argv) {
  auto start = ui::ProgramStart::create(argc, argv, "QOR_KONVERTER", common::converterProfile());
  if (!start) return 1;
  common::Context& context = start->context;
  // The update timer's check only tells: the converter never updates itself.
  const auto updateNotice = ui::notifyOnlyUpdateCheck(context, start->prompter);

  // The factory holds references to locals of main, which are declared before startup and so
  // outlive it.
  converter::ConverterStartup startup(
      context, start->desktop,
      [&]() -> std::unique_ptr<converter::StartupWindow> {
        auto window = std::make_unique<converter::NORM_WND>(nullptr, context, updateNotice);
        start->adoptMainWindow(*window);
        return window;
      },
      std::chrono::system_clock::now());
  startup.START();
  return 0;
}
