/*
 * Brings project tables from a neighbouring yearly edition into the current data folder.
 * UEBERNAHME passes a row of gates in order (a second edition exists, the warning is accepted,
 * files are chosen, the target folder can be made), and a gate that fails ends the command before
 * anything is copied. The chosen files then go one by one through copyOne, which tells the user
 * about a refusal or failure itself and returns nothing, so one bad file does not stop those after
 * it.
 */
#include "common/edition/project_takeover.h"

#include <cerrno>

#include "common/catalog/work_tables.h"
#include "common/files/dos_error_box.h"
#include "common/edition/edition_folders.h"
#include "common/files/path_names.h"
#include "common/strings/text.h"
#include "dbf/table.h"
#include "platform/dos_error.h"
#include "platform/file_copy.h"
#include "platform/file_lookup.h"

namespace common {
namespace {

namespace fs = std::filesystem;

constexpr const char* kBreak = "\r\n";
constexpr const char* kFailureTitle = "Die Projekt-Datei konnte nicht übernommen werden !";

// True when another opener holds the table: the copy would pull it away under that program.
bool heldByAnotherOpener(const fs::path& table) {
  dbf::TableOptions options;
  // The open is only a probe: asking for exclusive use is what makes another opener show up as
  // Locked, and read-only is enough because nothing is written.
  options.exclusive = true;
  options.readOnly = true;
  std::unique_ptr<dbf::Table> opened;
  const dbf::Status status = dbf::Table::open(table, options, opened);
  if (opened) opened->close();
  // Only Locked counts as held. A target that cannot be opened for another reason, for instance
  // because it is no readable table, gives false and can still be replaced by the copy.
  return status.kind() == dbf::StatusKind::Locked;
}

void copyOne(Prompter& owner, const fs::path& source, const fs::path& projectFolder) {
  const std::string name = upper(FILENAME(source.string()));
  // The rule sees the name without its extension: a source "abc.dbf" is checked as "ABC" and
  // copied as "ABC.DBF".
  if (!catalog::isValidProjectName(fs::path(name).stem().string())) {
    owner.information(kFailureTitle, catalog::projectNameRefusal(fs::path(name).stem().string()));
    return;
  }
  // An existing file of that name in another letter case is the same file to Windows: it is replaced.
  const fs::path target = platform::findPath(projectFolder / name);
  std::error_code error;
  // The overloads with an error code do not throw; a check that fails gives false, and the flow
  // goes on to the next step.
  if (fs::exists(target, error)) {
    if (fs::equivalent(source, target, error)) return;  // chosen from the target folder: already there
    if (!owner.question("Anfrage", "Die Projekt-Datei" + name + " ist im Zielpfad" + kBreak +
                                       BACKSLASH2PFAD(projectFolder.string()) + kBreak + "bereits vorhanden." +
                                       kBreak + kBreak + "Soll die Datei-Übernahme dennoch durchgeführt werden ?")) {
      return;
    }
    // Probed after the Yes, so the answer is as fresh as possible when the copy starts. The probe
    // yields a status and no system error, hence EBUSY for the box.
    if (heldByAnotherOpener(target)) {
      DOS_ERRORBOX(owner, platform::dosErrorCode(EBUSY), target.string(), kFailureTitle);
      return;
    }
  }
  if (!platform::copyFileReplacing(source, target, error)) {
    DOS_ERRORBOX(owner, platform::dosErrorCode(error.value()), source.string(), kFailureTitle);
  }
}

}  // namespace

TakeOverEnd UEBERNAHME(Prompter& owner, Context& context) {
  const std::string parent = PFADNAME(context.folders.data.string());
  // The list counts the current edition too, so a single entry means there is no other one to take
  // a project from.
  if (NEXTARCHIVE(parent).size() < 2) {
    owner.information("", std::string("Es ist nur 1 Jahresausgabe der QOR-Daten vorhanden.") + kBreak +
                              "Eine Projektübernahme aus einer anderen Jahresausgabe ist somit nicht möglich.");
    return TakeOverEnd::SingleEdition;
  }
  if (!owner.question("Anfrage", std::string("Eine Projekt-Übernahme aus anderen QOR-Jahrgängen kann zu "
                                             "Fehlinformationen führen.") +
                                     kBreak +
                                     "Es haben sich möglicherweise Arbeitswerte, Nettopreise, Stücklistenzuordnungen "
                                     "oder sogar der Nummernkreis geändert." +
                                     kBreak + kBreak + "Soll die Projekt-Übernahme dennoch durchgeführt werden ?")) {
    return TakeOverEnd::Declined;
  }
  OpenFilesRequest request;
  request.caption = "Projekt-Dateien aus QOR-Jahr/Projekt-Ordner auswählen";
  request.filter = "Projekte.DBF (*.DBF *.dbf);;alle Dateien (*)";
  request.folder = BACKSLASH2PFAD(parent);
  request.multiple = true;
  const std::optional<ChosenFiles> chosen = owner.chooseFiles(request);
  if (!chosen || chosen->files.empty()) return TakeOverEnd::NothingChosen;

  // Made before the loop because copyOne expects the folder to exist. Done says only that the
  // command has ended: a folder that cannot be created is reported and gives Done as well.
  const fs::path projectFolder = platform::findPath(context.folders.data / "Projekt");
  std::error_code error;
  if (!platform::createFolder(projectFolder, error)) {
    DOS_ERRORBOX(owner, platform::dosErrorCode(error.value()), projectFolder.string(), kFailureTitle);
    return TakeOverEnd::Done;
  }
  for (const fs::path& source : chosen->files) copyOne(owner, source, projectFolder);
  return TakeOverEnd::Done;
}

}  // namespace common
