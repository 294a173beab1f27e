// Menu commands by their number: every QAction of a window's menus and tool bars carries its command number
// as objectName ("29139"). GUI thread only.
#pragma once

#include <QAction>
#include <QWidget>
#include <vector>

namespace ui {

// The window's actions with that command number (a command may sit in the menu and in the tool bar).
std::vector<QAction*> findCommand(QWidget& window, int command);

// Disables every action of the given commands (the result of common::RECHTE); missing numbers are skipped.
void disableCommands(QWidget& window, const std::vector<int>& commands);

}  // namespace ui
