// The project head array APROJEKT and the rewrite of a project table's head rows (PROJEKTTEMPDBF).
// Element k (1-based) of the array is the head row "*T" + k: 1 creation date, 2 creator, 3 character code
// ("ANSI"), 4 project number, 5 title, 6 number of position rows, 7 and on the description lines, whose
// flag is "1" when the description goes on in the next element. GUI thread.
#pragma once

#include <string>
#include <vector>

#include "common/context.h"
#include "common/prompter.h"
#include "dbf/table.h"

namespace common::project {

struct HeadElement {
  std::string text;
  std::string flag = "0";
  bool operator==(const HeadElement&) const = default;
};

// APROJEKT; empty: the project has no head.
using ProjectHead = std::vector<HeadElement>;

// The head of the open table: the run of head rows from the first record on, up to the first other row
// (records marked deleted are passed over). Texts without trailing blanks; the record pointer stays.
ProjectHead readProjectHead(dbf::Table& table);

// The name of the work table of the rewrite in the Projekt folder: no project can carry it, since a
// project name never holds "..".
inline constexpr const char* kHeadWorkTable = "Temp..~.DBF";

// PROJEKTTEMPDBF without the window: rewrites project (the open project table, shared) as the head rows of
// head (element 3 becomes "ANSI" and element 6 the number of position rows; elements 1 to 6 get flag "0")
// followed by every position row in its order; head rows elsewhere in the table are dropped. The new table
// is written whole as kHeadWorkTable beside the project file and replaces it by one rename under the
// project table's file lock, so the project file is either the old one or the new one, never a mix.
// Afterwards the caller's table object still reads the old file: it must be closed and opened again.
// False after the box "Problem" / "Die Projektdatei\r\n" + name + "\r\nkonnte nicht gezappt werden.!" when
// anything failed before the rename (the project file is unchanged and the work table erased), and after
// the box "Die temporäre Datei\r\nTemp..~\r\nkonnte nicht gelöscht werden !" when a work table left over
// cannot be removed.
bool PROJEKTTEMPDBF(Prompter& owner, const Context& context, dbf::Table& project, ProjectHead head);

// The head as it is written: the fixed elements brought in line with the table (element 3 "ANSI",
// element 6 the count of position rows, flags "0" for elements 1 to 6). An empty head stays empty.
ProjectHead headToWrite(ProjectHead head, std::size_t positionRows);

}  // namespace common::project
