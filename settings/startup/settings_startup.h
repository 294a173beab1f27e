// The start of QOR_SYSTEM (APP:START): the visual styles, the other programs of the family, the version, the
// data path from the settings and whether it can be entered, a warning when tables of the data folder are in
// use elsewhere, the table driver of the catalogue, and then the window PFAD_WND, set up, placed and run
// modally until it closes. A failing check tells the user and ends the hidden window; no window is shown then.
// A data path that cannot be entered is told, and the window opens on it all the same (without the table
// checks), so that the path can be corrected where it is set.
// The window stays behind common::StartupWindow, so the whole sequence runs in tests. GUI thread only.
#pragma once

#include <string>
#include <string_view>

#include "common/context.h"
#include "common/programs/family_check.h"
#include "common/programs/startup_window.h"

namespace settings {

// The program name of captions and of the family check.
inline constexpr const char* kProgramName = "Systemeinstellungen";
// The name under which the window's geometry is stored.
inline constexpr const char* kWindowName = "PFAD_WND";

class SettingsStartup {
 public:
  // None is owned; all must outlive the start-up. The context's program folder must be set; its prompter
  // shows every message. createWindow makes PFAD_WND (step 4).
  SettingsStartup(common::Context& context, common::Desktop& desktop, common::StartupWindowFactory createWindow);

  // APP:START. True when the window was shown and has closed; false when a check ended the start.
  bool START();

 private:
  // The data path read and made the context's data folder; false after its box when none is stored. A path
  // that cannot be entered is told and taken all the same.
  bool readDataPath();

  common::Context& m_context;
  common::Desktop& m_desktop;
  common::StartupWindowFactory m_createWindow;
};

}  // namespace settings
