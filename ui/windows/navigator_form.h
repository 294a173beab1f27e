// The form the two tree navigators share (the chapter and group navigator, the article-group navigator):
// a tree on the left, a list on the right, "Baum erweitern", "Baum reduzieren", "Beenden", the hint and the
// count below, with their resize rules. Design size 566 x 458. GUI thread only.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include <vector>

#include "common/search/chapter_navigation.h"
#include "ui/dialog_window.h"
#include "ui/list_view.h"

namespace ui {

struct NavigatorForm {
  static constexpr int kDesignWidth = 566;
  static constexpr int kDesignHeight = 458;
  static constexpr int kKeyRole = Qt::UserRole + 1;  // a tree node's key

  QTreeWidget* tree = nullptr;        // TREEVIEW1
  ListView* list = nullptr;           // LISTVIEW1: number column, "Info/Kurzbez."
  QPushButton* expand = nullptr;      // PSHEXPAND
  QPushButton* collapse = nullptr;    // PSHCOLLAPS
  QPushButton* cancel = nullptr;      // PSHCANCEL
  QLabel* hint = nullptr;             // TXT101
  QLabel* count = nullptr;            // TXT1
};

// Builds the controls (the list's number column captioned numberCaption), places them for the window's
// size, which must be the design size, and registers their resize rules from there; the window calls
// setupLayout() and placeNavigatorForm() afterwards.
NavigatorForm buildNavigatorForm(DialogWindow& window, const QString& numberCaption);

// Places the controls for the window's size.
void placeNavigatorForm(const DialogWindow& window, const NavigatorForm& form);

// A tree node with its key under parent.
QTreeWidgetItem* addNavigatorNode(QTreeWidgetItem* parent, const QString& key, const QString& text);

// Fills the list with the rows, the first selected without handing anything over, sets the count and puts
// the focus back on the tree.
void showNavigatorRows(const NavigatorForm& form, const std::vector<common::search::ChapterRow>& rows);

}  // namespace ui
