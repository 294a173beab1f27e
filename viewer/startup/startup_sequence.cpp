/*
 * Takes the program from its launch to the point where the event loop may run. run() calls the
 * checks in a fixed order and gives up at the first refusal; the steps hand their results on
 * through the shared context. checkDataFolder() settles the data folder, setDriverFromCatalogue()
 * the table driver, and the table, index and edition steps after them depend on both. m_creation
 * carries the decimals and a save callback into the checks that may create tables. The shell is
 * placed and shown only after all of that, followed by the update check, which can still end the
 * program.
 */
#include "viewer/startup/startup_sequence.h"

#include <ctime>

#include "common/strings/date_conversion.h"
#include "common/backup/restore_swap.h"
#include "common/catalog/other_driver_files.h"
#include "common/catalog/reindex.h"
#include "common/catalog/reorg_leftovers.h"
#include "common/catalog/table_check.h"
#include "common/catalog/table_driver.h"
#include "common/dataservice/import/import_recovery.h"
#include "common/dataservice/update/data_package.h"
#include "common/dataservice/update/update_check.h"
#include "common/dataservice/update/update_schedule.h"
#include "common/files/drive_check.h"
#include "common/edition/edition_period.h"
#include "common/files/folder_checks.h"
#include "common/programs/installed_parts.h"
#include "common/strings/number_text.h"
#include "common/settings/registry.h"
#include "common/settings/settings_load.h"
#include "common/tables/table_objects.h"
#include "common/strings/text.h"
#include "common/programs/version_check.h"
#include "platform/file_lookup.h"
#include "platform/instance_registry.h"
#include "viewer/shell/close_request.h"

