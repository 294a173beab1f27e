// The read-only figures of the dialogs: a sunken panel with its control name, right-aligned text and a
// background colour of its own. GUI thread only.
#pragma once

#include <QLabel>
#include <QString>

namespace ui {

QLabel* figureLabel(QWidget* parent, const QString& name, const QString& background, int minimumWidth = 90);

}  // namespace ui
