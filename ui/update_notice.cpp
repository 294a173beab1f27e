/*
 * Wraps the update check in a callable that holds both arguments by reference and builds its desk
 * on each call.
 */
#include "ui/update_notice.h"

#include "common/dataservice/update/update_check.h"
#include "ui/window_desk.h"

namespace ui {

std::function<bool()> notifyOnlyUpdateCheck(common::Context& context, common::Prompter& prompter) {
  return [&context, &prompter] {
    WindowDesk desk(context);
    return common::INTERNETUPDATE(prompter, context, common::NotifyOnly{}, desk);
  };
}

}  // namespace ui
