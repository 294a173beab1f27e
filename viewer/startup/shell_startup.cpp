/*
 * Carries the start-up sequence's requests over to the Qt main window, the ui helpers and the
 * start notice. Text and paths are converted between std::string, std::filesystem::path and
 * QString on the way, and only references are kept. The shell becomes visible in place(), once
 * size and position are settled.
 */
#include "viewer/startup/shell_startup.h"

#include "ui/menu_commands.h"
#include "ui/program_main.h"
#include "ui/window_position.h"
#include "viewer/shell/start_wnd.h"

namespace viewer {

ShellStartup::ShellStartup(STANDARDSHELLWINDOW& shell, common::Context& context, SettingsAccess& settings)
    : m_shell(shell), m_context(context), m_settings(settings) {}

void ShellStartup::setVisualStyles(bool on) { ui::setVisualStyles(on, QStringLiteral("Windows")); }

void ShellStartup::loadLanguageModule() { ui::loadGermanTexts(); }

std::filesystem::path ShellStartup::FOLDER(const std::filesystem::path& start) {
  return m_shell.FOLDER(QString::fromStdString(start.string())).toStdString();
}

std::string ShellStartup::caption() const { return m_shell.windowTitle().toStdString(); }

void ShellStartup::setCaption(const std::string& caption) { m_shell.setWindowTitle(QString::fromStdString(caption)); }

void ShellStartup::disableMenuItems(const std::vector<int>& ids) {
  ui::disableCommands(m_shell, std::vector<int>(ids));
}

void ShellStartup::place(const ShellPlacement& placement) {
  if (placement.resize) m_shell.resize(placement.width, placement.height);
  if (placement.move) m_shell.move(placement.x, placement.y);
  // A stored place off the screen (from a larger monitor) is pulled back, whatever the window limit.
  ui::FENSTERPOSNEW(m_shell, m_context.windowSettings().wndMove(), true);
  // Centring comes last and so overrides a stored position: with x = -8 and y = 30,
  // shellPlacement() sets both move and centred.
  if (placement.centred) ui::centreOnScreen(m_shell);
  m_shell.show();
  m_shell.raise();
  m_shell.activateWindow();
}

void ShellStartup::showStartNotice() {
  START_WND notice(&m_shell, m_context, &m_settings);
  // SETUP() decides whether there is a notice to show; on false the modal loop is never entered.
  if (!notice.SETUP()) return;
  notice.exec();
}

}  // namespace viewer
