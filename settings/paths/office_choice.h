// The spreadsheet-library choice of the settings window (CHANGEOFFICE, PSHPFAD3 without the window). The
// spreadsheet library is one build for every office generation, so nothing is copied: the choice is the
// stored office version, OfficeVers. GUI thread only.
#pragma once

#include <string>
#include <string_view>

#include "common/context.h"

namespace settings {

// The office version a spreadsheet program's path stands for, the first match winning: "11" anywhere in the
// path "03", "12" "07", "14" "10", "15" "13", "16" "16", none of these "97".
std::string officeVersionOfProgram(std::string_view programPath);

// CHANGEOFFICE for the pressed radio (1 to 6): with ask the question "Wechsel der Excel-Automations-Server-
// DLL" first, No changing nothing. Otherwise the version becomes the global settings' office version and,
// unless it is the installed one (installed, the window's _COFFICE), the installed one and OfficeVers.
// True when OfficeVers was written.
bool CHANGEOFFICE(common::Context& context, std::string& installed, int pressedRadio, bool ask);

// PSHPFAD3's storing after the file choice: the chosen program (empty after Cancel) becomes ExcelPrgPath; a
// chosen one also sets the version by its path, empties installed and runs CHANGEOFFICE without asking.
// Returns the radio to press (1 to 6), or 0 after Cancel (the radios stay).
int chooseSpreadsheetProgram(common::Context& context, std::string& installed, const std::string& chosen);

}  // namespace settings
