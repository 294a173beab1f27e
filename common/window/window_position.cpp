/*
 * Computes a corrected top-left corner for a window that leaves the virtual screen, each axis on
 * its own. The caller moves the window only when a point is returned.
 */
#include "common/window/window_position.h"

namespace common {

std::optional<ScreenPoint> keepOnScreen(const PixelRect& window, const PixelRect& screen, bool wndMove,
                                        bool force) {
  if (wndMove && !force) return std::nullopt;
  const int right = window.x + window.width;
  const int bottom = window.top + window.height;
  const int half = window.height / 2;
  const int screenRight = screen.x + screen.width;
  const int screenBottom = screen.top + screen.height;

  ScreenPoint place{window.x, window.top};
  if (window.x < screen.x) place.x = screen.x;
  if (window.top < screen.top) place.y = screen.top;
  if (right > screenRight) place.x = screenRight - window.width;
  // With height 301 the half is 150: on a screen ending at 1080 a bottom edge up to 1230 is
  // tolerated, beyond that the top goes to 930.
  if (bottom > screenBottom + half) place.y = screenBottom - half;
  if (place.x == window.x && place.y == window.top) return std::nullopt;
  return place;
}

}  // namespace common
