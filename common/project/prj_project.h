// The project table and its semicolon project file (prj_file.h): the position lines of an open project
// (DBF2PRJDATEN), the steps of the project window's save command (copy as a table, write a .PRJ) and the
// reader that turns a .PRJ into a new project table. Messages go to the owner; GUI thread.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/context.h"
#include "common/project/prj_file.h"
#include "common/project/project_head.h"
#include "common/prompter.h"
#include "dbf/table.h"

namespace common::project {

struct PrjPositions {
  std::string lines;  // one line per position row, each ended by CR LF (UTF-8)
  ProjectHead head;   // the head rows (flags "0") with the count as element 6; else the count alone
  std::size_t count = 0;
};

// DBF2PRJDATEN: the position rows of project (records marked deleted are left out) with the values of the
// named fields in their order: numbers with the field's decimals and a decimal comma, characters trimmed
// and through prjValue, dates dd.mm.yyyy, logicals "TRUE"/"FALSE"; a name the table lacks adds nothing. The record pointer stays.
PrjPositions DBF2PRJDATEN(dbf::Table& project, std::string_view fieldNames);

// The text of a .PRJ of project: head as the caller has it, or the default head when it has fewer than six
// elements.
std::string prjTextOf(const PrjPositions& positions, const ProjectHead& head, const Date& today);

// The save dialogs: a file of the Projekt folder chosen with the default name; the base name must be a
// project name (checkedProjectName), else its box and the dialog again on the chosen name. Nothing when
// the dialog is left without a file.
std::optional<std::filesystem::path> chooseProjectTarget(Prompter& owner, const Context& context,
                                                         const std::string& caption, const std::string& filter,
                                                         const std::string& defaultName);

// The copy of the save command: the project table of chosen's base name is created in the Projekt folder
// (whatever folder was chosen) and every row of project appended, then "Projekt kopieren" tells the outcome.
// An existing table of that name is replaced only after the question "Projekt kopieren"; a protected one is
// refused (tellProtectedNotReplaced). False when nothing was copied.
bool copyProjectTable(Prompter& owner, const Context& context, dbf::Table& project,
                      const std::filesystem::path& chosen);

// Writes the text in Windows-1252 in one write to a new file beside file, which then takes file's place;
// an old file stays as it was until then. False after the box "Projektdatei" (not created) or "Projekt
// schreiben" (not written).
bool writePrjFile(Prompter& owner, Context& context, const std::filesystem::path& file, std::string_view text);

// The message after a .PRJ was written.
void tellPrjWritten(Prompter& owner);

// PROJ_WND:CREATEPROJEKT without the window: after the question, reads path + ".PRJ" and builds the
// project table of its base name in the Projekt folder through D_Server, which is closed before and after.
// The question names an existing table of that name as replaced; a protected one is refused without it.
// The table is built under a work name beside it and replaces the old one only once it is closed with
// every row; a failed write or a table another program holds keeps the old one (after a box).
// head is emptied once the file is open and then holds the file's head. The base name on success, else "".
std::string readPrjProject(Prompter& owner, Context& context, const std::filesystem::path& path,
                           ProjectHead& head);

// The reader's boxes about content, in the texts of rules; false when nothing is to be built. Only a file
// with a head line has a count to compare. beforeRefusal, when given, runs right before the box that
// refuses a file without rows (the converter closes its wait box there).
bool tellPrjContent(Prompter& owner, const PrjContent& content, const PrjReadRules& rules = {},
                    const std::function<void()>& beforeRefusal = {});

// A column of the file that is a field of the table of a type the readers fill (C, N, F, D).
struct PrjColumn {
  std::size_t index;  // in the line
  std::size_t field;
  char type;
};

// The columns of names (the file's column line) that are such fields of table, in file order.
std::vector<PrjColumn> prjColumns(const dbf::Table& table, const StringList& names);

// Appends a head row per element of head: LPOSNR "*T" + its number of two digits at least (headRowNumber),
// INFO its text, PPROZ its flag. A row that cannot be appended or locked is left out.
void appendPrjHeadRows(Prompter& owner, Context& context, dbf::Table& table, const ProjectHead& head);

// Fills the open, empty project table: the head rows, then one row per position line, the columns matched
// to the fields by name. A row that cannot be appended or locked is left out; a line with a value its field
// does not take (too wide, not a number) is refused: its row is marked deleted after the box "PRJ-Datei" /
// "Datensatz " n " konnte nicht übernommen werden !" (n counts the position lines). A file without the column AE60
// takes each line's minutes from the catalogue position of its number where there is one (CatalogueUse).
// False when a row could not be appended.
bool fillPrjProject(Prompter& owner, Context& context, dbf::Table& table, const PrjContent& content);

}  // namespace common::project
