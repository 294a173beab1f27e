// Step 1 of the converter window without the window: choosing or confirming the target folder of the output
// files (FOLDER, CREATEPFAD, the question of PSHDATEI) and the check of the raw-material quotations in force
// against the edition's standard. GUI thread only: they ask the user through the context's prompter.
#pragma once

#include <string>

#include "common/context.h"
#include "common/export/run/converter_state.h"

namespace converter {

// FOLDER: the folder dialog opened in the stored target folder (OutQuellPath; the working folder when none is
// stored). A chosen folder gets its closing "/" and becomes CPFAD, the stored target folder of the settings
// and the value OutQuellPath; a choice that already ends with "/" (the root) is returned as it is and not
// stored. A cancelled dialog gives "". CPFAD is the stored target folder in any case.
std::string FOLDER(common::Context& context, common::exports::ConverterState& state);

// Makes sure the folder exists: when it does not, the box "Hinweis" says the path will be made, and one level
// is created; when that fails, the box "Problem" asks for another folder and the result is false.
bool CREATEPFAD(common::Prompter& owner, const std::string& path);

// Steps 4 and 5 of PSHDATEI: the target folder after the user kept the shown one ("Auswahl Zielpfad", Yes) or
// chose another (No, or nothing shown). A folder is made when missing (CREATEPFAD); when that fails the dialog
// is offered once more and its choice is taken as it is. Nothing chosen, or the root, keeps shown.
std::string chooseTargetFolder(common::Context& context, common::exports::ConverterState& state,
                               const std::string& shown);

// Step 7 of PSHDATEI: when a raw-material quotation in force differs from the edition's standard, the user is
// asked ("Hinweis") whether to restore the standard; Yes reloads the raw materials from ROHSTOFF.DBF, stores
// the quotations as TRohNotiz and says so.
void checkRawMaterialQuotations(common::Context& context);

}  // namespace converter
