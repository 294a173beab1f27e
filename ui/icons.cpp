/*
 * Turns picture names into icons and pixmaps drawn from SVG files in the Qt resources. Each lookup
 * goes through resourcePath, which registers the resources on first use. Icons carry an
 * SvgIconEngine that keeps just the path and renders on demand, whereas namedBitmap renders once
 * at the size the SVG declares.
 */
#include "ui/icons.h"

#include <QFile>
#include <QIconEngine>
#include <QPainter>
#include <QSvgRenderer>

// Outside any namespace, as the resource initialiser must be.
static void initIconResources() { Q_INIT_RESOURCE(qor_icons); }

namespace ui {
namespace {

QString resourcePath(const QString& fileName) {
  // The static local runs the initialiser once, before the first path is handed out; without it a
  // resource set linked from a static library may not be found.
  static const bool loaded = (initIconResources(), true);
  (void)loaded;
  return QStringLiteral(":/icons/") + fileName;
}

// Renders the SVG anew for every size asked for, so pictures stay sharp on any button or screen.
class SvgIconEngine final : public QIconEngine {
 public:
  explicit SvgIconEngine(QString path) : m_path(std::move(path)) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
    QSvgRenderer renderer(m_path);
    if (mode != QIcon::Disabled) {
      renderer.render(painter, rect);
      return;
    }
    QImage image(rect.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
      QPainter imagePainter(&image);
      renderer.render(&imagePainter);
    }
    for (int y = 0; y < image.height(); ++y) {
      auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
      for (int x = 0; x < image.width(); ++x) {
        const int grey = qGray(line[x]);
        line[x] = qRgba(grey, grey, grey, qAlpha(line[x]) / 2);
      }
    }
    painter->drawImage(rect, image);
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    QPixmap result(size);
    // A new pixmap has undefined content, so it is cleared before the SVG is drawn over it.
    result.fill(Qt::transparent);
    QPainter painter(&result);
    paint(&painter, QRect(QPoint(0, 0), size), mode, state);
    return result;
  }

  // QIcon asks for a clone when a shared icon is about to be changed; the path is all the state
  // there is.
  QIconEngine* clone() const override { return new SvgIconEngine(m_path); }

 private:
  QString m_path;
};

QIcon svgIcon(const QString& fileName) {
  const QString path = resourcePath(fileName);
  // An icon with an engine does not count as null, so a missing file must be caught here.
  if (!QFile::exists(path)) return QIcon();
  return QIcon(new SvgIconEngine(path));
}

}  // namespace

// Resource paths are case-sensitive and the names are looked up in upper case: "Pfad" leads to
// ":/icons/PFAD.svg".
bool hasNamedPicture(const QString& name) { return QFile::exists(resourcePath(name.toUpper() + ".svg")); }

QIcon namedIcon(const QString& name) { return svgIcon(name.toUpper() + ".svg"); }

QPixmap namedBitmap(const QString& name) {
  QSvgRenderer renderer(resourcePath(name.toUpper() + ".svg"));
  if (!renderer.isValid()) return QPixmap();
  QPixmap result(renderer.defaultSize());
  result.fill(Qt::transparent);
  QPainter painter(&result);
  renderer.render(&painter);
  return result;
}

QIcon toolBarIcon(int picture) { return svgIcon(QStringLiteral("toolbar_%1.svg").arg(picture)); }

QIcon programIcon() { return svgIcon(QStringLiteral("ICON101.svg")); }

}  // namespace ui
