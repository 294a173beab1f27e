// The controls of the article window's small tool dialogs, placed in dialog units: captions, white read-only
// values and yellow input fields. The dialog fits the whole form to its captions (ui/form_fit.h). GUI thread
// only.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QRect>

#include "ui/select_on_focus.h"

namespace viewer {

inline QLabel* toolCaption(QWidget* parent, const char* name, const char* text, const QRect& place) {
  auto* label = new QLabel(QString::fromUtf8(text), parent);
  label->setObjectName(name);
  label->setGeometry(place);
  return label;
}

// A value shown right-aligned in a sunken white field.
inline QLabel* toolValue(QWidget* parent, const char* name, const QRect& place) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setGeometry(place);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label->setFrameShape(QFrame::Panel);
  label->setFrameShadow(QFrame::Sunken);
  label->setStyleSheet(QStringLiteral("QLabel { background: white; }"));
  return label;
}

// A right-aligned yellow amount field of at most maxLength characters, its text selected on focus.
inline QLineEdit* toolEdit(QWidget* parent, const char* name, int maxLength, const QRect& place) {
  auto* line = new QLineEdit(parent);
  ui::selectTextOnFocus(*line);
  line->setObjectName(name);
  line->setMaxLength(maxLength);
  line->setGeometry(place);
  line->setAlignment(Qt::AlignRight);
  line->setStyleSheet(QStringLiteral("QLineEdit { background: yellow; }"));
  return line;
}

}  // namespace viewer
