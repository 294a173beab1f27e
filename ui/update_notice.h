// The update check of the converter's and the basic edition's update timer: INTERNETUPDATE on the window
// desk, telling of a newer program only. GUI thread only.
#pragma once

#include <functional>

#include "common/context.h"
#include "common/prompter.h"

namespace ui {

// Runs INTERNETUPDATE(NotifyOnly) with a fresh WindowDesk each time; returns its result. Neither is owned;
// both must outlive the function.
std::function<bool()> notifyOnlyUpdateCheck(common::Context& context, common::Prompter& prompter);

}  // namespace ui
