// CONGH_WND, "Connect GH-Auswahl": the supplier choice of a data-service import. Lists the suppliers of
// the converter window's supplier list with check boxes; a tick sets the supplier's flag. exec() gives a
// SupplierChoice: "Weiter" NoneTicked or Chosen (by whether a supplier is ticked), "Abbrechen" and Esc
// Cancelled.
// Modal; GUI thread only.
#pragma once

#include <QListWidget>
#include <vector>

#include "common/context.h"
#include "common/dataservice/connect/download_lists.h"
#include "ui/dialog_window.h"

namespace viewer {

class CONGH_WND : public ui::DialogWindow {
  Q_OBJECT

 public:
  // suppliers must outlive the window; their flags change as the boxes are ticked.
  CONGH_WND(QWidget* owner, common::Context& context, std::vector<common::dataservice::SupplierListEntry>& suppliers);

  // Fills the list, each box ticked as its supplier's flag; TRUE.
  bool SETUP();
  Q_INVOKABLE void PSHWEITER();
  Q_INVOKABLE void PSHCANCEL();

 private:
  void reject() override;

  std::vector<common::dataservice::SupplierListEntry>& m_suppliers;
  QListWidget* m_list = nullptr;  // LISTBOX1
};

}  // namespace viewer
