// What the start-up sequence asks of the main window while it checks the installation: the shell's own
// commands (FOLDER, DELETETEMPDBF, DOOPENFILE), its caption and menu, its placement and showing,
// the start notice and the close path. The real shell is wrapped by ShellStartup (shell_startup.h); tests
// hand in a recording fake. GUI thread only.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "common/programs/shell_requests.h"

namespace viewer {

// Where the shell goes when it is shown: a size when one was stored, a position when one was stored, and
// whether it is centred on the screen.
struct ShellPlacement {
  bool resize = false;
  int width = 0;
  int height = 0;
  bool move = false;
  int x = 0;
  int y = 0;
  bool centred = true;
  bool operator==(const ShellPlacement&) const = default;
};

class StartupShell : public common::ShellRequests {
 public:
  // Switches the application's visual styles on or off.
  virtual void setVisualStyles(bool on) = 0;
  // Loads the German texts of the window library's own dialogs; cannot fail.
  virtual void loadLanguageModule() = 0;
  // The shell's folder chooser: the chosen folder with a closing "/", or start unchanged when none was
  // chosen.
  virtual std::filesystem::path FOLDER(const std::filesystem::path& start) = 0;
  virtual std::string caption() const = 0;
  virtual void setCaption(const std::string& caption) = 0;
  // Disables the shell's menu items of these ids for the rest of the run.
  virtual void disableMenuItems(const std::vector<int>& ids) = 0;
  virtual void DELETETEMPDBF() = 0;
  // Gives the shell its size and position, keeps it on the screen unless the window limit is off, brings
  // it to the top and shows it.
  virtual void place(const ShellPlacement& placement) = 0;
  // Shows the start notice modally; returns when the user closed it.
  virtual void showStartNotice() = 0;
  // Closes the shown shell through its close path.
  virtual void endWindow() = 0;
};

}  // namespace viewer
