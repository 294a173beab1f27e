// The layout rules of the basic edition's main window for the layout core (common/window/window_layout.h):
// the rules its controls get after they are placed. Tree and list share the width growth and take half of
// the height growth; the row under them moves down by half the height growth (search button, scan box and
// entry field also right by half the width growth, the count by the whole); the text pane takes the whole
// width growth and half the height growth below them.
#pragma once

#include <vector>

#include "common/window/window_layout.h"

namespace basic {

// The rows without geometry: the window gives each the place its control has after placing.
std::vector<common::DynChangeRow> kapChangeRows();

}  // namespace basic
