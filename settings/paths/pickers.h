// The folder and program pickers of the settings window and the reset of the data path (FOLDER, PSHPFAD2,
// PSHPFAD5, PSHPFAD6, PSHPFADRESET without the window). The choices go through the prompter. GUI thread only.
#pragma once

#include <optional>
#include <string>

#include "common/context.h"

namespace settings {

struct FolderChoice {
  std::string text;      // the folder with its closing "/", "" or the start folder
  bool refused = false;  // a new folder left as "Neuer Ordner": Save is to be disabled
};

// FOLDER: the folder dialog "Daten-Pfad auswählen" from start. Cancel asks "Anfrage" whether to empty the
// entry (Yes: "") or keep start (No). A folder named "Neuer Ordner" in any case is refused with the box
// "Problem" and gives start.
FolderChoice FOLDER(common::Prompter& prompter, const std::string& start);

// PSHPFAD5: the temp folder chosen from the field's trimmed text, made the context's temp folder and stored
// as TempPath. Returns the field's new text.
std::string chooseTempFolder(common::Context& context, const std::string& field);

// The two outside programs of the upper group.
enum class ViewerProgram { Text, Table };

// PSHPFAD2 / PSHPFAD6: a program chosen from the root folder ("Textprogramm auswählen", "Programm zur
// Tabellen-Darstellung auswählen"); any file may be chosen. The choice, "" after Cancel, becomes TextProg or
// TabellenProg, in the settings and stored. Returns the field's new text.
std::string chooseViewerProgram(common::Context& context, ViewerProgram which);

// The file filter of the program pickers.
extern const char* const kProgramFilter;

// PSHPFADRESET: the machine's Installpath offered with the question "Rücksetzen"; Yes makes it the data path
// in effect and stores it as InstallPath at once. Returns the path on Yes. An Installpath that is empty or
// does not exist is told (usableDataPath) instead of the question and nothing is stored.
std::optional<std::string> resetDataPath(common::Context& context);

// What PSHEXPLORER and PSHEXPLTEMP open: the field's text, or the program folder when the field is empty.
std::string explorerTarget(const common::Context& context, const std::string& field);

}  // namespace settings
