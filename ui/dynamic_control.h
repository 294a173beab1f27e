// The moves a layout pass makes on a control: shifts and growths relative to the control's current
// geometry, and absolute placement. Positions are relative to the control's parent. GUI thread only.
#pragma once

#include <QWidget>

#include "common/window/window_layout.h"

namespace ui {

// x + dx, top unchanged.
QWidget* SETDYNXPOS(QWidget* control, int dx);
// top + dy (down), x unchanged.
QWidget* SETDYNYPOS(QWidget* control, int dy);
// width + dx, position and height unchanged.
QWidget* SETDYNWIDTH(QWidget* control, int dx);
// height + dy (the lower edge moves), position and width unchanged.
QWidget* SETDYNHEIGHT(QWidget* control, int dy);
// Places the control absolutely.
QWidget* SETDYNPOS(QWidget* control, int x, int top, int width, int height);

// Applies one move of a layout pass.
void applyDynMove(QWidget* control, const common::DynMove& move);

common::PixelRect pixelRect(const QRect& rect);

}  // namespace ui
