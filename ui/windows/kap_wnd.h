// KAP_WND ("Kapitel- und Gruppenübersicht"): the chapter and group navigator. The tree shows the chapters
// and groups of GRUPPEN.DBF (G_Server, which the opener has open on INGRUPPE); choosing a node hands its
// key to the opener (LPOSANSLE) and, for a group, lists the group's positions; a row that gets the focus
// hands its position number over. The logic is common/search/chapter_navigation.h.
//
// Openers: the position window and the project entry windows, each from its "Kapitel" button. The opener
// is reached by name only: REGISTERCHILD / UNREGISTERCHILD (its child registry), LPOSANSLE(QString) and
// PSHKAPENABLE() when the window ends; an opener without them is left alone. Modeless, resizable, no close
// box: it ends through "Beenden" or Esc. A program's own form derives from it (the protected constructor).
// GUI thread only.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <optional>

#include "common/search/chapter_navigation.h"
#include "ui/dialog_window.h"
#include "ui/list_view.h"
#include "ui/windows/navigator_form.h"

namespace ui {

class KAP_WND : public DialogWindow {
  Q_OBJECT

 public:
  KAP_WND(QWidget* owner, common::Context& context) : KAP_WND(owner, context, std::nullopt) {}

  // Registers with the opener and fills the tree. Always true.
  bool SETUP();

  // The positions of the key (see common::search::LISTKAPITEL) into the list; false when QOR.DBF could not
  // be opened (the list and the count stay as they were).
  bool LISTKAPITEL(const QString& key);

  Q_INVOKABLE void PSHEXPAND();
  Q_INVOKABLE void PSHCOLLAPS();
  Q_INVOKABLE void PSHCANCEL();

 protected:
  // fixedMinimum: a program's own form in fixed pixels, not scaled: the stored geometry is restored against
  // the form's size with this minimum size, and the subclass places the controls.
  KAP_WND(QWidget* owner, common::Context& context, std::optional<QSize> fixedMinimum);

  void closeEvent(QCloseEvent* event) override;
  // The number of the list's row without dots to the opener; the focus to the window and its list.
  void handPosition(int row);

  const common::search::NumberScheme m_scheme;
  NavigatorForm m_form;

 private:
  void FILLTREEVIEW();
  void TREEVIEWSELECTIONCHANGED();
  void LISTVIEWITEMCHANGED(const QModelIndex& current);

  QTreeWidgetItem* m_root = nullptr;      // _ROOT
  bool m_ended = false;
};

}  // namespace ui
