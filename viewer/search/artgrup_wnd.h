// ARTGRUP_WND ("Artikel-Gruppen-Suche"): the article-group navigator. The tree shows the main groups and
// groups of ARTGRUP.DBF; choosing a node lists the catalogue publisher's articles whose number begins with
// the node's first three characters; a row that gets the focus hands its number to the article window
// (ARTIKELANSLE). The logic is common/search/article_groups.h.
//
// Opener: the article window's button "Kapitel". The opener is reached by name only: REGISTERCHILD /
// UNREGISTERCHILD (its child registry), ARTIKELANSLE(QString) and PSHGRUPPEENABLE() when the window ends.
// Modeless, resizable, no close box: it ends through "Beenden" or Esc. GUI thread only.
#pragma once

#include "ui/dialog_window.h"
#include "ui/windows/navigator_form.h"

namespace viewer {

class ARTGRUP_WND : public ui::DialogWindow {
  Q_OBJECT

 public:
  ARTGRUP_WND(QWidget* owner, common::Context& context);

  // Fills the tree, then registers with the opener. False when ARTGRUP.DBF does not open or is empty (told).
  bool SETUP();

  // The articles of the group key into the list; false for a key that is not three characters long or
  // when ELDANORM.DBF does not open (the list and the count stay as they were).
  bool LISTARTIKEL(const QString& key);

  Q_INVOKABLE void PSHEXPAND();
  Q_INVOKABLE void PSHCOLLAPS();
  Q_INVOKABLE void PSHCANCEL();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  bool FILLTREEVIEW();
  void TREEVIEWSELECTIONCHANGED();
  void LISTVIEWITEMCHANGED(const QModelIndex& current);

  ui::NavigatorForm m_form;
  bool m_registered = false;
  bool m_ended = false;
};

}  // namespace viewer
