#include "ui/figure_label.h"

namespace ui {

QLabel* figureLabel(QWidget* parent, const QString& name, const QString& background, int minimumWidth) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label->setMinimumWidth(minimumWidth);
  label->setFrameShape(QFrame::Panel);
  label->setFrameShadow(QFrame::Sunken);
  label->setStyleSheet(QStringLiteral("QLabel { background: %1; padding: 1px 4px; }").arg(background));
  return label;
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
