// The fonts the windows name by their Windows family. Where that family is not installed, the
// metric-compatible free font of fonts-liberation stands in, so texts keep their widths and line breaks:
// "Courier New" -> "Liberation Mono", "Arial" and "Microsoft Sans Serif" -> "Liberation Sans",
// "Times New Roman" -> "Liberation Serif". GUI thread only.
#pragma once

#include <QFont>
#include <QString>

namespace ui {

// The font of the family and point size, with its stand-in as the next family to try.
QFont windowsFont(const QString& family, int points);

}  // namespace ui
