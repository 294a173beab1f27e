/*
 * Asks the probe once who holds the file, then shows one box per holder; the result depends only
 * on whether the list of holders is empty.
 */
#include "common/files/open_file_check.h"

#include "common/strings/text.h"

namespace common {

bool DATEI_OFFEN(Prompter& owner, OpenFileProbe& probe, const std::filesystem::path& file, std::string_view kind) {
  const platform::OpenFileSearch search = probe.search(file);
  const std::string name = file.filename().string();
  // The hyphen joins the kind to the word that follows it in the box: "Stückliste" gives
  // "Stückliste-Datei", an empty kind just "Datei".
  const std::string kindText = kind.empty() ? "" : std::string(kind) + "-";
  for (const platform::FileHolder& holder : search.holders) {
    const std::string holderText = alltrim(holder.program + " - " + holder.file.string());
    probe.tone(1000, 111);
    owner.information("Hinweis auf eine bereits geöffnete Datei (" + std::to_string(search.processes) + ")",
                      "Eine Datei mit dem Namen: \r\n" + holderText + "\r\nist bereits in einer Instanz geöffnet!\r\n" +
                          "Die aktuell auszugebende " + kindText + "Datei >" + name +
                          "< kann nicht ausgeführt werden.\r\n\r\nBitte schließen Sie erst die bereits geöffnete Datei.");
  }
  return !search.holders.empty();
}

}  // namespace common
