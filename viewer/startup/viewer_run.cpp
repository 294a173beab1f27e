/*
 * Couples start-up and event loop: the loop function is called only after run() returned true.
 */
#include "viewer/startup/viewer_run.h"

namespace viewer {

int runViewer(StartupSequence& sequence, const std::function<int()>& eventLoop) {
  return sequence.run() ? eventLoop() : 1;
}

}  // namespace viewer
