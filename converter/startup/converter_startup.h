// The start of QOR_KONVERTER (APP:START): the runtime conventions, the test of the program's drive, the
// settings, the other programs of the family, the version, the data folder, the temp folder, the access to
// the catalogue tables, their memo file, driver, period, chapters and structure, the re-index marker, and then
// the window NORM_WND, set up, placed and run modally until it closes. Every failing check tells the user and
// ends the start: before the window exists by returning, afterwards by ending the hidden window through its
// close request. The converter never creates, repairs or re-indexes a table at its start. The window stays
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

namespace converter {

// The program name of captions and of the family check.
inline constexpr const char* kProgramName = "QOR-Ravavezur";
// The name under which the window's geometry is stored.
inline constexpr const char* kWindowName = "NORM_WND";

using StartupWindow = common::StartupWindow;
using WindowFactory = common::StartupWindowFactory;
using DriveTest = common::DriveTest;

// The nine main tables the converter's access test opens exclusively.
extern const std::string_view kConverterMainTables[9];

class ConverterStartup {
 public:
  // None is owned; all must outlive the start-up. The context's program folder must be set; its prompter
  // shows every message. createWindow makes NORM_WND (step 6). now is the moment of the start.
  ConverterStartup(common::Context& context, common::Desktop& desktop, WindowFactory createWindow,
                   std::chrono::system_clock::time_point now, DriveTest driveTest = common::DRIVETEST);

  // APP:START. True when the window was shown and has closed; false when a check ended the start.
  bool START();

 private:
  bool checkDrive();
  bool checkDataFolder();
  bool checkCatalogueMemo();
  bool checkReindexMarker();

  common::Context& m_context;
  common::Desktop& m_desktop;
  WindowFactory m_createWindow;
  std::chrono::system_clock::time_point m_now;
  DriveTest m_driveTest;
};

}  // namespace converter
