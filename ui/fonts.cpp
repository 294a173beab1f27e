/*
 * Builds a QFont from a Windows family name, with the matching free family listed after it.
 */
#include "ui/fonts.h"

#include <QStringList>

namespace ui {

QFont windowsFont(const QString& family, int points) {
  // Lower case makes the match ignore case: "ARIAL" becomes "arial" and gets "Liberation Sans". A
  // family without a branch keeps its single name and AnyStyle.
  const QString key = family.toLower();
  QString standIn;
  QFont::StyleHint hint = QFont::AnyStyle;
  if (key == QLatin1String("courier new")) {
    standIn = QStringLiteral("Liberation Mono");
    hint = QFont::TypeWriter;
  } else if (key == QLatin1String("arial") || key == QLatin1String("microsoft sans serif")) {
    standIn = QStringLiteral("Liberation Sans");
    hint = QFont::SansSerif;
  } else if (key == QLatin1String("times new roman")) {
    standIn = QStringLiteral("Liberation Serif");
    hint = QFont::Serif;
  }
  QFont font(family, points);
  if (!standIn.isEmpty()) font.setFamilies({family, standIn});
  font.setStyleHint(hint);
  return font;
}

}  // namespace ui
