// The menus of the main program as data: every popup, item and separator with its id, caption ("&" marks the
// mnemonic, "\t" starts the shown accelerator text), command, status-bar description, help context, parent
// popup and shortcut; and each menu's tool bar. ShellMenu builds the Qt menu bar and tool bar from these.
#pragma once

#include <span>

namespace viewer {

enum class MenuKind { Popup, Item, Separator };

struct MenuEntry {
  MenuKind kind;
  int id;                   // 0 for separators
  int parent;               // the popup's id; 0 for the top-level popups
  const char* caption;      // "" for separators
  const char* command;      // the command symbol; for popups only their name
  const char* description;  // shown in the status bar while highlighted; "" for none
  const char* helpContext;  // "" for none
  const char* shortcut;     // accelerator in QKeySequence's portable form; "" for none
};

struct ToolButton {
  int picture;          // the picture number of the tool-bar picture set; 0 marks a separator
  int item;             // the menu id whose command the button sends
  const char* tooltip;
};

struct MenuDefinition {
  const char* name;
  std::span<const MenuEntry> entries;  // in resource order: each popup followed by its items
  std::span<const ToolButton> toolBar;  // left to right
};

// The shell's menu: every command of the program.
const MenuDefinition& EMPTYSHELLMENU();
// The menu of each raw table editor window.
const MenuDefinition& STANDARDSHELLMENU();

// The entry with the id in the definition, or nullptr.
const MenuEntry* findEntry(const MenuDefinition& menu, int id);

}  // namespace viewer