namespace viewer {
namespace {

namespace fs = std::filesystem;

constexpr const char* kBreak = "\r\n";
constexpr const char* kConnectKey = "Software\\SORBA\\QOR_ConnectC";

std::string setting(common::Context& context, std::string_view name) {
  return common::GETREG_EINZELWERT(context, "HKCU", "", name);
}

void saveSetting(common::Context& context, std::string_view name, std::string_view value) {
  common::SAVEREG_EINZELWERT(context, "HKCU", "", name, value);
}

// Case does not matter, so "true" and "True" count; an empty or missing value is false.
bool isTrue(const std::string& value) { return common::upper(value) == "TRUE"; }

// "/srv/daten" becomes "/srv/daten/"; a text that already ends in "/" and an empty one stay as
// they are.
std::string withSlash(const fs::path& folder) {
  std::string text = folder.string();
  if (!text.empty() && text.back() != '/') text += '/';
  return text;
}

}  // namespace

std::string shellCaption(const fs::path& dataFolder) {
  return std::string(kProgramTitle) + " * Version " + kProgramVersion + " * aktueller Daten-Pfad = " +
         dataFolder.string();
}

// A size with one side missing is dropped whole: 0 by 600 leaves resize false. The position is
// judged separately: x = 0 with y = 50 gives no move but centring, while x = 120 with y = 50 gives
// a move without centring.
ShellPlacement shellPlacement(const common::WindowGeometry& stored) {
  ShellPlacement placement;
  placement.resize = stored.width > 0 && stored.height > 0;
  if (placement.resize) {
    placement.width = stored.width;
    placement.height = stored.height;
  }
  placement.move = stored.x != 0 && stored.y != 0;
  if (placement.move) {
    placement.x = stored.x;
    placement.y = stored.y;
  }
  placement.centred = stored.x <= 0;
  return placement;
}

StartupSequence::StartupSequence(common::Context& context, StartupShell& shell, common::Desktop& desktop,
                                 UpdateCheck updateCheck, std::chrono::system_clock::time_point now)
    : m_context(context), m_shell(shell), m_desktop(desktop), m_updateCheck(std::move(updateCheck)), m_now(now) {
  // Table creation stores its settings through this callback. StartGH is also copied into the
  // loaded settings, so the rest of this run sees the new value without reading the settings
  // again.
  m_creation.saveSetting = [&context](const std::string& name, const std::string& value) {
    saveSetting(context, name, value);
    if (name == "StartGH") context.settings.StartGH = value;
  };
}

// Until place() the sequence has not shown the shell, so a refusal simply returns false. After
// place() the one remaining false comes from runUpdateCheck(), which closes the window itself.
bool StartupSequence::run() {
  common::Prompter& prompter = m_context.prompter();
  // A starting value only: setDriverFromCatalogue() replaces it when QOR.DBF exists. Without a
  // catalogue Cdx stays and makes checkCatalogueMemo() look for QOR.FPT.
  m_context.tables.defaultDriver = dbf::Driver::Cdx;
  if (!checkDrive()) return false;

  m_context.switches.closeWithoutQuestion = false;
  m_context.switches.resourceNotice = true;
  m_context.switches.dataServiceAvailable = true;
  common::REGDATENAUSLESEN(m_context);
  // Must follow REGDATENAUSLESEN, which loads the settings; adoptDataFolder() repeats the same
  // pair of steps when the folder changes.
  m_creation.decimals = m_context.settings.Nachkomma;
  readSwitches();

  // Asked before this start publishes its own title below, so that entry cannot be the one found.
  // True means stop here, the reverse of checkDrive() and checkDataFolder().
  if (common::PRUEFTASK(m_context, m_desktop, common::captionPattern(kProgramTitle))) return false;
  // Seen by a second start from now on, not only once the caption names the data folder.
  if (m_context.instances) {
    m_context.instances->publish(std::string(kProgramTitle) + " * Version " + kProgramVersion);
  }
  m_shell.loadLanguageModule();
  if (!checkDataFolder()) return false;
  common::catalog::reportReorganisationLeftovers(prompter, m_context.folders.data);
  // Derived only now, because checkDataFolder() may have replaced the data folder with one the
  // user picked.
  m_context.folders.download = m_context.folders.data / "Download/";

  const std::string temp = common::TEMPPATHREG(m_context);
  if (temp.empty()) return false;
  m_context.folders.temp = temp;

  m_context.switches.billOfMaterial = true;
  // RECHTE supplies the ids of the menu items to disable. Its connection entry is read from
  // kConnectKey, not from the program's own settings key.
  m_shell.disableMenuItems(common::RECHTE(m_context, common::GETREG_EINZELWERT(m_context, "HKCU", kConnectKey,
                                                                              "Connect_PathFile"),
                                          m_context.settings.maintainerMode));

  // The table layer opens no table whose memo file is missing, so the catalogue's memo file is asked for
  // before the access test, which would otherwise take the catalogue for a table in use.
  setDriverFromCatalogue();
  if (!checkCatalogueMemo()) return false;
  if (common::PRUEFGLOBALDB(prompter, m_context, m_shell.caption(), true)) return false;
  // A data-service import that ended mid-way has its catalogue put back before anything reads it.
  common::dataservice::recoverCutOffImport(prompter, m_context);
  // Files are erased here on the word of defaultDriver, so the driver must already have been taken
  // from the catalogue and the cut-off import put back.
  common::catalog::eraseOtherDriverFiles(m_context.folders.data, m_context.tables.defaultDriver);
  m_shell.setCaption(shellCaption(m_context.folders.data));

  // FALSE only when the re-index after a reorganisation failed; the next pass finds the tables in order.
  while (!common::catalog::DAT_PRUEF(prompter, m_context, m_creation, {}, true,
                                     common::catalog::startupFillList())) {
  }
  // The indexes are checked only after the loop above has accepted the tables they belong to.
  if (!common::catalog::INDEX_PRUEF(prompter, m_context)) return false;
  m_shell.DELETETEMPDBF();
  eraseReindexMarker();

  common::ZEITRAUM(prompter, m_context, m_now);
  common::PRUEFLOHNZEITRAUM(prompter, m_context, m_creation, m_shell);
  m_context.edition.KAPITEL_LISTE = common::KAPITELSTRING(prompter, m_context);
  // Cleared once more right before the update check, so that runUpdateCheck() does not mistake a
  // value left by an earlier step for a started program.
  m_context.switches.closeWithoutQuestion = false;

  m_shell.place(shellPlacement(m_context.windowSettings().loadGeometry(kShellWindowName)));
  if (!runUpdateCheck()) return false;
  // Written only when the start goes on; a start that ended in one of the checks leaves the
  // previous stamp in place.
  saveSetting(m_context, "LastSession", common::sessionStamp(m_now));
  if (m_context.settings.StartWnd) m_shell.showStartNotice();
  return true;
}

bool StartupSequence::checkDrive() {
  const fs::path& program = m_context.folders.program;
  const common::DriveCheck drive = common::DRIVETEST(program);
  if (!drive.refused) return true;
  m_context.prompter().information("Problem", common::driveRefusal(program, drive));
  return false;
}

void StartupSequence::readSwitches() {
  // An empty value counts as never stored: the switch goes on and "TRUE" is saved, so the next
  // start finds an entry. With any stored value the switch is left alone here.
  if (setting(m_context, "QORVText").empty()) {
    m_context.switches.preText = true;
    saveSetting(m_context, "QORVText", "TRUE");
  }
  // A missing "Visual" entry reads as false and gives the plain style.
  m_shell.setVisualStyles(isTrue(setting(m_context, "Visual")));
}

bool StartupSequence::checkDataFolder() {
  common::Prompter& prompter = m_context.prompter();
  if (!common::GUELTIGEVERSION(prompter, m_context.profile, setting(m_context, "Setup"),
                               common::GETREG_EINZELWERT(m_context, "HKLM", "", "Setup"))) {
    return false;
  }
  const fs::path stored = m_context.folders.data;
  // Without a stored path there is nothing to repair or look up, so the start ends before the
  // folder steps below.
  if (stored.empty()) {
    prompter.information(
        "Benutzer-Datenpfad",
        "Fehlender Eintrag oder Problem bei Zugriff auf den Datenpfad in der Registry.\r\n"
        "Möglicherweise haben Sie nicht genügend Rechte um dieses Programm auszuführen.\r\n"
        "Versuch: Installieren Sie das Programm in einem anderen Programmpfad, z.B. ..\\Apps.\r\n"
        "Andernfalls kontaktieren Sie bitte den Administrator. Abbruch des Programmes.");
    return false;
  }
  // Runs before the existence test, so that whatever it puts back is in place when the folder is
  // looked up. An empty text means there is nothing to tell the user.
  if (const std::string recovered = common::recoverRestoreSwap(stored); !recovered.empty()) {
    prompter.information("Hinweis", recovered);
  }
  if (!platform::folderExists(stored)) {
    const std::string question =
        "Der gespeicherte Datenpfad des QOR-Viewers\r\n" + stored.string() + kBreak +
        "ist nicht vorhanden, bzw. es kann nicht auf diesen gewechselt werden !" + kBreak + kBreak +
        "Möchten Sie einen anderen Serverpfad auswählen ?  NEIN = Abbruch des Programmes.";
    if (!prompter.question("Benutzer-Datenpfad", question)) return false;
    const fs::path chosen = m_shell.FOLDER(stored);
    // The chooser returns its start folder when nothing was chosen. A cancelled choice therefore
    // hands back the missing folder and is refused here, because no QOR.DBF is found in it.
    if (chosen.empty() || !platform::fileExists(chosen / "QOR.DBF")) {
      prompter.information("Problem", "Der gewählte Ordner\r\n" + chosen.string() + kBreak +
                                          " enthält keine QOR-Daten ! Programmabbruch.");
      return false;
    }
    adoptDataFolder(chosen);
  }
  // The write test may end on another folder the user picked; the data folder stays the one that holds the
  // catalogue, for this start and for the sibling programs that read InstallPath.
  return !common::SCHREIBTEST(prompter, m_context.folders.data, "QOR-Datenbank").empty();
}

// The path is saved first and the settings are read again afterwards, which is why the decimals
// have to be copied anew. folders.data is assigned last, so the text with the closing "/" stands
// whatever the reload has put there.
void StartupSequence::adoptDataFolder(const fs::path& folder) {
  const std::string text = withSlash(folder);
  saveSetting(m_context, "InstallPath", text);
  common::REGDATENAUSLESEN(m_context);
  m_creation.decimals = m_context.settings.Nachkomma;
  m_context.folders.data = text;
}

void StartupSequence::setDriverFromCatalogue() {
  const fs::path catalogue = m_context.folders.data / "QOR.DBF";
  if (platform::fileExists(catalogue)) {
    m_context.tables.defaultDriver = common::catalog::GETDRIVER(m_context.prompter(), m_context, catalogue);
  }
}

bool StartupSequence::checkCatalogueMemo() {
  common::Prompter& prompter = m_context.prompter();
  // The memo file's extension follows the driver: Cdx looks for QOR.FPT, any other driver for
  // QOR.DBT.
  const std::string extension = m_context.tables.defaultDriver == dbf::Driver::Cdx ? "FPT" : "DBT";
  if (platform::fileExists(m_context.folders.data / ("QOR." + extension))) return true;
  const std::string folder = m_context.folders.data.string();
  const std::string question = "QOR.DBF und zugehörige QOR." + extension + " ist im" + kBreak + folder + kBreak +
                               "nicht vorhanden!" + kBreak + kBreak +
                               "Sollen jetzt neue aber leere Dateien erzeugt werden ?  NEIN = Abbruch des Programmes.";
  if (!prompter.question("Hinweis und Anfrage", question)) {
    prompter.information("MEMO-Daten",
                         "QOR." + extension + " ist im" + kBreak + folder + kBreak + "nicht vorhanden! Programmabbruch.");
    return false;
  }
  // After a Yes the table check has to supply the files, and its result decides whether the start
  // continues.
  return common::catalog::DAT_PRUEF(prompter, m_context, m_creation);
}

// Does nothing unless reindexOnMarker() reports true. Only then is the data package for the
// folder's period looked up and deleted.
void StartupSequence::eraseReindexMarker() {
  if (!common::catalog::reindexOnMarker(m_context.prompter(), m_context)) return;
  const std::string package = common::dataPackageFileName(common::folderPeriod(m_context.folders.data));
  // An empty name joined to the data folder would give the folder itself.
  if (package.empty()) return;
  const fs::path file = m_context.folders.data / package;
  if (!platform::fileExists(file)) return;
  std::error_code error;
  // A failed deletion is only reported; the start carries on.
  if (!platform::eraseFile(file, error)) {
    m_context.prompter().information("Hinweis", "Die Datei für das Daten-Update\r\n" + package + kBreak +
                                                    "konnte nicht gelöscht werden.");
  }
}

// True when the start goes on.
bool StartupSequence::runUpdateCheck() {
  // Blank text handed in with each entry; value() trims it, so an entry that comes back blank
  // reads as an empty string.
  const std::string blanks(25, ' ');
  const common::ValueList read =
      common::GETREGISTRY(m_context, "", {{"Setup", blanks}, {"PRGUpdate", blanks}, {"UpdateDatum", blanks},
                                          {"Intervall", blanks}, {"Alarm", blanks}});
  auto value = [&read](const char* name) {
    for (const auto& [key, text] : read) {
      if (key == name) return common::alltrim(text);
    }
    return std::string();
  };
  const std::string alarm = value("Alarm");
  // The alarm is on unless something else is stored: "" and "true" give true, "FALSE" gives false.
  m_context.switches.alarm = alarm.empty() || isTrue(alarm);

  bool offered = false;
  // Without an update function the condition stops at its first part, and offered stays false.
  if (m_updateCheck && common::startupCheckRuns(m_context, value("PRGUpdate"), value("UpdateDatum"),
                                                value("Intervall"), common::localDay(m_now))) {
    offered = m_updateCheck(false);
  }
  // Today's date is noted whenever nothing was offered, including when the check was not due.
  // After an offer the older date stays.
  if (!offered) saveSetting(m_context, "INTUpdate", common::localDay(m_now).text());
  // The update run has started a fetched program (and told the user so): this program ends now.
  if (m_context.switches.closeWithoutQuestion) {
    // The shell is already on the screen at this point, so returning false alone would leave it
    // open.
    m_shell.endWindow();
    return false;
  }
  return true;
}

}  // namespace viewer
