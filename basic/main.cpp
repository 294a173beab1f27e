#include <chrono>
#include <memory>

#include "basic/main_window/kap_wnd.h"
#include "basic/startup/basic_startup.h"
#include "common/dataservice/update_check.h"
#include "ui/program_main.h"
#include "ui/window_desk.h"

int main(int argc, char** argv) {
  auto start = ui::ProgramStart::create(argc, argv, "QOR_BASIC", common::basicProfile());
  if (!start) return 1;
  common::Context& context = start->context;
  ui::QtPrompter& prompter = start->prompter;
  // INTERNETUPDATE with the window and "QOR_Viewer": the basic edition only tells.
  const auto updateNotice = [&context, &prompter] {
    ui::WindowDesk desk(context);
    return common::INTERNETUPDATE(prompter, context, common::NotifyOnly{}, desk);
  };

  basic::BasicStartup startup(
      context, start->desktop,
      [&]() -> std::unique_ptr<basic::StartupWindow> {
        auto window = std::make_unique<basic::KAP_WND>(nullptr, context, updateNotice);
        start->adoptMainWindow(*window);
        return window;
      },
      std::chrono::system_clock::now());
  startup.START();
  return 0;
}
