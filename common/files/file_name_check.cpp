/*
 * Walks a text one UTF-8 character at a time, collects what falls outside a small ASCII set and
 * names it all in one box at the end.
 */
#include "common/files/file_name_check.h"

#include "common/strings/text.h"
#include "platform/utf8.h"

namespace common {
namespace {

bool allowed(char32_t c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

}  // namespace

FileNameCheck DATEINAMENTEXT(Prompter& prompter, std::string_view text, bool correct, bool trimFirst) {
  FileNameCheck result;
  result.text = trimFirst ? alltrim(text) : std::string(text);
  std::string wrong;
  // The scan runs over text, not over the trimmed copy, so a blank at either end is reported even
  // when trimming has already removed it.
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t start = pos;
    if (allowed(platform::decodeUtf8(text, pos))) continue;
    // decodeUtf8 has moved pos behind the character, so an "ä" is cut out with both its bytes.
    const std::string_view character = text.substr(start, pos - start);
    wrong.append(character);
    if (correct) result.text = strtran(result.text, character, "");
  }
  if (wrong.empty()) return result;

  result.ok = false;
  prompter.information(
      "Dateiname",
      "Der Dateiname wird auch zur Ausgabe für DOS-kompatiblen Methoden benötigt.\r\n"
      "Es sind nur Zahlen, Groß-Kleinbuchstaben und Unterstrich erlaubt.\r\n"
      "Es befinde/n/t sich nicht zulässige/s Zeichen >" +
          wrong + "< im Dateinamen !\r\n\r\n" +
          (correct ? "Der Dateiname wurde korrigiert." : "Bitte korrigieren Sie den Dateinamen."));
  return result;
}

void DUMMY(Prompter& prompter) {
  prompter.information("Programmteil", "Dieser Programmteil ist noch nicht funktionsfähig");
}

}  // namespace common
