/*
 * An error code is turned into text in three stages: the fixed table, the special case of a
 * refused symbolic link, and last the system's own description with the code appended.
 * DOS_ERRORBOX puts the optional title and file name in front of that text and hands it to the
 * owner's error box. A code without a table entry therefore still yields a message.
 */
#include "common/files/dos_error_box.h"

#include <cerrno>
#include <iterator>

#include "platform/dos_error.h"

namespace common {
namespace {

// Indexed by code 0 to 39; code 37 has no text of its own.
constexpr const char* kTexts[] = {
    "Der Vorgang wurde erfolgreich beendet",
    "Unzulässige Funktion",
    "Die angegebene Datei wurde nicht gefunden",
    "Der Pfad wurde nicht gefunden",
    "Die Datei kann nicht geöffnet werden",
    "Der Zugriff auf die Datei wurde verweigert",
    "unzulässiges Handle",
    "die Speichersteuerblöcke wurden zerstört",
    "Für diesen Befehl ist nicht genügend Speicher verfügbar",
    "die Adresse des Speichersteuerblocks ist unzulässig",
    "die Umgebung (Environment) stimmt nicht",
    "ungültiges Dateiformat",
    "ungültiger Zugriffscode",
    "ungültige Daten",
    "Für diesen Vorgang ist nicht genügend Speicher verfügbar",
    "Das angegebene Laufwerk wurde nicht gefunden",
    "Das angegebene Verzeichnis(Pfad) kann nicht entfernt werden",
    "Die Datei kann nicht auf ein anderes Laufwerk verschoben werden",
    "Es sind keine weiteren Dateien vorhanden",
    "Das Medium ist schreibgeschützt",
    "Das angegebene Medium kann nicht gefunden werden",
    "Das Medium ist nicht bereit",
    "Das Medium erkennt den Befehl nicht",
    "Datenfehler (CRC-Prüfung)",
    "Befehls-/Strukturlänge ist falsch",
    "Das Laufwerk kann einen bestimmten Bereich oder eine bestimmte Spur nicht adressieren",
    "Das Medium ist kein Windows(DOS)-Laufwerk",
    "Das Laufwerk kann den angeforderten Sektor nicht finden",
    "Der Drucker hat kein Papier mehr",
    "Schreibfehler auf dem angegebenen Medium",
    "Lesefehler auf dem angegebenen Medium",
    "Das angeschlossene Gerät funktioniert nicht",
    "Der Prozess kann nicht auf die Datei zugreifen, da sie von einem anderen Prozess verwendet wird",
    "Der Prozess kann nicht auf die Datei zugreifen, da ein anderer Prozess einen Teil der Datei gesperrt hat",
    "Falsches Laufwerk",
    "FCB (File Control Block) nicht verfügbar",
    "zu viele Dateien zur gemeinsamen Verwendung geöffnet",
    nullptr,
    "Ende Der DATEI (EOF) erreicht",
    "Der Datenträger ist voll",
};

}  // namespace

std::string dosErrorText(int code) {
  // The position in kTexts is the code, so an entry must not be inserted or removed in the middle.
  // The range is tested before the table is read, and the null entry of code 37 fails the last
  // test and goes on to the fallback below, as do negative codes and those from 40 up.
  if (code >= 0 && code < static_cast<int>(std::size(kTexts)) && kTexts[code]) return kTexts[code];
  // Files of the shared data folder are opened without following a link.
  if (code == platform::dosErrorCode(ELOOP)) return "Unter diesem Namen steht ein symbolischer Link, dem nicht gefolgt wird";
  std::string number = std::to_string(code);
  // The size test is needed because the subtraction is unsigned and would wrap for four digits or
  // more. 87 becomes " 87", while 1168 stays as it is.
  if (number.size() < 3) number.insert(0, 3 - number.size(), ' ');
  return platform::dosErrorDescription(code) + "\r\nDOS Fehler " + number;
}

void DOS_ERRORBOX(Prompter& owner, int code, const std::string& fileName, const std::string& title) {
  std::string text;
  // Title and file name each bring their own line break, so leaving one out leaves no blank line.
  // Title "Kopieren", file "a.txt" and code 19 give three lines, the last being "Das Medium ist
  // schreibgeschützt".
  if (!title.empty()) text += title + "\r\n";
  if (!fileName.empty()) text += fileName + "\r\n";
  text += dosErrorText(code);
  owner.error("Fehler", text);
}

}  // namespace common
