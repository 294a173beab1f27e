// POSTREE_WND, "Stücklisten Baum": the evaluated bill of material of the position the position window
// shows (the rows of P_Server) as a tree below a root: the positions the bill calls with their lines, and
// the articles it holds directly (built by common::calc::buildBillTree), with the numbers of called
// positions and of articles. Expand and collapse all, print the window, double-click a called position to
// show it in the position window.
//
// A modal, resizable dialog of the position window (see viewer/calculation/position_owner.h): it
// registers there while open, hands numbers to the owner's LPOSANSLE, and "Beenden" (also Esc and a close
// request) first hands the position it was built for back, then ends the dialog and calls the owner's
// PSHKAPENABLE. The geometry is stored under "POSTREE_WND". Reads P_Server; writes nothing.
// GUI thread only.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include "common/calc/bill_tree.h"
#include "ui/dialog_window.h"
#include "ui/window_print.h"

namespace viewer {

class POSTREE_WND : public ui::DialogWindow {
  Q_OBJECT

 public:
  POSTREE_WND(QWidget* owner, common::Context& context);

  // Registers with the owner, keeps the position number for the hand-back and builds the tree. Always true.
  bool SETUP(const QString& positionNumber);
  void FILLTREEVIEW(const QString& positionNumber);

  Q_INVOKABLE void PSHEXPAND();
  Q_INVOKABLE void PSHCOLLAPS();
  // The print dialog of the window's printer; on OK the window is printed on it.
  Q_INVOKABLE void PSHDRUCK();
  Q_INVOKABLE void PSHCANCEL();
  void TREEVIEWMOUSEBUTTONDOUBLECLICK();

  // How the printer is chosen; the default is the print dialog. Answers whether to print.
  void setPrinterChoice(std::function<bool(QPrinter&)> choose) { m_printer.setChoice(std::move(choose)); }

  // The role of a node's name and of its value in the tree's items.
  static constexpr int kNameRole = Qt::UserRole;
  static constexpr int kValueRole = Qt::UserRole + 1;

  void done(int result) override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void placeControls();

  QString m_search;  // _CSUCH
  bool m_ended = false;
  QTreeWidget* m_tree = nullptr;
  QPushButton* m_cancel = nullptr;
  QLabel* m_positions = nullptr;  // TXT1
  QPushButton* m_expand = nullptr;
  QPushButton* m_collapse = nullptr;
  QPushButton* m_print = nullptr;
  QLabel* m_hint = nullptr;        // TXT101
  QLabel* m_positionsLabel = nullptr;  // TXT11
  QLabel* m_articles = nullptr;    // TXT2
  QLabel* m_articlesLabel = nullptr;   // TX12
  ui::WindowPrinter m_printer{*this};
};

}  // namespace viewer
