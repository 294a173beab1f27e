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

void tellStructuresChanged(Prompter& prompter) {
  prompter.information("Wichtiger Hinweis !",
                       "Die Struktur einiger Datenbanken wurde in dieser Version verändert !\r\n"
                       "Starten Sie zuerst den QOR-Viewer und folgen Sie den Anweisungen.");
}

void placeAtStoredOrigin(Context& context, StartupWindow& window, std::string_view windowName) {
  const WindowGeometry stored = context.windowSettings().loadGeometry(std::string(windowName));
  window.place(stored.x != 0 && stored.y != 0, stored.x, stored.y);
}

bool endStartup(Context& context, StartupWindow& window) {
  context.switches.closeWithoutQuestion = true;
  window.endWindow();
  return false;
}

}  // namespace common
