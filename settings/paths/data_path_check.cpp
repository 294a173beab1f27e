/*
 * Checks a data path before it is stored and tells the user when it is refused.
 */
#include "settings/paths/data_path_check.h"

#include "common/files/folder_checks.h"

namespace settings {

bool usableDataPath(common::Prompter& prompter, const std::string& path) {
  // An empty path is refused without asking folderEnterable, and gets the same message.
  if (!path.empty() && common::folderEnterable(path)) return true;
  prompter.information("Benutzer-Datenpfad", "Der Pfad\r\n" + path +
                                                 "\r\nist nicht vorhanden oder kann nicht geöffnet werden.\r\n"
                                                 "Der bisherige Datenpfad bleibt eingestellt.");
  return false;
}

}  // namespace settings
