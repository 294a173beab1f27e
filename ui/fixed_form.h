// The size of a dialog of fixed size whose form is given in dialog units: the buttons of its bottom row are
// widened to their captions and lined up from the form's right edge, and the window is fixed at the form's
// size or larger where a control widened to its caption needs more room. GUI thread only.
#pragma once

#include <QPushButton>
#include <QSize>
#include <QWidget>
#include <initializer_list>

namespace ui {

// buttons from left to right; their gap and the right margin stay as the form has them.
void fitFixedForm(QWidget& window, std::initializer_list<QPushButton*> buttons, QSize form);

}  // namespace ui
