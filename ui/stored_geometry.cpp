/*
 * Applies the size first, then the position, and last the screen correction, so that it sees the
 * final rectangle. A stored size below 1 in either direction leaves the window's own size.
 */
#include "ui/stored_geometry.h"

#include "ui/window_position.h"

namespace ui {

void restoreStoredGeometry(QWidget& window, common::WindowSettings& settings, const std::string& name,
                           common::PixelSize minimum) {
  const common::WindowGeometry stored = settings.loadGeometry(name);
  if (stored.width >= 1 && stored.height >= 1) {
    const auto size = common::restoredSize({window.width(), window.height()}, {stored.width, stored.height}, minimum);
    window.resize(size.width, size.height);
  }
  if (stored.x != 0 && stored.y != 0) window.move(stored.x, stored.y);
  FENSTERPOSNEW(window, settings.wndMove(), true);
}

}  // namespace ui
