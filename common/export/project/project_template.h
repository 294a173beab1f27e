// The converter's import of a project template: a semicolon project file of the main program (a .PRJ, read
// by common/project/prj_file.h under the converter's rules) becomes the fixed project table "ProjektX" of
// the data folder, and its head the window's head array. GUI thread; the table is D_Server while it is filled.
#pragma once

#include <filesystem>
#include <string>

#include "common/context.h"
#include "common/export/run/converter_state.h"
#include "common/project/prj_file.h"
#include "common/prompter.h"

namespace common::exports {

// The table every import replaces.
inline constexpr const char* kTemplateProject = "ProjektX";

// The reader's rules of the import: character set "ASCII", long lines read whole, boxes of a "CSV-Datei",
// the count box with both numbers.
inline constexpr project::PrjReadRules kTemplateRules{"ASCII", true, "CSV", true};

// True when the chosen file's name ends with ".PRJ" in any letter case; else the error box "Falsche Datei " +
// the name in upper case.
bool checkedTemplateName(Prompter& owner, const std::filesystem::path& file);

enum class TemplateOutcome {
  NotRead,    // the file did not open (BIN_OPEN has told why)
  NoContent,  // no column names or no position row (after the box "Keinen gültigen Datensatz ...")
  NotBuilt,   // ProjektX was not created or did not open (CREATEDRUCK or OPEN_SERVER has told why)
  Imported,
};

struct TemplateImport {
  TemplateOutcome outcome = TemplateOutcome::NotRead;
  bool headRecord = false;  // the file had a "V" line: the head array holds the six head entries
};

// Reads file and, when it holds position rows, replaces ProjektX with them: first a head row per head entry
// ("*T01" ... and on past 99), then one row per position line in file order, its columns put into the fields
// of their names (dates in the German form, characters trimmed, numbers read with a decimal comma; other
// columns skipped; a row that cannot be appended is left out). head (the window's head array) is emptied once
// the file is open and then holds the file's head entries. The count box when the rows differ from head
// entry 6 does not stop the import. The cancel flag of context stops the reading before a line. The wait box
// of context's progress is shown over the import; it closes before the box of a file without rows.
TemplateImport importProjectTemplate(Prompter& owner, Context& context, const std::filesystem::path& file,
                                     std::vector<std::pair<std::string, std::string>>& head);

}  // namespace common::exports
