// The creators of the work, search, project and comparison tables. Each creates an empty table (no record,
// no index) with the context's default driver, replacing a closed table of the same name; a table someone
// has open is not replaced. A failure is shown in an error box on owner whose text ends "konnte nicht
// erzeugt werden", and the creator returns FALSE. GUI thread; nothing stays open.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "common/catalog/creation_settings.h"
#include "common/context.h"
#include "common/prompter.h"

namespace common::catalog {

// P_TEMP.DBF in the temp folder, its money fields with settings.decimals decimals; the basic edition's
// structure under its profile.
bool CREATETEMP(Prompter& owner, const Context& context, const CreationSettings& settings);

// S_TEMP.DBF in the temp folder, or the result table of that name (a second search window's).
bool CREATESUCH(Prompter& owner, const Context& context, const std::string& fileName = "S_TEMP.DBF");

// VERGLEICH.DBF in the temp folder.
bool CREATEVERGL(Prompter& owner, const Context& context);

// The project table data folder + "Projekt/" + name + ".DBF"; the Projekt folder is made when missing.
// An empty (or blank) name gives "UNBENAMT". A name that is no plain file name (isValidProjectName) is
// refused with the error box and FALSE; nothing is written.
bool CREATEPROJEKT(Prompter& owner, const Context& context, const std::string& projectName);

// The same as CREATEPROJEKT, with "Unbenannt" for an empty name.
bool CREATEDRUCK(Prompter& owner, const Context& context, const std::string& projectName);

// CREATEDRUCK's table under a work name beside the project table (its file name + kProjectWorkSuffix), for
// a run that fills it and then puts it in the table's place (replaceTable, common/catalog/table_files.h).
// work is its path. An old work table of the name is replaced.
inline constexpr std::string_view kProjectWorkSuffix = ".~tmp";
bool createProjectWork(Prompter& owner, const Context& context, const std::string& projectName,
                       std::filesystem::path& work);

// The one rule for project names (the transfer, CREATEPROJEKT, CREATEDRUCK and the take-over): a name is
// refused only when the table file named by it could leave the project folder or would be no file name:
// an empty or blank name, "/" or "\\", "..", or a control character. Blanks, umlauts and "-" are allowed
// ("KUNDE MEIER", "Müller-Bau").
bool isValidProjectName(std::string_view name);

// The refusal of such a name: "Der Projektname >name< ist als Dateiname nicht zulässig." and the rule.
std::string projectNameRefusal(std::string_view name);

}  // namespace common::catalog
