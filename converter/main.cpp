#include <chrono>
#include <memory>

#include "common/dataservice/update_check.h"
#include "converter/startup/converter_startup.h"
#include "converter/window/norm_wnd.h"
#include "ui/program_main.h"
#include "ui/window_desk.h"

int main(int argc, char** argv) {
  auto start = ui::ProgramStart::create(argc, argv, "QOR_KONVERTER", common::converterProfile());
  if (!start) return 1;
  common::Context& context = start->context;
  ui::QtPrompter& prompter = start->prompter;
  // INTERNETUPDATE with the window and "QOR_Viewer": the converter only tells.
  const auto updateNotice = [&context, &prompter] {
    ui::WindowDesk desk(context);
    return common::INTERNETUPDATE(prompter, context, common::NotifyOnly{}, desk);
  };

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
