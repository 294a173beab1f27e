/*
 * Places, measures and finds top-level windows. Both placing functions work on the frame
 * rectangle, because QWidget::move() sets the position of the frame and not of the client area.
 */
#include "ui/window_position.h"

#include <QGuiApplication>
#include <QScreen>

#include "common/window/window_layout.h"
#include "common/window/window_position.h"

namespace ui {

void centreOnScreen(QWidget& window) {
  // Must come before the frame is read, since the centring depends on the final size.
  window.adjustSize();
  const QWidget* owner = window.parentWidget();
  const QScreen* screen = owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  QRect frame = window.frameGeometry();
  // The available area leaves out task bars. With 1920 x 1040 available at the origin, a frame of
  // 400 x 200 lands at (760, 420).
  frame.moveCenter(screen->availableGeometry().center());
  window.move(frame.topLeft());
}

void FENSTERPOSNEW(QWidget& window, bool wndMove, bool force) {
  if (wndMove && !force) return;
  const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect frame = window.frameGeometry();
  const QRect virtualScreen = screen->virtualGeometry();
  const auto place = common::keepOnScreen({frame.x(), frame.y(), frame.width(), frame.height()},
                                          {virtualScreen.x(), virtualScreen.y(), virtualScreen.width(),
                                           virtualScreen.height()},
                                          wndMove, force);
  // No place returned means the window stays where it is, without a move or a repaint.
  if (!place) return;
  window.move(place->x, place->y);
  window.update();
}

double HOLEWINDOWMULTIX(const QWidget& window, int designWidth) {
  return common::windowScale(window.width(), designWidth);
}

double HOLEWINDOWMULTIY(const QWidget& window, int designHeight) {
  return common::windowScale(window.height(), designHeight);
}

QWidget* GETSHELL(QWidget* window) {
  // The window itself is tested first; a null window skips the loop and gives nullptr.
  for (QWidget* w = window; w; w = w->parentWidget()) {
    if (w->objectName() == QLatin1String(kShellName)) return w;
  }
  return nullptr;
}

}  // namespace ui
