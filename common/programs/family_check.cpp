/*
 * Looks for running family programs by searching window captions, after a possible notice about
 * low resources. PRUEFTASK drives it: it calls RESSOURCENINFO, joins the fixed patterns with the
 * caller's own, and compares each pattern with each top-level window. The answer to the notice is
 * kept in the context's switch, so it carries over to later calls with the same context.
 */
#include "common/programs/family_check.h"

#include "common/strings/text.h"

namespace common {

const std::vector<std::string>& familyPatterns() {
  static const std::vector<std::string> patterns = {"Systemeinstellungen * Version", "QOR-Ravavezur * Version",
                                                    "QOR-Viewer * Version", "QOR-Rozez * Version"};
  return patterns;
}

std::string captionPattern(const std::string& title) { return title + " * Version"; }

std::string programNameFromPattern(const std::string& pattern) {
  // rat counts from 1 and gives 0 for no match. In "QOR-Viewer * Version" the star is at 12, so
  // the first 10 characters remain, without the blank before it.
  const std::size_t star = rat("*", pattern);
  if (star == 0) return pattern;
  return left(pattern, static_cast<long>(star) - 2);
}

void RESSOURCENINFO(Context& context, Desktop& desktop) {
  const int figure = desktop.freeResourcesPercent();
  // The limit itself is not low: 39 asks, 40 does not.
  if (figure >= 40 || !context.switches.resourceNotice) return;
  const std::string text =
      "Die Systemresourcen Ihres Windows-Betriebssystems sind niedriger als 40%, aktuell " + std::to_string(figure) +
      "%" + "\r\n" +
      "Die Überprüfung auf bereits geöffnete Programme oder Dateien kann möglicherweise nicht korrekt ausgeführt "
      "werden." +
      "\r\n" + "Das kann zu einem Abbruch dieses Programmes führen." + "\r\n" + "\r\n" +
      "Soll diese Information während dieser Programm-Session weiter angezeigt werden ?";
  if (!context.prompter().question("Hinweis", text)) context.switches.resourceNotice = false;
}

// Windows are not told apart by owner, so a window of the calling program with a matching caption
// would count too; run this before the main window carries its caption.
bool PRUEFTASK(Context& context, Desktop& desktop, const std::string& ownPattern) {
  RESSOURCENINFO(context, desktop);
  // A copy, so that adding the caller's pattern does not alter the shared static list.
  std::vector<std::string> patterns = familyPatterns();
  patterns.push_back(ownPattern);

  const std::vector<TopWindow> windows = desktop.GETALLTOPWINDOWSCAPTIONS();
  if (windows.empty()) return false;

  bool found = false;
  for (const auto& pattern : patterns) {
    for (const auto& window : windows) {
      if (window.caption.empty() || window.handle == 0) continue;
      // The star is compared as an ordinary character, not as a wildcard: the caption must contain
      // the pattern literally, at any place.
      if (window.caption.find(pattern) == std::string::npos) continue;
      // Integer division makes this 111 milliseconds.
      desktop.tone(1000, 2000 / 18);
      context.prompter().information(
          "Hinweis", "Das Programm: \r\n" + window.caption + "\r\n" +
                         "aus der QOR-Viewer-Familie ist bereits in einer Instanz geöffnet!" + "\r\n" +
                         "Das aktuell gestartete Programm >" + programNameFromPattern(ownPattern) +
                         "< kann nicht ausgeführt werden." + "\r\n" + "\r\n" +
                         "Bitte schließen Sie erst die andere Anwendung.");
      found = true;
    }
  }
  return found;
}

}  // namespace common
