// What the windows read and write of the settings: each window's stored geometry under its name
// (HOLEWINDOWPARAM / SAVEWINDOWPARAM: OriginX, OriginY, Breite, Hoehe under "Software\SORBA\QOR_Viewer\"
// + the window's name) and the window limit switch `WndMove`. The settings store implements it; the
// in-memory version serves tests and programs before the store is set. GUI thread only.
#pragma once

#include <map>
#include <string>

#include "common/strings/text.h"

namespace common {

struct WindowGeometry {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const WindowGeometry&) const = default;
};

class WindowSettings {
 public:
  virtual ~WindowSettings() = default;
  // The stored geometry; four zeros for a window never stored. Names match without regard to case.
  virtual WindowGeometry loadGeometry(const std::string& windowName) const = 0;
  virtual void saveGeometry(const std::string& windowName, const WindowGeometry& geometry) = 0;
  // TRUE: "Fensterbegrenzung aus", windows may lie partly off the screen.
  virtual bool wndMove() const = 0;
};

class MemoryWindowSettings final : public WindowSettings {
 public:
  WindowGeometry loadGeometry(const std::string& windowName) const override {
    auto it = m_geometry.find(upper(windowName));
    return it == m_geometry.end() ? WindowGeometry{} : it->second;
  }
  void saveGeometry(const std::string& windowName, const WindowGeometry& geometry) override {
    m_geometry[upper(windowName)] = geometry;
  }
  bool wndMove() const override { return m_wndMove; }
  void setWndMove(bool on) { m_wndMove = on; }

 private:
  std::map<std::string, WindowGeometry> m_geometry;
  bool m_wndMove = true;
};

}  // namespace common
