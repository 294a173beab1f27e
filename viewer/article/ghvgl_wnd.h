// GHVGL_WND ("GH-Preisvergleich der Stückliste"): the evaluated bill of material of the position window beside
// the unit prices of the chosen suppliers' linked articles (common/article/bill_supplier_comparison.h). A
// click in the supplier list compares anew; a double click on a line shows its article in MAT_WND. Modal
// child of the position window, fixed form. GUI thread only.
#pragma once

#include <QLabel>
#include <vector>

#include "ui/dialog_window.h"
#include "ui/list_view.h"

namespace viewer {

class GHVGL_WND : public ui::DialogWindow {
  Q_OBJECT

 public:
  GHVGL_WND(QWidget* owner, common::Context& context);

  // Fills the supplier list; works on the current evaluation in P_TEMP.DBF. Always TRUE.
  bool SETUP();
  // Compares the bill with the chosen suppliers anew (also after a price or quotation changed in MAT_WND).
  Q_INVOKABLE void UPDATE();
  Q_INVOKABLE void PSHCANCEL();
  Q_INVOKABLE void SELEKTION();
  Q_INVOKABLE void LISTVIEWMOUSEBUTTONDOUBLECLICK();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  ui::ListView* m_suppliers = nullptr;
  ui::ListView* m_list = nullptr;
  QLabel* TXT101 = nullptr;
  std::vector<std::string> m_chosen;
};

}  // namespace viewer
