// The creators of the work, search, project and comparison tables. Each creates an empty table (no record,
// no index) with the context's default driver, replacing a closed table of the same name; a table someone
// has open is not replaced. A failure is shown in an error box on owner whose text ends "konnte nicht
// erzeugt werden", and the creator returns FALSE. GUI thread; nothing stays open.
#pragma once

#include <string>
#include <string_view>

#include "common/catalog/creation_settings.h"
#include "common/context.h"
#include "common/prompter.h"

namespace common::catalog {

// P_TEMP.DBF in the temp folder, its money fields with settings.decimals decimals.
bool CREATETEMP(Prompter& owner, const Context& context, const CreationSettings& settings);

// S_TEMP.DBF in the temp folder.
bool CREATESUCH(Prompter& owner, const Context& context);

// VERGLEICH.DBF in the temp folder.
bool CREATEVERGL(Prompter& owner, const Context& context);

// The project table data folder + "Projekt/" + name + ".DBF"; the Projekt folder is made when missing.
// An empty (or blank) name gives "UNBENAMT". A name that is no plain file name (isValidProjectName) is
// refused with the error box and FALSE; nothing is written.
bool CREATEPROJEKT(Prompter& owner, const Context& context, const std::string& projectName);

// The same as CREATEPROJEKT, with "Unbenannt" for an empty name.
bool CREATEDRUCK(Prompter& owner, const Context& context, const std::string& projectName);

// True when name can be a project table's file name as it is: not empty, and only the digits, the letters
// A to Z and a to z and "_", the characters the file-name check of the project windows lets through. So no
// folder separator, no "..", no blank and nothing a file system might change.
bool isValidProjectName(std::string_view name);

}  // namespace common::catalog
