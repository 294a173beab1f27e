#include "common/programs/sibling_programs.h"

#include "common/programs/outside_programs.h"
#include "common/settings/registry.h"
#include "platform/file_lookup.h"

namespace common {
namespace {

constexpr SiblingProgram kSiblings[] = {
    {"RAVAVEZUR", "QOR_KONVERTER", "Zuzo-Datei-Ravavezur", "Ravavezur wird als ",
     "Starten Sie ihn nach Beenden des Zuzo-Datei-Konverters erneut.", "Ravavezur",
     "Das Ravavezur-Programm konnte nicht im Programmpfad gefunden werden !",
     "Das Ravavezur-Programm konnte nicht gestartet werden !"},
    {"SYSTEMEINSTELLUNG", "QOR_SYSTEM", "Systemeinstellungen", "Systemeinstellungen wird als ",
     "Starten Sie ihn nach Beenden der Systemeinstellungen erneut.", "Systemeinstellungen",
     "Das Programm 'Systemeinstellungen' konnte nicht im Programmpfad gefunden werden !",
     "Das Programm 'Systemeinstellungen' konnte nicht gestartet werden !"},
    // Not part of the suite: started by the name the menu rights test for (common/programs/installed_parts.h).
    {"SERVICETOOL", "QOR_SERVICE.EXE", "Servicetool", "Servicetool wird als ",
     "Starten Sie ihn nach Beenden des Servicetools erneut.", "Servicetool",
     "Das Programm 'Servicetool' konnte nicht im Programmpfad gefunden werden !",
     "Das Programm 'Servicetool' konnte nicht gestartet werden !"},
};

// Starts the program with no arguments; this program's single-instance lock is given up first, so that the
// started program's family check does not find this one while it ends, and taken again when the start failed.
bool startHandingOver(Prompter& owner, Context& context, const std::filesystem::path& file) {
  const auto start = [&] { return startOutsideProgram(owner, context, file) > 32; };
  return context.instances ? context.instances->handOver(start) : start();
}

}  // namespace

const SiblingProgram* siblingProgram(std::string_view command) {
  for (const SiblingProgram& program : kSiblings) {
    if (command == program.command) return &program;
  }
  return nullptr;
}

std::filesystem::path mainProgramFile(const Context& context) { return context.folders.program / "QOR_VIEWER"; }

bool startSiblingProgram(Prompter& owner, Context& context, const SiblingProgram& program) {
  const std::filesystem::path file = context.folders.program / program.file;
  if (!platform::fileExists(file)) {
    owner.information(program.failureTitle, program.notFound);
    return false;
  }
  owner.information(program.noticeTitle, std::string(program.leadIn) +
                                             (context.settings.adminInstall ? "Admin" : "User") + " geladen." +
                                             "\r\n" + "Der QOR-Viewer wird jetzt automatisch beendet." + "\r\n" +
                                             program.restartHint);
  if (!startHandingOver(owner, context, platform::findPath(file))) {
    owner.information(program.failureTitle, program.notStarted);
    return false;
  }
  return true;
}

bool offerLastProgramRestart(Prompter& owner, Context& context, std::string_view titleLeadIn) {
  const std::string lastExe = GETREG_EINZELWERT(context, "HKCU", "", "LastExe");
  if (lastExe.empty() || !platform::fileExists(lastExe)) return false;
  const std::string title =
      std::string(titleLeadIn) + (context.settings.adminInstall ? "Admin" : "User") + " ausführen";
  if (!owner.question(title, "Möchten Sie das Programm\r\n" + lastExe + "\r\njetzt wieder starten ?")) return false;
  return startHandingOver(owner, context, lastExe);
}

}  // namespace common
