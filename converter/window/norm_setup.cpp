/*
 * Gathers in a NormSetup what the window shows at its start, and meanwhile resets the shared
 * converter state, requests the work tables and sets two context switches. NORM_WND::SETUP calls
 * it and puts the result into its controls. The state is emptied before the catalogue facts are
 * read into it, so the order must stay.
 */
#include "converter/window/norm_setup.h"

#include "common/dataservice/update/update_check.h"
#include "common/dataservice/update/update_schedule.h"
#include "common/export/run/export_tables.h"
#include "common/settings/registry.h"
#include "common/strings/text.h"
#include "converter/startup/converter_startup.h"
#include "platform/file_lookup.h"
#include "platform/temp_folder.h"

namespace converter {
namespace {

// Expects a trimmed value: "true" and "" give true, while " ", "1" and "FALSE" give false.
bool trueOrEmpty(const std::string& value) { return value.empty() || common::upper(value) == "TRUE"; }

}  // namespace

// A set OutQuellPath is returned unchanged; the fallback ends in a slash, as in
// "/home/user/RIRE/".
std::filesystem::path defaultTargetFolder(const common::Context& context) {
  if (!context.settings.OutQuellPath.empty()) return context.settings.OutQuellPath;
  return platform::homeFolder() / "RIRE/";
}

NormSetup NORM_SETUP(common::Context& context, common::exports::ConverterState& state,
                     std::chrono::system_clock::time_point now) {
  NormSetup setup;
  state.CPROT.clear();
  state.APROJEKT.clear();
  state.LCHECKBOX.clear();
  state.LBUTTON.clear();
  state.ALIST = {};
  setup.caption = std::string(kProgramName) + " * Version " + context.profile.version +
                  " * aktueller Pfad = " + context.folders.data.string();
  setup.nextStep =
      "Ordner für Ziel Dateien wählen/bestätigen oder neu anlegen.\r\n"
      "Vorgehensweise: Achten Sie auf den grünen Pfeil !";

  common::Prompter& prompter = context.prompter();
  common::exports::DAT_CREATE(prompter, context, "VERGLEICH");
  common::exports::DAT_CREATE(prompter, context, "MATFIND");
  if (!platform::fileExists(context.folders.data / "VEINTRAG.DBF")) {
    common::exports::DAT_CREATE(prompter, context, "VEINTRAG");
  }
  setup.targetFolder = defaultTargetFolder(context).string();
  setup.htmlBoxShown = context.settings.maintainerMode;
  context.switches.billOfMaterial = true;
  common::exports::readCatalogueFacts(prompter, context, state);

  // The pairs are read back by position, so the order here must match value(0) to value(3).
  // Trimming turns an all-blank value into an empty one, which switches the alarm on.
  const common::ValueList read =
      common::GETREGISTRY(context, "", {{"PRGUpdate", std::string(10, ' ')}, {"UpdateDatum", std::string(15, ' ')},
                                        {"Intervall", std::string(10, ' ')}, {"Alarm", std::string(10, ' ')}});
  const auto value = [&read](std::size_t at) { return common::alltrim(read.at(at).second); };
  context.switches.alarm = trueOrEmpty(value(3));
  setup.armUpdateTimer = common::startupCheckRuns(context, value(0), value(1), value(2), common::localDay(now));
  return setup;
}

}  // namespace converter
