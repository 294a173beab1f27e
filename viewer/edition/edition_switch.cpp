/*
 * Moves the program to another edition's data folder by storing the choice in the user's settings
 * and starting a second instance, which picks it up. The outcome tells the calling window whether
 * this instance has to end; nothing here closes it.
 */
#include "viewer/edition/edition_switch.h"

#include "common/strings/date_conversion.h"
#include "common/files/path_names.h"
#include "common/programs/outside_programs.h"
#include "common/programs/sibling_programs.h"
#include "common/settings/registry.h"
#include "common/strings/text.h"

namespace viewer {

std::vector<common::EditionFolder> editionFolders(const std::vector<common::EditionFolder>& rows) {
  std::vector<common::EditionFolder> folders;
  for (const common::EditionFolder& row : rows) {
    if (common::startsWith(row.attributes, "D")) folders.push_back(row);
  }
  return folders;
}

EditionSwitch PFADWECHSEL(common::Context& context, const std::string& newFolder, Clock::time_point now,
                          const std::function<bool()>& startNewInstance) {
  common::Prompter& prompter = context.prompter();
  const std::string current = context.folders.data.string();
  if (common::upper(common::BACKSLASH2PFAD(newFolder)) == common::upper(common::BACKSLASH2PFAD(current))) {
    prompter.information("Unsinn", "Es kann doch nicht auf den bestehenden Pfad gewechselt werden!");
    return EditionSwitch::SameFolder;
  }
  // Written before the start, since the new instance depends on them. They stay when the start
  // fails, so a manual start still reaches the new folder.
  common::SAVEREGISTRY(context, "HKCU", "",
                       {{"InstallPath", newFolder}, {"LastSession", common::sessionStamp(now)}, {"PfadWechsel", "TRUE"}});
  prompter.information("QOR-Viewer Neustart",
                       "Sie haben einen neuen Datenpfad gewählt.\r\n" + newFolder +
                           "\r\nDer QOR-Viewer wird jetzt beendet und zur Initialisierung der anderen Datenbasis neu "
                           "gestartet.\r\nSollte wider Erwarten der automatische Neustart nicht erfolgen, so starten "
                           "Sie den QOR-Viewer manuell.");
  // An empty startNewInstance counts as a failed start. Without an instance registry there is no
  // lock to hand over, and the function is called directly.
  const bool started = startNewInstance && (context.instances ? context.instances->handOver(startNewInstance)
                                                              : startNewInstance());
  if (!started) {
    prompter.information("QOR_Viewer", "Das QOR-Viewer-Programm konnte nicht gestartet werden !");
    return EditionSwitch::NotStarted;
  }
  context.switches.closeWithoutQuestion = true;
  return EditionSwitch::Started;
}

bool startMainProgram(common::Context& context) {
  // Results up to 32 mean failure, the convention of ShellExecute on Windows.
  return common::startOutsideProgram(context.prompter(), context, common::mainProgramFile(context)) > 32;
}

}  // namespace viewer
