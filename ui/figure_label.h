// The read-only values of the dialogs: figures (a sunken panel with right-aligned text and a background colour
// of its own) and plain value texts on the common pale yellow. GUI thread only.
#pragma once

#include <QLabel>
#include <QString>

namespace ui {

// A figure label at least minimumWidth wide, and wide enough for a figure of eleven characters in its font.
QLabel* figureLabel(QWidget* parent, const QString& name, const QString& background, int minimumWidth = 90);

// A fixed caption of a dialog (the labels beside the values), named by its control name.
QLabel* fixedLabel(QWidget* parent, const char* name, const char* text);
// A sunken fixed text on white (the value fields of the dialogs), named by its control name.
QLabel* whiteField(QWidget* parent, const QString& name, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
// A shown value text (file name, count, sort key ...) named by its control name, on pale yellow.
QLabel* valueLabel(QWidget* parent, const char* name);

}  // namespace ui
