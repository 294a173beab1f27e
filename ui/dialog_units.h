// Dialog units of a Windows dialog resource in pixels, for the fixed forms built from one: the 8-point
// dialog font makes 4 x 8 units 6 x 13 pixels. GUI thread or any: pure arithmetic.
#pragma once

#include <QRect>

namespace ui {

inline QRect dialogUnits(int x, int y, int width, int height) {
  return QRect(x * 3 / 2, y * 13 / 8, width * 3 / 2, height * 13 / 8);
}

}  // namespace ui
