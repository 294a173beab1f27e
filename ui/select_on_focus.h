// Amount fields behave as users of such programs expect: the field takes the focus with its whole text
// selected, by Tab as well as by a click, so that a typed value replaces the old one; Ctrl+A selects the
// whole text. A click that drags a selection of its own keeps it. GUI thread only.
#pragma once

#include <QLineEdit>

namespace ui {

// Installs the behaviour on edit; the filter is a child of the edit and lives as long as it.
void selectTextOnFocus(QLineEdit& edit);

}  // namespace ui
