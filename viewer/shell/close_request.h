// What happens when the shell is asked to close, without the window: the geometry (through the context's
// window settings) and "LastSession" are saved first; then either the program closes without a question (a part that ends the program itself set the
// context's close-without-question switch) or the user is asked, and after Yes the temporary tables, old
// request logs of the data-service downloader and "LastUpdate.txt" are erased and "LastExe" is cleared.
// GUI thread only.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>

#include "common/context.h"
#include "viewer/shell/shell_services.h"

namespace viewer {

using Clock = std::chrono::system_clock;

// Erases every file of the folder whose name ends in "_Request.log" (case ignored) and whose last change
// lies more than 30 days before today (by calendar day; a file of exactly 30 days ago stays). Files that
// cannot be erased stay, silently. A missing folder is no error.
void eraseOldRequestLogs(const std::filesystem::path& folder, Clock::time_point now);

// True when the shell may close. pumpEvents runs once before the question so windows repaint.
bool confirmClose(common::Context& context, SettingsAccess& settings, TableHousekeeping& tables,
                  const common::WindowGeometry& geometry, Clock::time_point now, const std::function<void()>& pumpEvents);

}  // namespace viewer
