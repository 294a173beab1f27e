// The command lines of the two copy programs the backup dialog drives (XCopy and Robocopy), and their
// reading by the copy engine (platform/tree_copy.h) that stands in for both programs: the command line is
// the contract between the dialog and the copy, so a line is built once, in the programs' own form, and
// then read back into switches. Paths use "/". Pure functions; safe from any thread.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/tree_copy.h"

namespace common {

enum class CopyProgram { XCopy, Robocopy };

// "X" or "Robo": the program's part of "Der XCopy-Prozess ..." in the messages.
std::string copyProcessPrefix(CopyProgram program);

// The command line of a copy of source into target (both without closing "/"), followed by options (each
// switch after a blank, as the dialog builds them):
//   XCopy:    xCopy "<source>/*.*"  "<target>/*.*"<options>     (two blanks between the paths)
//   Robocopy: Robocopy "<source>" "<target>"<options>
std::string copyCommandLine(CopyProgram program, std::string_view source, std::string_view target,
                            std::string_view options);

struct CopyCommand {
  CopyProgram program = CopyProgram::XCopy;
  std::filesystem::path source;
  std::filesystem::path target;
  platform::CopySwitches switches;
  std::filesystem::path logFile;  // /LOG:<file>; empty without
};

// Reads a command line: the program's name (case ignored), the source, the target (in double quotes when
// they hold blanks; "/*.*" at the end of an XCopy path is dropped), then the switches, case ignored.
// XCopy knows /E /S /H /R /Y /V. Robocopy knows /MIR /E /S /LOG:<file> and, as the program does, always
// replaces changed, hidden and read-only files. Nothing for another program, a missing path, an unknown
// switch or an unclosed quote.
std::optional<CopyCommand> readCopyCommand(std::string_view line);

// The switches of an option text alone (" /E /Y /V /H /R"), read as readCopyCommand reads them; nothing for
// a switch the program does not know.
std::optional<platform::CopySwitches> readCopySwitches(CopyProgram program, std::string_view options);

}  // namespace common
