/*
 * Probes folders on disk and brings the user in when one fails. PFADPRUEF stops at the first level
 * it cannot make, SCHREIBTEST repeats its probe until a folder passes or the user gives up, and
 * folderEnterable answers without a box.
 */
#include "common/files/folder_checks.h"

#include <string>
#include <system_error>

#include "common/files/dos_error_box.h"
#include "common/files/path_names.h"
#include "common/strings/text.h"
#include "platform/dos_error.h"
#include "platform/file_lookup.h"
#include "platform/write_probe.h"

namespace common {

bool PFADPRUEF(Prompter& owner, std::string_view path) {
  const std::string trimmed = alltrim(path);
  // An empty path counts as success and creates nothing.
  if (trimmed.empty() || platform::folderExists(trimmed)) return true;
  // Every "/" after the first character closes one level; the root itself is never created.
  for (std::size_t cut = trimmed.find('/', 1); cut != std::string::npos; cut = trimmed.find('/', cut + 1)) {
    // For "/a/b/" the cuts lie at 2 and 4, giving "/a" and then "/a/b", so a level is reached only
    // when its parent is in place.
    const std::string level = trimmed.substr(0, cut);
    if (platform::folderExists(level)) continue;
    std::error_code error;
    if (!platform::createFolder(level, error)) {
      owner.information("Benutzer-Datenpfad", "akt.Laufwerk /\r\nDas Verzeichnis\r\n" + level +
                                                  "\r\nkonnte nicht erstellt werden !");
      // Levels created before this one stay on disk.
      return false;
    }
  }
  return true;
}

std::filesystem::path SCHREIBTEST(Prompter& owner, const std::filesystem::path& folder, std::string_view label) {
  std::filesystem::path current = folder;
  for (;;) {
    const int error = platform::probeWrite(current, "TEST.TXV");
    if (error == 0) return current;
    const std::string text = "Im " + std::string(label) + "-Verzeichnis(Pfad)\r\n" + current.string() +
                             "\r\nwird Schreib-/Lesezugriff benötigt. Eine Test-Datei konnte nicht erstellt werden."
                             "\r\nOS-Fehler: " +
                             dosErrorText(platform::dosErrorCode(error)) +
                             "\r\nMöchten Sie selber einen, Ihnen bekannten, beschreibbaren Pfad wählen?"
                             "\r\nBei NEIN wird das Programm nicht ausgeführt, bzw. abgebrochen.";
    // Answering No is the only way out of the loop without a writable folder.
    if (!owner.question("Schreibtest", text)) return {};
    if (auto chosen = owner.chooseFolder("Pfad auswählen", current)) {
      // The chosen folder gets its closing "/" and goes through the same probe on the next round.
      current = BACKSLASH2PFAD(chosen->string());
    } else {
      current = folder;
      owner.information("Verzeichnis-Auswahl", "Sie haben keinen gültigen neuen Pfad ausgewählt!\r\nDer vorherige Pfad\r\n" +
                                                   current.string() +
                                                   "\r\nwird wieder hergestellt.\r\nEs erfolgt ein weiterer Schreibtest.");
    }
  }
}

bool folderEnterable(const std::filesystem::path& folder) {
  if (!platform::folderExists(folder)) return false;
  std::error_code error;
  // Existence alone is not enough: opening the listing is what fails when the right to read the
  // folder is missing.
  std::filesystem::directory_iterator entries(folder, error);
  return !error;
}

}  // namespace common
