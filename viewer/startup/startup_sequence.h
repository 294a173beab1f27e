// The start of QOR_VIEWER (APP:START) up to the event loop: the runtime conventions, the checks of the
// machine, the other programs of the family, the installation, the data folder and its tables, the edition
// values, the shell's placement, the update check and the start notice, strictly in this order. Every
// failing check tells the user and ends the start; nothing is retried except where the user picks another
// folder. The window library stays behind StartupShell, so the whole sequence runs in tests on temporary
// folders with a recording prompter. GUI thread only.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "common/catalog/creation_settings.h"
#include "common/context.h"
#include "common/strings/date.h"
#include "common/programs/family_check.h"
#include "common/settings/window_settings.h"
#include "viewer/startup/startup_shell.h"

namespace viewer {

inline constexpr const char* kProgramKey = "QOR_Viewer";
inline constexpr const char* kProgramVersion = common::kReleaseVersion;
inline constexpr const char* kProgramTitle = "QOR-Viewer";
// The name under which the shell's geometry is stored.
inline constexpr const char* kShellWindowName = "STANDARDSHELLWINDOW";

// "QOR-Viewer * Version 24/04/13 * aktueller Daten-Pfad = " + the data folder.
std::string shellCaption(const std::filesystem::path& dataFolder);

// The stored geometry as the shell applies it: the size when width and height are above 0, the position
// when neither x nor y is 0 (negative values included), centred unless x is above 0.
ShellPlacement shellPlacement(const common::WindowGeometry& stored);

// INTERNETUPDATE(shell, "QOR_Viewer", manual) of the online update (viewer/update/internet_update.h).
using UpdateCheck = std::function<bool(bool manual)>;

class StartupSequence {
 public:
  // None is owned; all must outlive the sequence. The context's program folder must be set; its prompter
  // shows every message. now is the moment of the start (dates, the edition period, "LastSession").
  StartupSequence(common::Context& context, StartupShell& shell, common::Desktop& desktop, UpdateCheck updateCheck,
                  std::chrono::system_clock::time_point now);

  // Runs every step up to and including the start notice. True when the event loop shall run; false when
  // a check ended the program (its message has been shown; the shown shell has been closed).
  bool run();

 private:
  bool checkDrive();
  void readSwitches();
  bool checkDataFolder();
  void adoptDataFolder(const std::filesystem::path& folder);
  bool checkCatalogueMemo();
  void eraseReindexMarker();
  bool runUpdateCheck();
  void setDriverFromCatalogue();

  common::Context& m_context;
  StartupShell& m_shell;
  common::Desktop& m_desktop;
  UpdateCheck m_updateCheck;
  std::chrono::system_clock::time_point m_now;
  common::catalog::CreationSettings m_creation;
};

}  // namespace viewer
