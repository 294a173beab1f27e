/*
 * Turns a menu table into Qt menus and buttons in two passes. The first creates popups and item
 * actions and records them by id; the second looks up the action of each button in that record, so
 * it has to run last. A triggered action hands its command symbol to the caller's handler. The
 * definition is kept by reference and read again by itemCaption, so it must outlive the ShellMenu.
 */
#include "viewer/shell/shell_menu.h"

#include <QMenu>

#include "ui/icons.h"

namespace viewer {

ShellMenu::ShellMenu(const MenuDefinition& definition, QMenuBar& menuBar, QToolBar& toolBar,
                     CommandHandler onCommand)
    : m_definition(definition) {
  QHash<int, QMenu*> popups;
  for (const MenuEntry& entry : definition.entries) {
    if (entry.kind == MenuKind::Popup) {
      QMenu* popup = menuBar.addMenu(QString::fromUtf8(entry.caption));
      popup->setObjectName(QString::fromUtf8(entry.command));
      popup->setToolTipsVisible(false);
      QAction* action = popup->menuAction();
      action->setObjectName(QString::number(entry.id));
      action->setProperty("command", QString::fromUtf8(entry.command));
      action->setData(entry.id);
      action->setStatusTip(QString::fromUtf8(entry.description));
      action->setProperty("helpContext", QString::fromUtf8(entry.helpContext));
      popups.insert(entry.id, popup);
      m_actions.insert(entry.id, action);
      continue;
    }
    QMenu* popup = popups.value(entry.parent, nullptr);
    // An entry whose popup has not been created yet is dropped, so a popup must precede its items
    // in the table.
    if (!popup) continue;
    if (entry.kind == MenuKind::Separator) {
      popup->addSeparator();
      continue;
    }
    QAction* action = popup->addAction(QString::fromUtf8(entry.caption));
    action->setObjectName(QString::number(entry.id));
    action->setProperty("command", QString::fromUtf8(entry.command));
    action->setData(entry.id);
    action->setStatusTip(QString::fromUtf8(entry.description));
    action->setProperty("helpContext", QString::fromUtf8(entry.helpContext));
    if (*entry.shortcut) action->setShortcut(QKeySequence(QString::fromUtf8(entry.shortcut)));
    const QString command = QString::fromUtf8(entry.command);
    // The lambda holds copies and not this, so it does not depend on the ShellMenu's lifetime; the
    // connection ends with the popup.
    QObject::connect(action, &QAction::triggered, popup, [onCommand, command] { onCommand(command); });
    m_actions.insert(entry.id, action);
  }

  toolBar.setObjectName(QString::fromUtf8(definition.name) + "_TOOLBAR");
  for (const ToolButton& button : definition.toolBar) {
    QAction* action = m_actions.value(button.item, nullptr);
    if (button.picture == 0 || !action) {
      // Several separators standing together show as one.
      const QList<QAction*> shown = toolBar.actions();
      // Also suppresses a separator at the very start of the bar.
      if (!shown.isEmpty() && !shown.last()->isSeparator()) toolBar.addSeparator();
      continue;
    }
    action->setIcon(ui::toolBarIcon(button.picture));
    // The action is shared with the menu, where the button's picture would otherwise show too.
    action->setIconVisibleInMenu(false);
    action->setToolTip(QString::fromUtf8(button.tooltip));
    action->setProperty("picture", button.picture);
    toolBar.addAction(action);
  }
}

QString ShellMenu::itemCaption(const QString& command) const {
  for (const MenuEntry& entry : m_definition.entries) {
    if (entry.kind == MenuKind::Item && command == QString::fromUtf8(entry.command)) {
      // "B&eenden\tALT+F4" becomes "Beenden".
      return QString::fromUtf8(entry.caption).section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
    }
  }
  return command;
}

}  // namespace viewer
