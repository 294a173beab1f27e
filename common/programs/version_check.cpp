#include "common/programs/version_check.h"

#include "common/strings/number_text.h"
#include "common/strings/text.h"

namespace common {
namespace {

double versionNumber(const std::string& version) { return val(strtran(left(version, 8), "/", "")); }

}  // namespace

std::optional<std::string> versionConflict(const ProgramProfile& program, const std::string& setupValue) {
  const std::string& programVersion = program.version;
  std::string report;
  if (setupValue.empty()) {
    report = "Der Setup-Versions-Eintrag der QOR-Programme ist nicht in der Registry enthalten.\r\n"
             "Vermutlich verwenden Sie eine alte Programmversion !\r\n";
  }
  if (versionNumber(programVersion) != versionNumber(setupValue)) {
    report += "Diese " + program.messageName + " Programm-Version " + programVersion + "\r\n" + "entspricht nicht dem Setup-Eintrag " +
              setupValue + " in der Registry." + "\r\n";
  }
  if (report.empty()) return std::nullopt;
  return report;
}

bool GUELTIGEVERSION(Prompter& owner, const ProgramProfile& program, const std::string& setupUser,
                     const std::string& setupMachine) {
  const std::string& setup = setupUser.empty() ? setupMachine : setupUser;
  const auto report = versionConflict(program, setup);
  if (!report) return true;
  owner.information("Programm-Versionskonflikt !",
                    *report + "\r\n" +
                        "Sichern Sie Ihre Daten, laden Sie das letzte gültige Setup von unserer Internetseite," +
                        " installieren Sie dieses und starten Sie das Programm erneut.");
  return false;
}

}  // namespace common
