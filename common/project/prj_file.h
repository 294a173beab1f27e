// The semicolon project file (.PRJ, also saved as .CSV): the text form of a project. Line 1 names the
// columns, a "V" line holds the head, "T" lines the head text, then one line per position. Fields are
// separated by ";" without quoting, every line ends with CR LF, bytes are Windows-1252 as in the project
// table. The layout is described in prj_format.md. Pure functions over text; any thread.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "common/project/project_head.h"
#include "common/strings/date.h"
#include "common/strings/string_list.h"

namespace common::project {

// The field-name line this program writes.
inline constexpr std::string_view kPrjFieldNames = "LPOSNR;LOHNSTD;MATPROZ;MAT;MENGE;EP;INFO;PLOHN;PPROZ;RECNO;AE60";

// The longest field-name line and the longest other line the reader takes (characters without the line end).
inline constexpr std::size_t kPrjHeaderLimit = 200;
inline constexpr std::size_t kPrjLineLimit = 5000;

// A text value as the file holds it: ";", CR and LF become blanks, as the file quotes nothing.
std::string prjValue(std::string_view text);

// The head of a project saved without one: today, "QOR-Viewer", "ANSI", no number, "Projekt-Name" and
// the number of positions, every flag "0".
ProjectHead defaultPrjHead(const Date& today, std::size_t positions);

// The whole file as UTF-8 text: fieldNames, the "V" line of head elements 1, 2, 4, 5, 6 (with "ANSI" as the
// character set), a "T" line per element from the 7th on, the head's texts through prjValue, then
// positionLines as they are (each ended by CR LF). A head of fewer than six elements is written as defaultPrjHead(today, positions).
std::string prjText(std::string_view fieldNames, const ProjectHead& head, std::string_view positionLines,
                    const Date& today, std::size_t positions);

// The bytes of a file: prjText encoded in Windows-1252.
std::string prjBytes(std::string_view utf8Text);

// What a file holds, as far as it could be read.
struct PrjContent {
  enum class Stop {
    End,               // every line was read
    Cancelled,         // the cancel flag was set before a line
    NoPositionColumn,  // the field-name line names no LPOSNR column
    ColumnCount,       // a line with another number of fields than there are columns
  };
  StringList columns;                 // the field-name line in upper case, double quotes removed
  ProjectHead head;                   // from the "V" and "T" lines, in file order
  std::vector<StringList> positions;  // the fields of the position lines before any refused line
  Stop stop = Stop::End;
  std::size_t refusedFields = 0;  // the number of fields of the refused line (Stop::ColumnCount)
  bool headLine = false;          // a "V" line was read
};

// How a file is read and its content told (tellPrjContent, prj_project.h); the defaults are this program's
// own. The converter's template import has its own set (common/export/project/project_template.h).
struct PrjReadRules {
  std::string_view characterSet = "ANSI";  // head element 3
  bool wholeLongLines = false;             // a line longer than its limit is read whole, its field count judges it
  std::string_view fileKind = "PRJ";       // the boxes name a "PRJ-Datei"
  bool countsInMessage = false;            // the count box names both numbers
};

// Reads the bytes of a file (Windows-1252; decoded to UTF-8). A line ends at LF, a CR before it is
// dropped; a line longer than its limit is cut there and the rest of it skipped (unless rules read it
// whole); the end of the data ends the last line. "V" lines of seven fields give head elements 1 to 6 (the
// character set always rules.characterSet), "T" lines of three fields one element each; other lines must
// have as many fields as there are columns. cancel is tested before each line.
PrjContent parsePrj(std::string_view bytes, const bool& cancel, const PrjReadRules& rules = {});

}  // namespace common::project
