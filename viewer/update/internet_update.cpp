/*
 * Runs the shared update check with a window desk that lives for the call, passing on neither
 * registryKey nor manual.
 */
#include "viewer/update/internet_update.h"

#include "common/dataservice/update/update_check.h"
#include "ui/window_desk.h"

namespace viewer {

bool INTERNETUPDATE(common::Prompter& owner, common::Context& context, common::ShellRequests& shell,
                    std::string_view, bool) {
  ui::WindowDesk desk(context);
  return common::INTERNETUPDATE(owner, context, shell, desk);
}

}  // namespace viewer
