#include "common/programs/opening_steps.h"

#include "common/programs/version_check.h"
#include "common/settings/registry.h"
#include "common/settings/settings_load.h"

namespace common {

bool openingSteps(Context& context, Desktop& desktop, StartupWindow& window, const std::string& programName) {
  REGDATENAUSLESEN(context);
  context.folders.temp.clear();
  window.setVisualStyles(GETREG_EINZELWERT(context, "HKCU", "", "Visual") == "TRUE");
  window.pause(500);
  if (PRUEFTASK(context, desktop, captionPattern(programName))) return false;
  // Seen by a second start from now on, not only once the caption names the data folder.
  if (context.instances) context.instances->publish(programName + " * Version " + context.profile.version);
  window.loadLanguageModule();
  return GUELTIGEVERSION(context.prompter(), context.profile, GETREG_EINZELWERT(context, "HKCU", "", "Setup"),
                         GETREG_EINZELWERT(context, "HKLM", "", "Setup"));
}

}  // namespace common
