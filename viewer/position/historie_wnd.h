// HISTORIE_WND: the positions saved in the history (HISTORY.DBF of the data folder), a modeless window of
// the position window. Its first opening creates the table; a double click on a row hands the row's
// number (without dots) to the owner's LPOSANSLE. The owner's button comes back through PUSHHISTENABLE
// when the window closes or does not open. GUI thread only.
#pragma once

#include <QPushButton>

#include "common/context.h"
#include "ui/dialog_window.h"
#include "ui/list_view.h"

namespace viewer {

class HISTORIE_WND : public ui::DialogWindow {
  Q_OBJECT

 public:
  HISTORIE_WND(QWidget* owner, common::Context& context);

  // Without the table: the notice "Historie", the table created, FALSE. Without records: the notice
  // "Daten", FALSE. Otherwise registers with the owner and answers TRUE.
  bool SETUP();

  // Reads the table again.
  Q_INVOKABLE void UPDATE();
  Q_INVOKABLE void PSHCANCEL();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void takeRow(const QModelIndex& index);
  void giveButtonBack();

  bool m_given = false;
  ui::ListView* m_list = nullptr;
  QPushButton* m_cancel = nullptr;
};

}  // namespace viewer
