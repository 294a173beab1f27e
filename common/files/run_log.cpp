/*
 * Writes one entry of a data run to its log and raises the cancel flag when the user or a failed
 * append stops the run.
 */
#include "common/files/run_log.h"

namespace common {

void SCHREIBPROTOKOLL(Context& context, const std::filesystem::path& logFile, const std::string& heading,
                      const std::string& text, bool ask, const AppendText& append, bool logHeading) {
  if (text.empty()) return;
  if (ask && context.prompter().question(heading, text + "\r\n" + "Die Daten sind unvollständig " + "\r\n" +
                                                      "\r\n" +
                                                      "Soll die Generierung der Daten abgebrochen werden ?")) {
    // There is no return here: the entry is logged even when the user stops the run.
    context.cancel = true;
  }
  if (!append(logFile, logHeading ? heading + text : text)) context.cancel = true;
}

}  // namespace common
