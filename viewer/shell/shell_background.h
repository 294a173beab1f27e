// The area of the shell that holds the child windows, painted with a vertical gradient from yellow at the
// top to red at the bottom and a large white text with a black shadow; or with a bitmap, tiled or centred.
// The child windows lie on top and are not affected. GUI thread only.
#pragma once

#include <QMdiArea>
#include <QPixmap>
#include <QString>

namespace viewer {

class ShellBackground : public QMdiArea {
  Q_OBJECT

 public:
  enum class Mode { Nothing, Gradient, TiledBitmap, CentredBitmap };

  explicit ShellBackground(QWidget* parent = nullptr);

  // Gradient with the text; "\r\n" or "\n" break lines.
  void showGradient(const QString& text);
  // The bitmap repeated from the top left corner, with the text over it when one is set.
  void showTiledBitmap(const QPixmap& bitmap);
  void setTiledText(const QString& text);
  // The bitmap once, centred; scaled down (keeping its proportions) when larger than the area.
  void showCentredBitmap(const QPixmap& bitmap);

  Mode mode() const { return m_mode; }
  const QString& text() const { return m_text; }

  // The colour of pixel row `row` (0 at the top) of an area `height` pixels high: red 254, blue 0, green
  // falling from 254 at the top to 0 at the bottom.
  static QColor gradientColour(int row, int height);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void paintText(QPainter& painter) const;

  Mode m_mode = Mode::Nothing;
  QString m_text;
  QPixmap m_bitmap;
};

}  // namespace viewer
