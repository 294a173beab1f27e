// The project tables and templates of the data folder's "Projekt" folder: their attribute number, the
// project list of the project window and the step that fills an empty project folder from an older one.
// GUI thread; other programs may add or remove files meanwhile (a file gone is simply not listed).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "common/context.h"
#include "common/prompter.h"

namespace common::project {

// The attribute number the project windows test, as Windows would report it for the file: 32 (archive)
// for every file, + 1 when this process may not write it (read-only), + 2 when its name begins with "."
// (hidden). 0 for no file.
int projectFileAttributes(const std::filesystem::path& file);

// A protected project (a prepared project for the converter, shown read-only): attributes above 32.
bool isProtectedProject(const std::filesystem::path& file);

// The refusal to replace the protected project table file (name with extension): the box caption /
// "Die geschützte Projektdatei" file "kann nicht ersetzt werden !".
void tellProtectedNotReplaced(Prompter& owner, const std::string& caption, const std::string& file);

// data folder + "Projekt/".
std::filesystem::path projectFolder(const Context& context);

// The names (file names without extension) of the project tables (*.DBF), or of the templates (*.PRJ)
// with templates; hidden (dot-named) files only with hidden, templates always with them. Sorted by name.
std::vector<std::string> listProjects(const Context& context, bool templates, bool hidden);

// The project-folder step for an empty project list: makes the Projekt folder when it is missing, lets the
// user choose the folder of the former projects (chooseFolder, starting in start) and copies its *.DBF
// files (hidden ones too) into it, telling how many of how many were copied; a file whose name an entry of
// the folder has already (in any letter case; a link too, which is never written through) is not copied
// and counts as not copied, as does a source that is a link; a cancelled choice copies nothing. Then lists the project tables again (hidden ones only with hidden) and, when there are none
// still, says "Es sind bisher keine Projekte angelegt. ...". Returns that list.
std::vector<std::string> projectFolderStep(Prompter& owner, const Context& context, bool hidden,
                                           const std::filesystem::path& start);

}  // namespace common::project
