// The start of QOR_BASIC (APP:START): the drive test of the current and the program folder, the settings,
// the other programs of the family, the version, the shared access to the main tables, the catalogue's
// driver, the structures (only looked at), the temp folder and its write test, the period, and then the main
// window KAP_WND, set up, placed and run modally until it closes. Every failing check tells the user and
// ends the start: before the window exists by returning, afterwards by ending the hidden window, which then
// closes without its question. The start-up creates, repairs or re-indexes no table. The window stays
// behind StartupWindow, so the whole sequence runs in tests. GUI thread only.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "common/context.h"
#include "common/files/drive_check.h"
#include "common/programs/startup_window.h"
#include "common/programs/family_check.h"

namespace basic {

// The program name of captions and of the family check.
inline constexpr const char* kProgramName = "QOR-Rozez";
// The name of the main window; its geometry is stored under the basic edition's own key.
inline constexpr const char* kWindowName = "KAP_WND";

using StartupWindow = common::StartupWindow;
using WindowFactory = common::StartupWindowFactory;
using DriveTest = common::DriveTest;

class BasicStartup {
 public:
  // None is owned; all must outlive the start-up. The context's program folder must be set; its prompter
  // shows every message. createWindow makes KAP_WND. now is the moment of the start.
  BasicStartup(common::Context& context, common::Desktop& desktop, WindowFactory createWindow,
               std::chrono::system_clock::time_point now, DriveTest driveTest = common::DRIVETEST);

  // APP:START. True when the window was shown and has closed; false when a check ended the start.
  bool START();

 private:
  bool checkDrives();

  common::Context& m_context;
  common::Desktop& m_desktop;
  WindowFactory m_createWindow;
  std::chrono::system_clock::time_point m_now;
  DriveTest m_driveTest;
};

}  // namespace basic
