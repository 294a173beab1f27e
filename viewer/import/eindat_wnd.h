// EINDAT_WND: the register of imported files (VORLAUF.DBF, held exclusively in V_Server while the dialog is
// open) with the record counts of the main tables and the data state; an entry from the third on may be
// deleted, so that its file can be imported again without the question. Modal. GUI thread only.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QTreeView>

#include "common/context.h"
#include "ui/dialog_window.h"
#include "ui/table_model.h"

namespace viewer {

class EINDAT_WND : public ui::DialogWindow {
  Q_OBJECT

 public:
  EINDAT_WND(QWidget* owner, common::Context& context);
  ~EINDAT_WND() override;

  // Opens the register; FALSE (dialog not to be shown) when it does not open or holds no entry (the box
  // "Es wurden noch keine Dateien eingelesen !"). Counts read once here.
  bool SETUP();

  // After a mouse button went down in the list: the hint for a click beside the rows, else button 112 for
  // an entry that may be deleted.
  void LISTVIEWMOUSEBUTTONDOWN();
  Q_INVOKABLE void PSHDEL();
  Q_INVOKABLE void PSHCANCEL();

  QTreeView* list() const { return m_list; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::uint32_t currentRecno() const;

  QTreeView* m_list = nullptr;
  ui::TableModel* m_model = nullptr;
  QLabel* m_entries = nullptr;
  QLabel* m_counts[4] = {};
  QLabel* m_dataState = nullptr;
  QPushButton* m_delete = nullptr;
  QPushButton* m_cancel = nullptr;
};

}  // namespace viewer
