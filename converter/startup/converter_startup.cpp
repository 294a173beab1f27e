/*
 * Takes the converter from program start to its running window through a chain of checks, each of
 * which can end the start with a message. The order carries the meaning: the data folder is needed
 * to find the catalogue, the catalogue decides the table driver, and the driver decides which memo
 * and index files belong to it. Only then are data repaired, structures checked and the window set
 * up. The results are left in the shared context for the rest of the program.
 */
#include "converter/startup/converter_startup.h"

#include "common/catalog/other_driver_files.h"
#include "common/catalog/table_check_only.h"
#include "common/catalog/table_driver.h"
#include "common/dataservice/import/import_recovery.h"
#include "common/edition/edition_period.h"
#include "common/files/folder_checks.h"
#include "common/programs/opening_steps.h"
#include "common/settings/registry.h"
#include "common/settings/settings_load.h"
#include "common/strings/text.h"
#include "common/tables/table_objects.h"
#include "platform/file_lookup.h"

namespace converter {

namespace fs = std::filesystem;

const std::string_view kConverterMainTables[9] = {"QOR.DBF",     "MATERIAL.DBF", "REFERENZ.DBF",
                                                  "ELDANORM.DBF", "Z_DATEN.DBF",  "GRUPPEN.DBF",
                                                  "VORTEXT.DBF",  "ROHSTOFF.DBF", "ARTGRUP.DBF"};

ConverterStartup::ConverterStartup(common::Context& context, common::Desktop& desktop, WindowFactory createWindow,
                                   std::chrono::system_clock::time_point now, DriveTest driveTest)
    : m_context(context),
      m_desktop(desktop),
      m_createWindow(std::move(createWindow)),
      m_now(now),
      m_driveTest(std::move(driveTest)) {}

// Returns true only after the window has run. Once the window exists, every failure goes through
// endStartup, which is given the window to finish with.
bool ConverterStartup::START() {
  common::Prompter& prompter = m_context.prompter();
  // A provisional value that is replaced when the catalogue's own driver is read. If QOR.DBF is
  // not found, it stays in force and the memo check looks for QOR.FPT.
  m_context.tables.defaultDriver = dbf::Driver::Cdx;
  if (!checkDrive()) return false;

  // While the start-up is still checking, a close must not ask whether the user really wants to
  // quit. The switch is taken back once the catalogue has been prepared.
  m_context.switches.closeWithoutQuestion = true;
  m_context.switches.resourceNotice = true;
  m_context.switches.alarm = true;

  const std::unique_ptr<StartupWindow> window = m_createWindow();
  if (!common::openingSteps(m_context, m_desktop, *window, kProgramName)) return common::endStartup(m_context, *window);
  if (!checkDataFolder()) return common::endStartup(m_context, *window);

  const std::string temp = common::TEMPPATHREG(m_context);
  if (temp.empty()) return common::endStartup(m_context, *window);
  // Set only when a folder was found; the erasing of temporary tables at close relies on it.
  m_context.folders.temp = temp;

  // Here true means trouble, unlike the other checks in this chain: the start ends when the call
  // returns true.
  if (common::PRUEFGLOBALDB(prompter, m_context, window->caption(), false, kConverterMainTables)) {
    return common::endStartup(m_context, *window);
  }
  const fs::path catalogue = m_context.folders.data / "QOR.DBF";
  if (platform::fileExists(catalogue)) {
    m_context.tables.defaultDriver = common::catalog::GETDRIVER(prompter, m_context, catalogue, false);
  }
  // Has to wait for the driver to be known, because the name of the memo file depends on it.
  if (!checkCatalogueMemo()) return common::endStartup(m_context, *window);
  // A data-service import that ended mid-way has its catalogue put back before anything reads it.
  common::dataservice::recoverCutOffImport(prompter, m_context);
  // Index files of the other driver go; memo files stay, whatever their kind (a table may need them).
  common::catalog::eraseOtherDriverFiles(m_context.folders.data, m_context.tables.defaultDriver);
  common::ZEITRAUM(prompter, m_context, m_now, common::PeriodCheck::Converter);
  m_context.edition.KAPITEL_LISTE = common::KAPITELSTRING(prompter, m_context);
  m_context.switches.closeWithoutQuestion = false;

  // Checks the table structures without changing them. If they do not fit, the user is told and
  // the start ends.
  if (!common::catalog::DAT_PRUEF(prompter, m_context, common::catalog::CheckOnly{})) {
    common::tellStructuresChanged(prompter);
    return common::endStartup(m_context, *window);
  }
  // Checked before SETUP, so the window is not filled from tables whose indexes are still to be
  // rebuilt.
  if (!checkReindexMarker()) return common::endStartup(m_context, *window);
  if (!window->SETUP()) return common::endStartup(m_context, *window);

  // HOLEWINDOWPARAM: the size is not used, the window has a fixed size.
  common::placeAtStoredOrigin(m_context, *window, kWindowName);
  window->run();
  return true;
}

// Runs before the window is created, so a refusal needs only a message box and START can return
// false directly.
bool ConverterStartup::checkDrive() {
  const fs::path& program = m_context.folders.program;
  const common::DriveCheck drive = m_driveTest(program);
  if (!drive.refused) return true;
  m_context.prompter().information("Problem", common::driveRefusal(program, drive));
  return false;
}

// Reads the data path from the registry, checks that the folder can be entered and stores it in
// the context. Nothing is stored on failure.
bool ConverterStartup::checkDataFolder() {
  const common::ValueList read = common::GETREGISTRY(
      m_context, "", {{"InstallPath", std::string(255, ' ')}, {"OriginX", std::string(25, ' ')},
                      {"OriginY", std::string(25, ' ')}, {"Breite", std::string(25, ' ')},
                      {"Hoehe", std::string(25, ' ')}});
  // Relies on InstallPath being the first entry asked for. The value is padded with blanks, so a
  // missing entry trims down to an empty string and leads to the message below.
  const std::string path = common::alltrim(read.front().second);
  common::Prompter& prompter = m_context.prompter();
  if (path.empty()) {
    prompter.information("Benutzer-Datenpfad",
                         "Fehlender Eintrag des Datenpfades in der Registry.\r\n"
                         "Möglicherweise ist das Programm nur für andere Benutzer dieses Rechners im Zugriff.\r\n"
                         "Bitte kontaktieren Sie den Administrator. Abbruch des Programmes.");
    return false;
  }
  if (!common::folderEnterable(path)) {
    prompter.information("Benutzer-Datenpfad", "es konnte nicht auf  " + path + " gewechselt werden !");
    return false;
  }
  // The stored path always ends in a slash: "/data" becomes "/data/", while "/data/" stays as it
  // is. Reading the last character is allowed because an empty path has already been turned away.
  m_context.folders.data = path.back() == '/' ? path : path + "/";
  return true;
}

// The Cdx driver keeps its memo texts in QOR.FPT, the other one in QOR.DBT. Without the matching
// file the start ends, even if the other kind is present.
bool ConverterStartup::checkCatalogueMemo() {
  const std::string memo = m_context.tables.defaultDriver == dbf::Driver::Cdx ? "QOR.FPT" : "QOR.DBT";
  if (platform::fileExists(m_context.folders.data / memo)) return true;
  m_context.prompter().information("MEMO-Daten", memo + " ist nicht vorhanden! Programmabbruch.");
  return false;
}

// The mere presence of reindex.dat stops the start; its content is not read and the file is not
// removed here. The user is sent to the viewer, which does the indexing.
bool ConverterStartup::checkReindexMarker() {
  if (!platform::fileExists(m_context.folders.data / "reindex.dat")) return true;
  m_context.prompter().information("Es wurde ein Datenupdate durchgeführt",
                                   "Es muss zuerst der QOR-Viewer zur Datenindizierung gestartet werden !");
  return false;
}

}  // namespace converter
