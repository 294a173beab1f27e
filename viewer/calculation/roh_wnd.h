// ROH_WND, "in der Stückliste vorhandene Rohstoffwerte": the raw-material content of the position the
// position window shows, one row per kind, the book side (the catalogue record's slots at the kinds' bases)
// beside the bill side (the slots of the evaluated bill of material at the current quotations), and the
// material prices with and without their raw-material shares. The figures come from
// common::calc::rawMaterialCells over the current record of H_Server and the rows of P_Server; the window
// writes nothing. A modal dialog of the position window; it does not register there and calls nothing of
// it (see viewer/calculation/position_owner.h). GUI thread only.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <vector>

#include "ui/dialog_window.h"

namespace viewer {

class ROH_WND : public ui::DialogWindow {
  Q_OBJECT

 public:
  ROH_WND(QWidget* owner, common::Context& context);

  // Fills every cell anew from the current records; the owner may call it again to refresh. Always true.
  Q_INVOKABLE bool SETUP();
  Q_INVOKABLE void PSHCANCEL();

  // The 1-based place in the window's list of value cells of the cell named prefix + number ("TXT", 94);
  // 0 when there is none.
  int GETCONTROL(const QString& prefix, int number) const;

 private:
  std::vector<QLabel*> m_controls;  // _ACONTROLS: the value cells
  QPushButton* m_cancel = nullptr;
};

}  // namespace viewer
