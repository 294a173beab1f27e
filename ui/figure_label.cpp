#include "ui/figure_label.h"

#include <algorithm>

namespace ui {

QLabel* figureLabel(QWidget* parent, const QString& name, const QString& background, int minimumWidth) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label->setFrameShape(QFrame::Panel);
  label->setFrameShadow(QFrame::Sunken);
  label->setStyleSheet(QStringLiteral("QLabel { background: %1; padding: 1px 4px; }").arg(background));
  // Room for a figure as the windows write them (right-aligned in eleven characters) in the label's font,
  // padding and frame included, so that no figure is cut whatever font the desktop gives.
  label->setText(QStringLiteral("  999999,99"));
  label->setMinimumWidth(std::max(minimumWidth, label->sizeHint().width()));
  label->clear();
  return label;
}

QLabel* whiteField(QWidget* parent, const QString& name, Qt::Alignment alignment) {
  auto* field = new QLabel(parent);
  field->setObjectName(name);
  field->setAlignment(alignment);
  field->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  field->setAutoFillBackground(true);
  QPalette palette = field->palette();
  palette.setColor(QPalette::Window, Qt::white);
  field->setPalette(palette);
  return field;
}

QLabel* valueLabel(QWidget* parent, const char* name) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setAutoFillBackground(true);
  label->setStyleSheet(QStringLiteral("QLabel { background: #fff4b0; padding: 1px 4px; }"));
  return label;
}

QLabel* fixedLabel(QWidget* parent, const char* name, const char* text) {
  auto* label = new QLabel(QString::fromUtf8(text), parent);
  label->setObjectName(name);
  return label;
}

}  // namespace ui
