/*
 * Finds the actions whose objectName is the command number in decimal, at any depth below the
 * window, and can disable them together.
 */
#include "ui/menu_commands.h"

namespace ui {

std::vector<QAction*> findCommand(QWidget& window, int command) {
  std::vector<QAction*> found;
  const QString name = QString::number(command);
  for (QAction* action : window.findChildren<QAction*>(name)) found.push_back(action);
  return found;
}

void disableCommands(QWidget& window, const std::vector<int>& commands) {
  for (int command : commands) {
    for (QAction* action : findCommand(window, command)) action->setEnabled(false);
  }
}

}  // namespace ui
