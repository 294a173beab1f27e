// Closing the settings window after its unsaved-change warning (PSHCANCEL's steps without the window): the
// program's global table closed, the offer to start again the program that started this one, and the
// settings LastExe (emptied) and LastSession written. GUI thread only.
#pragma once

#include <chrono>

#include "common/context.h"

namespace settings {

// The offer is the question "QOR-Programm User ausführen" ("... Admin ..." in an administrator installation)
// when LastExe names an existing file; Yes starts it directly. LastExe is emptied whatever the answer.
void closeSettings(common::Context& context, std::chrono::system_clock::time_point now);

}  // namespace settings
