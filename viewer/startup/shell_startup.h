// The start-up's view of the real shell window: StartupShell over STANDARDSHELLWINDOW and the application.
// GUI thread only; needs the QApplication.
#pragma once

#include "common/context.h"
#include "viewer/shell/shell_services.h"
#include "viewer/shell/shell_window.h"
#include "viewer/startup/startup_shell.h"

namespace viewer {

class ShellStartup final : public StartupShell {
 public:
  // None is owned; all must outlive this object. settings receives the start notice's switch.
  ShellStartup(STANDARDSHELLWINDOW& shell, common::Context& context, SettingsAccess& settings);

  // Visual styles on: the platform's own style; off: the plain "Windows" style.
  void setVisualStyles(bool on) override;
  // The German texts of the window library's dialogs, compiled into the program when the build found them.
  void loadLanguageModule() override;
  std::filesystem::path FOLDER(const std::filesystem::path& start) override;
  std::string caption() const override;
  void setCaption(const std::string& caption) override;
  void disableMenuItems(const std::vector<int>& ids) override;
  void DELETETEMPDBF() override { m_shell.DELETETEMPDBF(); }
  void DOOPENFILE(const std::filesystem::path& file) override { m_shell.DOOPENFILE(file); }
  void QOR_CONNECTC() override { m_shell.QOR_CONNECTC(); }
  void KORREKTUR(const std::vector<std::string>& tables, const std::string& date) override {
    m_shell.KORREKTUR(tables, date);
  }
  void place(const ShellPlacement& placement) override;
  // START_WND with the operating notes of "info.txt", centred on the shell.
  void showStartNotice() override;
  void endWindow() override { m_shell.close(); }

 private:
  STANDARDSHELLWINDOW& m_shell;
  common::Context& m_context;
  SettingsAccess& m_settings;
};

}  // namespace viewer
