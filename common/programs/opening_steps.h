// The steps the converter's and the basic edition's start-ups share once their main window exists (still
// hidden). GUI thread only.
#pragma once

#include <string>

#include "common/context.h"
#include "common/programs/family_check.h"
#include "common/programs/startup_window.h"

namespace common {

// Reads the settings, leaves the temp folder empty until the start-up's own search finds it (so a close
// request before erases nothing), sets the visual styles, pauses, runs the family check against
// programName's caption, publishes the instance, loads the language module and checks the version. False
// when the start must give up (the check that failed has told the user).
bool openingSteps(Context& context, Desktop& desktop, StartupWindow& window, const std::string& programName);

}  // namespace common
