/*
 * Keeps the office version and the spreadsheet program's path in step across the settings in
 * memory, the stored values and the window's radios. A chosen program is turned into a version,
 * then a radio, and CHANGEOFFICE stores the version belonging to that radio.
 */
#include "settings/paths/office_choice.h"

#include <array>

#include "common/settings/registry.h"
#include "common/strings/text.h"
#include "settings/paths/pfad_values.h"

namespace settings {

std::string officeVersionOfProgram(std::string_view programPath) {
  struct Rule {
    const char* mark;
    const char* version;
  };
  // The order of the rules decides, not the place in the path: with both "14" and "12" in it, the
  // result is "07".
  static constexpr std::array<Rule, 5> kRules = {{{"11", "03"}, {"12", "07"}, {"14", "10"}, {"15", "13"}, {"16", "16"}}};
  for (const Rule& rule : kRules) {
    if (programPath.find(rule.mark) != std::string_view::npos) return rule.version;
  }
  return "97";
}

bool CHANGEOFFICE(common::Context& context, std::string& installed, int pressedRadio, bool ask) {
  if (ask && !context.prompter().question(
                 "Wechsel der Excel-Automations-Server-DLL",
                 "Der Server wurde automatisch bei Anlegen der Excel-Programmverknüpfung erkannt und installiert.\r\n"
                 "Es kann dennoch vorkommen, dass er nicht korrekt funktioniert. Das kann vielfältige Ursachen "
                 "haben.\r\n"
                 "Sie sollten die DLL des Excel-Automation-Server aber nur wechseln, wenn Sie wissen was Sie tun.\r\n"
                 "\r\n"
                 "Wirklich manuell wechseln ?")) {
    return false;
  }
  const std::string version = officeVersionOfRadio(pressedRadio);
  context.settings.OfficeVers = version;
  // The settings in memory are already updated here; only the stored value is left alone when
  // nothing changed.
  if (installed == version) return false;
  installed = version;
  common::SAVEREG_EINZELWERT(context, "HKCU", "", "OfficeVers", version);
  return true;
}

int chooseSpreadsheetProgram(common::Context& context, std::string& installed, const std::string& chosen) {
  int radio = 0;
  if (!chosen.empty()) {
    // Emptied so that the earlier version cannot match in CHANGEOFFICE and keep it from writing.
    installed.clear();
    const std::string version = officeVersionOfProgram(chosen);
    radio = officeRadio(version);
    context.settings.OfficeVers = version;
    CHANGEOFFICE(context, installed, radio, false);
  }
  context.settings.ExcelPrgPath = chosen;
  // Stored without outer blanks, while the settings in memory keep the path as chosen.
  common::SAVEREG_EINZELWERT(context, "HKCU", "", "ExcelPrgPath", common::alltrim(chosen));
  return radio;
}

}  // namespace settings
