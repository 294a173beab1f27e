// Fitting a form drawn for the 8-point dialog font to the font the desktop gives. When a caption of the form
// needs more room than its control has, every control and the window grow by the same factors across and
// down, so the form keeps its proportions and every caption shows whole; nothing shrinks. GUI thread only.
#pragma once

#include <QWidget>

namespace ui {

struct FormScale {
  double x = 1.0;
  double y = 1.0;
};

// The factors the window's captioned controls ask for: labels, push buttons with a text, check boxes and
// radio buttons (word-wrapping labels by the lines their text breaks into). Controls that a layout places
// do not count, their layout gives them room.
FormScale captionScale(const QWidget& window);

// Scales the place and size of every control the window places itself (not those of a layout), and the
// window's size (its fixed size when it has one), by the factors; returns them.
FormScale fitFormToCaptions(QWidget& window);

// The same scaling by the given factors, for a form whose parts (the pages of a tab control) ask for factors
// of their own.
void scaleForm(QWidget& window, FormScale scale);

}  // namespace ui
