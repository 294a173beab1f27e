/*
 * Asks whether the window may close and, once it may, closes the tables and erases the temporary
 * bill file.
 */
#include "basic/main_window/kap_close.h"

#include <system_error>

#include "common/tables/table_objects.h"
#include "platform/file_lookup.h"

namespace basic {

bool QUERYCLOSE(common::Context& context, void (*pumpEvents)()) {
  common::Prompter& prompter = context.prompter();
  const bool allowed = context.switches.closeWithoutQuestion ||
                       prompter.question("Anfrage", "Möchten Sie die Anwendung wirklich beenden ?");
  if (allowed) {
    // This must precede the erase: P_Server holds that same file open.
    common::DATABASECLOSE(context.tables);
    if (!context.folders.temp.empty()) {
      const std::filesystem::path file = platform::findPath(context.folders.temp / "P_Temp.DBF");
      std::error_code error;
      // With an error_code, remove reports failure as false instead of throwing, so closing goes
      // on.
      if (platform::fileExists(file) && !std::filesystem::remove(file, error)) {
        prompter.information("Fehler",
                             "konnte die temporäre Datei\r\n" + file.string() + "\r\n" + " nicht löschen !");
      }
    }
  }
  if (pumpEvents) pumpEvents();
  return allowed;
}

}  // namespace basic
