// Starting a sibling program of the family (the converter, the settings program, the service tool) from the
// program folder, after which the main program ends itself so that only one of them works on the data; and
// the sibling's offer to start the main program again when it ends.
// GUI thread only.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "common/context.h"
#include "common/prompter.h"

namespace common {

struct SiblingProgram {
  const char* command;        // the shell command that starts it ("RAVAVEZUR")
  const char* file;           // its file in the program folder
  const char* noticeTitle;    // title of the notice before the start
  const char* leadIn;         // first words of the notice
  const char* restartHint;    // last line of the notice
  const char* failureTitle;   // title of both failure boxes
  const char* notFound;       // text when the file is missing
  const char* notStarted;     // text when the start failed
};

// The sibling program a shell command starts (RAVAVEZUR, SYSTEMEINSTELLUNG, SERVICETOOL); nullptr otherwise.
const SiblingProgram* siblingProgram(std::string_view command);

// The main program's own file, which the started program may start again when it ends ("LastExe").
std::filesystem::path mainProgramFile(const Context& context);

// Starts the program from the program folder (found without regard to case):
// - missing file: only the information box with its "not found" text; false.
// - otherwise the notice that the program is loaded as "Admin" or "User" and that the QOR-Viewer ends now,
//   then the start (as a program, with no arguments; in an administrator installation too, where the
//   family asked for elevation: the program is started normally), which reports a failed start itself,
//   and then the box with the "could not be started" text; false.
// True when the program runs: the caller then writes LastExe, sets the close-without-question flag and
// ends the shell. This program's single-instance lock is handed over to the started program.
bool startSiblingProgram(Prompter& owner, Context& context, const SiblingProgram& program);

// The offer of a program that a sibling started, when it closes, to start that program again: when the
// setting LastExe names an existing file, the question titleLeadIn + "Admin ausführen" (administrator
// installation) or titleLeadIn + "User ausführen" with "Möchten Sie das Programm", the path and "jetzt
// wieder starten ?"; Yes starts it directly with no arguments (never through a shell; in an administrator
// installation too), a failed start is reported by the start. True when it was started. LastExe is left as
// it is; the caller clears it.
bool offerLastProgramRestart(Prompter& owner, Context& context, std::string_view titleLeadIn = "QOR-Programm als ");

}  // namespace common
