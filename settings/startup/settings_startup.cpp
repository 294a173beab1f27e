/*
 * Runs the start-up checks in a fixed order against a window that is created first but shown last.
 * Each step leaves its result in the shared context, where later steps pick it up: the data folder
 * must be known before the table check, and the catalogue's driver before the window's SETUP.
 * Every check that fails ends the window before START returns false.
 */
#include "settings/startup/settings_startup.h"

#include "common/catalog/table_driver.h"
#include "common/edition/edition_period.h"
#include "common/files/folder_checks.h"
#include "common/programs/opening_steps.h"
#include "common/programs/version_check.h"
#include "common/settings/registry.h"
#include "common/strings/text.h"
#include "common/tables/table_objects.h"
#include "platform/file_lookup.h"

namespace settings {
namespace {

namespace fs = std::filesystem;

std::string setting(common::Context& context, std::string_view name) {
  return common::GETREG_EINZELWERT(context, "HKCU", "", name);
}

}  // namespace

SettingsStartup::SettingsStartup(common::Context& context, common::Desktop& desktop,
                                 common::StartupWindowFactory createWindow)
    : m_context(context), m_desktop(desktop), m_createWindow(std::move(createWindow)) {}

bool SettingsStartup::START() {
  common::Prompter& prompter = m_context.prompter();
  // A preset for the steps before GETDRIVER; it stays in force when the data path cannot be
  // entered or holds no QOR.DBF.
  m_context.tables.defaultDriver = dbf::Driver::Cdx;
  m_context.switches.resourceNotice = true;

  const std::unique_ptr<common::StartupWindow> window = m_createWindow();
  // Only the stored word TRUE, in any case, turns the styles on; any other text turns them off.
  window->setVisualStyles(common::upper(setting(m_context, "Visual")) == "TRUE");
  window->pause(500);

  if (common::PRUEFTASK(m_context, m_desktop, common::captionPattern(kProgramName))) {
    window->endWindow();
    return false;
  }
  // Published only after the family check has passed, so a start that is turned away announces
  // nothing. The registration is optional and may be null.
  if (m_context.instances) {
    m_context.instances->publish(std::string(kProgramName) + " * Version " + m_context.profile.version);
  }
  // The order counts: the data path is read, and its boxes shown, only once the version has been
  // accepted.
  if (!common::GUELTIGEVERSION(prompter, m_context.profile, setting(m_context, "Setup"),
                               common::GETREG_EINZELWERT(m_context, "HKLM", "", "Setup")) ||
      !readDataPath()) {
    window->endWindow();
    return false;
  }

  // A data path that cannot be entered has been told; the window opens all the same, so that it can be
  // corrected where it is set.
  const bool enterable = common::folderEnterable(m_context.folders.data);
  // A true result only warns; the start goes on, because the user can change the path in the
  // window.
  if (enterable && common::PRUEFGLOBALDB(prompter, m_context, window->caption())) {
    prompter.information("Datei-Integrität",
                         "Dateien wurden nicht gefunden, bzw. konnten nicht geöffnet werden !\r\n"
                         "Wechseln Sie den Benutzer-Datenpfad oder beenden Sie das Programm ggf. auf anderen "
                         "Rechnern im Netz.");
  }
  const fs::path catalogue = m_context.folders.data / "QOR.DBF";
  if (enterable && platform::fileExists(catalogue)) {
    m_context.tables.defaultDriver = common::catalog::GETDRIVER(prompter, m_context, catalogue);
  }

  if (!window->SETUP()) {
    window->endWindow();
    return false;
  }
  // Placing comes after SETUP and before run, which blocks until the window closes.
  common::placeAtStoredOrigin(m_context, *window, kWindowName);
  window->run();
  return true;
}

bool SettingsStartup::readDataPath() {
  // The preset is 255 blanks; if they come back unchanged, alltrim makes them an empty path, which
  // ends the start below.
  const common::ValueList read = common::GETREGISTRY(m_context, "", {{"InstallPath", std::string(255, ' ')}});
  const std::string path = common::alltrim(read.front().second);
  // The catalogue period follows the last "Daten_" of the path, in any case, as file names are found.
  m_context.edition.DATEN_ZEITRAUM = common::datenPeriod(path);
  common::Prompter& prompter = m_context.prompter();
  if (path.empty()) {
    prompter.information("Benutzer-Datenpfad",
                         "Fehlender Eintrag des Datenpfades in der Registry. Abbruch des Programmes.");
    return false;
  }
  // The working folder stays.
  if (!common::folderEnterable(path)) {
    prompter.information("Benutzer-Datenpfad", "Es konnte nicht auf den Pfad\r\n" + path + "\r\ngewechselt werden !");
  }
  // The path is not empty here, so back() is valid. "/srv/qor" becomes "/srv/qor/", and
  // "/srv/qor/" stays.
  m_context.folders.data = path.back() == '/' ? path : path + "/";
  return true;
}

}  // namespace settings
