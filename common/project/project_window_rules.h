// The rules of the project window PROJ_WND that decide without the window: what a loaded project tells
// the user, whether the current project is stored, and which line controls a selection enables.
// GUI thread for the functions that take the prompter; pure otherwise.
#pragma once

#include <string>

#include "common/prompter.h"

namespace common::project {

// The box "Hinweis" about a protected project.
void tellProtectedProject(Prompter& owner, const std::string& name);

// The box "Projektdaten" of a project whose lines carry no calculation data.
void tellNoCalculationData(Prompter& owner);

// The current project is stored in the registry unless both hidden projects and templates are listed.
inline bool storesCurrentProject(bool hiddenShown, bool templatesShown) { return !(hiddenShown && templatesShown); }

// The line controls after a selection (SETLVZEILE).
struct LineControls {
  bool spinner = false;     // 172
  bool deleteLine = false;  // 137
  bool newLine = false;     // 175
  bool changeLine = false;  // 138
  bool quantity = false;    // 129: enabled (and focused) holding the row's quantity; otherwise cleared
};

// taken: the line was taken up for editing (Enter, double click) rather than the selection merely moving;
// blocked: a protected project is shown; headRow: LPOSNR begins with "*T"; unitPrice: the row's EP.
LineControls lineControls(bool taken, bool blocked, bool headRow, double unitPrice);

// The Word and Excel outputs need no outside program: the suite writes .docx and .xlsx files itself.
inline bool officeOutputsAvailable() { return true; }

// The width of the "Leistung" column: the catalogue's position-number length when it is 8, else that
// length - 2; 8 where that gives less than 1.
int positionColumnWidth(int positionNumberLength);

}  // namespace common::project
