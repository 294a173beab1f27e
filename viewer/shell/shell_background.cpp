/*
 * Paints the area behind the child windows according to a stored mode. Each setter stores its text
 * or bitmap, selects the mode and requests an update of the viewport; paintEvent later draws from
 * that state. Text and bitmap outlive a mode change, so a text given with the gradient also
 * appears over a bitmap tiled afterwards.
 */
#include "viewer/shell/shell_background.h"

#include <QLinearGradient>
#include <QPainter>
#include <algorithm>

namespace viewer {

ShellBackground::ShellBackground(QWidget* parent) : QMdiArea(parent) { setObjectName("MDICLIENT"); }

void ShellBackground::showGradient(const QString& text) {
  m_text = text;
  m_mode = Mode::Gradient;
  viewport()->update();
}

void ShellBackground::showTiledBitmap(const QPixmap& bitmap) {
  m_bitmap = bitmap;
  m_mode = Mode::TiledBitmap;
  viewport()->update();
}

void ShellBackground::setTiledText(const QString& text) {
  m_text = text;
  m_mode = Mode::TiledBitmap;
  viewport()->update();
}

void ShellBackground::showCentredBitmap(const QPixmap& bitmap) {
  m_bitmap = bitmap;
  m_mode = Mode::CentredBitmap;
  viewport()->update();
}

QColor ShellBackground::gradientColour(int row, int height) {
  // With 400 rows, row 0 gives 0, raised to 1, so green is 254; row 199 gives 127, green 128; row
  // 399 gives 255, green 0. The inner max keeps a height of 0 from dividing by zero.
  const int step = std::max(1, (row + 1) * 255 / std::max(1, height));
  return QColor(254, 255 - step, 0);
}

void ShellBackground::paintEvent(QPaintEvent* event) {
  // A centred bitmap can leave a margin, so the base class paints the background beneath it first.
  if (m_mode == Mode::Nothing || m_mode == Mode::CentredBitmap) QMdiArea::paintEvent(event);
  if (m_mode == Mode::Nothing) return;

  QPainter painter(viewport());
  const QRect area = viewport()->rect();
  switch (m_mode) {
    case Mode::Gradient: {
      if (area.height() <= 0) return;
      // One fill whose stops sit on the centres of the top and bottom pixel rows, so each row gets the
      // colour of gradientColour() to within one step.
      QLinearGradient gradient(0, 0.5, 0, area.height() - 0.5);
      gradient.setColorAt(0, gradientColour(0, area.height()));
      gradient.setColorAt(1, gradientColour(area.height() - 1, area.height()));
      painter.fillRect(area, gradient);
      paintText(painter);
      break;
    }
    case Mode::TiledBitmap:
      if (!m_bitmap.isNull()) painter.drawTiledPixmap(area, m_bitmap);
      paintText(painter);
      break;
    case Mode::CentredBitmap: {
      if (m_bitmap.isNull()) break;
      QSize size = m_bitmap.size();
      // Only shrinks: 2000 x 1000 in an area of 800 x 600 becomes 800 x 400, while a smaller
      // bitmap keeps its size.
      if (size.width() > area.width() || size.height() > area.height()) {
        size.scale(area.size(), Qt::KeepAspectRatio);
      }
      QRect target(QPoint(0, 0), size);
      target.moveCenter(area.center());
      painter.drawPixmap(target, m_bitmap);
      break;
    }
    case Mode::Nothing:
      break;
  }
}

void ShellBackground::paintText(QPainter& painter) const {
  if (m_text.isEmpty()) return;
  QString text = m_text;
  // Tested before the replacement below, which removes every "\r\n".
  const bool multiLine = text.contains(QLatin1String("\r\n"));
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));

  // Times New Roman's metric twin; 40 points as the height of the characters.
  QFont font(QStringLiteral("Liberation Serif"));
  font.setStyleHint(QFont::Serif);
  font.setBold(true);
  font.setItalic(true);
  // Points to pixels: at 96 dpi, 96 * 40 / 72 gives 53.
  font.setPixelSize(std::max(1, painter.device()->logicalDpiY() * 40 / 72));
  painter.setFont(font);

  const int flags = multiLine ? (Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap)
                              : (Qt::AlignCenter | Qt::TextSingleLine);
  const QRect area = viewport()->rect();
  // The shadow goes first so that the white text covers it.
  painter.setPen(Qt::black);
  painter.drawText(area.translated(6, 6), flags, text);
  painter.setPen(Qt::white);
  painter.drawText(area, flags, text);
}

}  // namespace viewer

