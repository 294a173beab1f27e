/*
 * Turns the answers of the file and folder dialogs into settings. Each chooser asks through the
 * context's prompter, puts the result into the running context and then writes it to the user's
 * registry branch, so both hold the choice at once. FOLDER stores nothing: it only checks and
 * completes the answer and leaves storing to its caller. The reset reads the machine's branch and
 * writes the user's, so the machine's entry stays as it was.
 */
#include "settings/paths/pickers.h"

#include "common/settings/registry.h"
#include "common/strings/text.h"
#include "settings/paths/data_path_check.h"

namespace settings {
namespace {

// The last name part of a folder, a closing "/" aside.
std::string lastNamePart(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  // A lone "/" survives the loop and gives an empty name, while "/daten/Neuer Ordner/" gives
  // "Neuer Ordner".
  const std::size_t slash = folder.rfind('/');
  return slash == std::string::npos ? folder : folder.substr(slash + 1);
}

}  // namespace

const char* const kProgramFilter = "Programme (*);;Alle Dateien (*)";

FolderChoice FOLDER(common::Prompter& prompter, const std::string& start) {
  const auto chosen = prompter.chooseFolder("Daten-Pfad auswählen", start);
  const std::string folder = chosen ? chosen->string() : std::string();
  if (folder.empty()) {
    // Cancel and an empty choice end here alike. On No, start goes back exactly as passed, with no
    // closing "/" added.
    const bool empty = prompter.question(
        "Anfrage",
        "Sie haben einen leeren oder unzulässigen Ordner ausgewählt.\r\n"
        "Möchten Sie den Eintrag löschen [JA] oder den vorherigen Ordner übernehmen [NEIN] ?");
    return {empty ? std::string() : start};
  }
  const std::string name = lastNamePart(folder);
  if (common::upper(name) == "NEUER ORDNER") {
    prompter.information("Problem", name + "\r\nist ein ungültiger Pfadname für den Datenpfad!");
    return {start, true};
  }
  std::string text = common::alltrim(folder);
  if (text.back() != '/') text += '/';
  return {text};
}

std::string chooseTempFolder(common::Context& context, const std::string& field) {
  // Only the text is used: after a refused folder the old entry is stored again, and Yes after
  // Cancel stores an empty TempPath.
  const std::string text = common::alltrim(FOLDER(context.prompter(), common::alltrim(field)).text);
  context.folders.temp = text;
  common::SAVEREG_EINZELWERT(context, "HKCU", "", "TempPath", text);
  return text;
}

std::string chooseViewerProgram(common::Context& context, ViewerProgram which) {
  const bool text = which == ViewerProgram::Text;
  const auto chosen = context.prompter().chooseFile(
      text ? "Textprogramm auswählen" : "Programm zur Tabellen-Darstellung auswählen", kProgramFilter, "/", false);
  const std::string program = chosen ? chosen->string() : std::string();
  (text ? context.settings.TextProg : context.settings.TabellenProg) = program;
  common::SAVEREG_EINZELWERT(context, "HKCU", "", text ? "TextProg" : "TabellenProg", common::alltrim(program));
  return program;
}

std::optional<std::string> resetDataPath(common::Context& context) {
  const std::string path = common::GETREG_EINZELWERT(context, "HKLM", "", "Installpath");
  if (!usableDataPath(context.prompter(), path) || !context.prompter().question(
          "Rücksetzen", "Der Server-Datenpfad wird auf den bei der Installation vorgegebenen ursprünglichen "
                        "Datenpfad\r\n" + path + "\r\nzurück gesetzt.")) {
    return std::nullopt;
  }
  // The path is taken as the machine's entry reads; unlike FOLDER, nothing adds a closing "/"
  // here.
  context.folders.data = path;
  common::SAVEREG_EINZELWERT(context, "HKCU", "", "InstallPath", path);
  return path;
}

std::string explorerTarget(const common::Context& context, const std::string& field) {
  return field.empty() ? context.folders.program.string() : field;
}

}  // namespace settings
