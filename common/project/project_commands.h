// The file steps of the project list commands of the project window: rename, delete and merge of project
// tables (and templates) in the data folder's "Projekt" folder, each with its questions and messages.
// The window closes its open table and sets itself up again around them. GUI thread; other programs may
// hold the files (a failure is told, nothing is half done).
#pragma once

#include <filesystem>
#include <string>

#include "common/context.h"
#include "common/prompter.h"
#include "dbf/table.h"

namespace common::project {

// PSHCHANGE's question "Änderung des Projektdateinamens" about renaming oldFile (name + ".DBF") to typed (the
// text of the edit as typed). True for Yes.
bool askRename(Prompter& owner, const std::string& oldFile, const std::string& typed);

// The one name rule for making or renaming a project (catalog::isValidProjectName): false after the box
// "Dateiname" with catalog::projectNameRefusal.
bool checkedProjectName(Prompter& owner, const std::string& name);

// Renames Projekt/<oldName>.DBF to Projekt/<newName>.DBF, never over an existing file (in any letter case).
// False after the box "Umbenennen" / "Datei konnte nicht umbenannt werden !".
bool renameProject(Prompter& owner, const Context& context, const std::string& oldName, const std::string& newName);

// PSHDEL's checks of file (name with extension in the Projekt folder): a protected file is refused with the
// box "Projekt löschen"; otherwise the question "Löschen des aktuellen Projektes". True when it may go.
bool mayDeleteProjectFile(Prompter& owner, const Context& context, const std::string& file);

// Erases the file from the Projekt folder. False after "Projekt löschen" / "Projektdatei <file> konnte nicht
// gelöscht werden !".
bool eraseProjectFile(Prompter& owner, const Context& context, const std::string& file);

// PSHZUSAMMEN's test whether chosen is the project table of name itself (the same file, by any spelling or
// path): the box "Fehler" / "Die gleiche Datei kann nicht in sich selbst zugefügt werden !" and true.
bool mergesIntoItself(Prompter& owner, const Context& context, const std::filesystem::path& chosen,
                      const std::string& name);

// The question "Zusammenführung von Projektdateien"; true for Yes.
bool askMerge(Prompter& owner, const std::string& name, const std::filesystem::path& chosen);

// Appends every record of the table at chosen (its fields by name, in stored order, head rows included) to
// target. False after an error box when chosen does not open or a record cannot be appended; the records
// appended before stay.
bool mergeProject(Prompter& owner, const Context& context, dbf::Table& target, const std::filesystem::path& chosen);

}  // namespace common::project
