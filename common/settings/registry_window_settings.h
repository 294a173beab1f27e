// The window settings of a running program, kept in the settings store: each window's geometry under
// "Software\SORBA\" + the profile's window key + "\" + its name (HOLEWINDOWPARAM / SAVEWINDOWPARAM) and the window limit switch
// from the global settings (`WndMove`, loaded at start-up). GUI thread only.
#pragma once

#include "common/context.h"
#include "common/settings/window_settings.h"

namespace common {

class RegistryWindowSettings final : public WindowSettings {
 public:
  // The context is not owned and must outlive this object.
  explicit RegistryWindowSettings(Context& context) : m_context(context) {}

  // Four zeros for a window never stored; store failures are silent.
  WindowGeometry loadGeometry(const std::string& windowName) const override;
  void saveGeometry(const std::string& windowName, const WindowGeometry& geometry) override;
  bool wndMove() const override { return m_context.settings.WndMove; }

 private:
  Context& m_context;
};

}  // namespace common
