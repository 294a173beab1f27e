// What a program's start-up asks of its created, still hidden main window, so that the start-up runs in
// tests without a window. GUI thread only.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "common/files/drive_check.h"

namespace common {

class StartupWindow {
 public:
  virtual ~StartupWindow() = default;
  // Visual styles on (the desktop's style) or off.
  virtual void setVisualStyles(bool on) = 0;
  // Lets the window system run for the pause before the family check.
  virtual void pause(int milliseconds) = 0;
  // The German texts of the window library's own dialogs; cannot fail.
  virtual void loadLanguageModule() = 0;
  virtual std::string caption() const = 0;
  // The window's SETUP; false: the window is not shown.
  virtual bool SETUP() = 0;
  // Moves the window's origin to the stored place when given, then onto the screen (forced).
  virtual void place(bool moveToStored, int x, int y) = 0;
  // Shows the window modally; returns when it has closed.
  virtual void run() = 0;
  // Ends the hidden window through its close request.
  virtual void endWindow() = 0;
};

using StartupWindowFactory = std::function<std::unique_ptr<StartupWindow>()>;
using DriveTest = std::function<DriveCheck(const std::filesystem::path&)>;

}  // namespace common
