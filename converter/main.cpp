#include <chrono>
#include <memory>

#include "converter/startup/converter_startup.h"
#include "converter/window/norm_wnd.h"
#include "ui/dialog_progress.h"
#include "ui/program_main.h"

int main(int argc, char** argv) {
  auto start = ui::ProgramStart::create(argc, argv, "QOR_KONVERTER", common::converterProfile());
  if (!start) return 1;
  common::Context& context = start->context;
  std::unique_ptr<ui::DialogProgress> progress;

  converter::ConverterStartup startup(
      context, start->desktop,
      [&]() -> std::unique_ptr<converter::StartupWindow> {
        auto window = std::make_unique<converter::NORM_WND>(nullptr, context, [] { return false; });
        start->prompter.setParent(window.get());
        progress = std::make_unique<ui::DialogProgress>(context.cancel, window.get());
        context.setProgress(*progress);
        // Other programs of the family see this one by the caption its lock file carries.
        start->publishCaption(*window);
        return window;
      },
      std::chrono::system_clock::now());
  startup.START();
  return 0;
}
