// The viewer's run once its windows are made: the start-up, then the event loop.
#pragma once

#include <functional>

#include "viewer/startup/startup_sequence.h"

namespace viewer {

// Runs the start-up and, when it succeeds, eventLoop. Returns the process's exit code: 1 when the start
// ended without the main window (a refusal, a failure or the user's No), else what eventLoop returns.
int runViewer(StartupSequence& sequence, const std::function<int()>& eventLoop);

}  // namespace viewer
