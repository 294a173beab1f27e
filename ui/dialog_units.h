// Dialog units of a dialog resource in pixels of the dialog's font, as the window system measures them: a
// quarter of the font's average character width across, an eighth of its character height down. Placements
// given in dialog units so grow with the font the desktop gives. GUI thread only.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QRect>
#include <cmath>

namespace ui {

class DialogUnits {
 public:
  explicit DialogUnits(const QFont& font)
      : m_x(QFontMetrics(font).averageCharWidth() / 4.0), m_y(QFontMetrics(font).height() / 8.0) {}
  int x(int units) const { return static_cast<int>(std::lround(units * m_x)); }
  int y(int units) const { return static_cast<int>(std::lround(units * m_y)); }
  QRect rect(int x0, int y0, int width, int height) const { return QRect(x(x0), y(y0), x(width), y(height)); }

 private:
  double m_x;
  double m_y;
};

}  // namespace ui
