/*
 * Carries the program from the first check to the closed main window in one chain, START(). The
 * steps hand their results on through the shared context: the catalogue's driver is entered before
 * the structures are checked, and the temp folder before the window is set up. Until the window
 * exists a failure simply returns false; after that each failure leaves through endStartup with
 * the window.
 */
#include "basic/startup/basic_startup.h"

#include <system_error>

#include "common/catalog/table_check_only.h"
#include "common/catalog/table_driver.h"
#include "common/edition/edition_period.h"
#include "common/files/folder_checks.h"
#include "common/programs/opening_steps.h"
#include "common/settings/registry.h"
#include "common/settings/settings_load.h"
#include "common/tables/table_objects.h"
#include "platform/file_lookup.h"

namespace basic {
namespace {

namespace fs = std::filesystem;

// An empty folder stays empty, as a lone slash would name the root; "/tmp" becomes "/tmp/" and
// "/tmp/" is left alone.
std::string withClosingSlash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

}  // namespace

BasicStartup::BasicStartup(common::Context& context, common::Desktop& desktop, WindowFactory createWindow,
                           std::chrono::system_clock::time_point now, DriveTest driveTest)
    : m_context(context),
      m_desktop(desktop),
      m_createWindow(std::move(createWindow)),
      m_now(now),
      m_driveTest(std::move(driveTest)) {}

bool BasicStartup::START() {
  common::Prompter& prompter = m_context.prompter();
  // Holds until the catalogue's own driver is known; without a QOR.DBF it remains in force.
  m_context.tables.defaultDriver = dbf::Driver::Cdx;
  if (!checkDrives()) return false;

  m_context.folders.temp.clear();
  m_context.switches.closeWithoutQuestion = true;
  m_context.switches.resourceNotice = true;
  m_context.switches.alarm = true;

  const std::unique_ptr<StartupWindow> window = m_createWindow();
  if (!common::openingSteps(m_context, m_desktop, *window, kProgramName)) return common::endStartup(m_context, *window);
  // Here true means failure, the reverse of the opening steps and the structure check.
  if (common::PRUEFGLOBALDB(prompter, m_context, window->caption(), true)) {
    return common::endStartup(m_context, *window);
  }
  const fs::path catalogue = m_context.folders.data / "QOR.DBF";
  if (platform::fileExists(catalogue)) {
    m_context.tables.defaultDriver = common::catalog::GETDRIVER(prompter, m_context, catalogue);
  }
  if (!common::catalog::DAT_PRUEF(prompter, m_context, common::catalog::CheckOnly{true})) {
    common::tellStructuresChanged(prompter);
    return common::endStartup(m_context, *window);
  }

  const std::string temp = common::TEMPPATHREG(m_context);
  if (temp.empty()) return common::endStartup(m_context, *window);
  // A folder the user chose in the write test becomes the temp folder of this run.
  const fs::path writable = common::SCHREIBTEST(prompter, temp, "QOR-Datenbank");
  if (writable.empty()) return common::endStartup(m_context, *window);
  m_context.folders.temp = withClosingSlash(writable.string());

  common::ZEITRAUM(prompter, m_context, m_now, common::PeriodCheck::Viewer);
  if (!window->SETUP()) return common::endStartup(m_context, *window);

  // HOLEWINDOWPARAM: only the origin is used here; the window restores its size itself.
  common::placeAtStoredOrigin(m_context, *window, kWindowName);
  // From here on it is the user who closes the window, so the question switched off for failed
  // checks is allowed again.
  m_context.switches.closeWithoutQuestion = false;
  window->run();
  return true;
}

bool BasicStartup::checkDrives() {
  std::error_code error;
  const fs::path current = fs::current_path(error);
  // On an error current_path() returns an empty path, which the loop skips like an unset folder.
  // The first refused folder ends the test, so the user sees one message at most.
  for (const fs::path& folder : {current, m_context.folders.program}) {
    if (folder.empty()) continue;
    const common::DriveCheck drive = m_driveTest(folder);
    if (!drive.refused) continue;
    m_context.prompter().information("Problem", common::driveRefusal(m_context.folders.program, drive));
    return false;
  }
  return true;
}

}  // namespace basic
