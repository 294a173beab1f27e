// Keeping a window on the screen (FENSTERPOSNEW), without windows: the arithmetic on the window's outer
// rectangle and the virtual screen (all monitors together). ui/window_position.h applies it to a widget.
// Pure functions.
#pragma once

#include <optional>

#include "common/window/window_layout.h"

namespace common {

struct ScreenPoint {
  int x = 0;
  int y = 0;
  bool operator==(const ScreenPoint&) const = default;
};

// The new top-left corner of a window with outer rectangle `window` on a virtual screen `screen` (x and top
// are its origin), or nothing when it stays where it is:
// - nothing at all when the window limit is off (wndMove) and the call is not forced;
// - a left or top edge before the screen's origin goes to the origin;
// - a right edge beyond the screen puts the left edge at screen width - window width (this wins);
// - a bottom edge more than half the window's height (rounded down) below the screen puts the top edge at
//   screen height - that half (this wins).
std::optional<ScreenPoint> keepOnScreen(const PixelRect& window, const PixelRect& screen, bool wndMove,
                                        bool force);

}  // namespace common
