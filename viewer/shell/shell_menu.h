// Builds a menu definition into a window's menu bar and tool bar. Every item becomes one QAction (object
// name and data = the menu id, property "command" = the command symbol, status tip = description,
// shortcut = accelerator, property "helpContext"); a tool-bar button is the same action, so button, item and
// accelerator send one command (ui/menu_commands.h finds and disables them by id). Popups are QMenus named
// after their symbol. GUI thread only.
#pragma once

#include <QHash>
#include <QMenuBar>
#include <QToolBar>
#include <functional>

#include "viewer/shell/shell_menu_table.h"

namespace viewer {

class ShellMenu {
 public:
  using CommandHandler = std::function<void(const QString& command)>;

  // Fills the menu bar and the tool bar (both owned by their window) and calls onCommand with the command
  // symbol whenever an item, its button or its accelerator is triggered.
  ShellMenu(const MenuDefinition& definition, QMenuBar& menuBar, QToolBar& toolBar, CommandHandler onCommand);

  // The action of a menu id (popups included: their menu action); nullptr for an unknown id.
  QAction* action(int id) const { return m_actions.value(id, nullptr); }
  const MenuDefinition& definition() const { return m_definition; }
  // The caption of the item that sends the command, without "&" and accelerator text; the command itself
  // when no item sends it.
  QString itemCaption(const QString& command) const;

 private:
  const MenuDefinition& m_definition;
  QHash<int, QAction*> m_actions;
};

}  // namespace viewer
