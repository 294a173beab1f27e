// Stand-ins for what a program's start-up talks to: its still hidden main window and the desktop.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "common/programs/family_check.h"
#include "common/programs/startup_window.h"

namespace testing_support {

// The main window as the start-up sees it: records every call in calls ("styles on", "pause 500",
// "language", "SETUP", "place x,y" or "place default", "run", "end"). A program's window adds what its
// run and end do beyond that by overriding run() and ended().
class RecordingStartupWindow : public common::StartupWindow {
 public:
  RecordingStartupWindow(std::vector<std::string>& calls, std::string caption)
      : m_calls(calls), m_caption(std::move(caption)) {}
  void setVisualStyles(bool on) override { m_calls.push_back(on ? "styles on" : "styles off"); }
  void pause(int milliseconds) override { m_calls.push_back("pause " + std::to_string(milliseconds)); }
  void loadLanguageModule() override { m_calls.push_back("language"); }
  std::string caption() const override { return m_caption; }
  bool SETUP() override {
    m_calls.push_back("SETUP");
    return true;
  }
  void place(bool moveToStored, int x, int y) override {
    m_calls.push_back(moveToStored ? "place " + std::to_string(x) + "," + std::to_string(y) : "place default");
  }
  void run() override { m_calls.push_back("run"); }
  void endWindow() override {
    m_calls.push_back("end");
    ended();
  }

 protected:
  // After "end" is recorded: the window's own close request.
  virtual void ended() {}

  std::vector<std::string>& m_calls;

 private:
  std::string m_caption;
};

// A desktop showing windows, with 80 % free resources and no sound.
class WindowListDesktop final : public common::Desktop {
 public:
  std::vector<common::TopWindow> GETALLTOPWINDOWSCAPTIONS() override { return windows; }
  int freeResourcesPercent() override { return 80; }
  void tone(int, int) override {}
  std::vector<common::TopWindow> windows;
};

}  // namespace testing_support
