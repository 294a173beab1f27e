// Keeps an owned window above its owner on a desktop. The window manager raises a window that is clicked
// into even when it is active already, and it stacks a modal owner above the windows that the owner itself
// owns; so the owned window raises itself again after every mouse press into its owner's window and
// whenever the owner becomes active (Alt+Tab, a click from another program). GUI thread only.
#pragma once

#include <QWidget>

namespace ui {

// Installs the rule on owned, whose owner is its parent widget's window at each event (nothing without a
// parent). The watcher is a child of owned and lives as long as it.
void stayAboveOwner(QWidget& owned);

}  // namespace ui
