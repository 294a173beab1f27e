// The search window as the entry windows open it: in its mode "SCHNELL", where a chosen hit's number goes
// into the owner's number field (UPDATEPOSNR). GUI thread only.
#pragma once

#include "ui/windows/single_entry.h"

namespace viewer {

// Shows SUCH_WND for the owner in the mode "SCHNELL"; false (the window ended) when its set-up refused.
ui::SearchOpener entrySearch(common::Context& context);

}  // namespace viewer
