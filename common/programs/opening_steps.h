// The steps the programs' start-ups share once their main window exists (still hidden). GUI thread only.
#pragma once

#include <string>
#include <string_view>

#include "common/context.h"
#include "common/programs/family_check.h"
#include "common/programs/startup_window.h"

namespace common {

// Reads the settings, leaves the temp folder empty until the start-up's own search finds it (so a close
// request before erases nothing), sets the visual styles, pauses, runs the family check against
// programName's caption, publishes the instance, loads the language module and checks the version. False
// when the start must give up (the check that failed has told the user).
bool openingSteps(Context& context, Desktop& desktop, StartupWindow& window, const std::string& programName);

// The information box that the tables' structures changed and QOR-Viewer must be started first.
void tellStructuresChanged(Prompter& prompter);

// HOLEWINDOWPARAM: places the window at the origin stored under windowName when both coordinates are set,
// else where it is; the stored size is not used.
void placeAtStoredOrigin(Context& context, StartupWindow& window, std::string_view windowName);

// Gives up the start once the window exists: sets close-without-asking and ends the window. Always false.
bool endStartup(Context& context, StartupWindow& window);

}  // namespace common
