// SELEKT_WND: the supplier editor "Artikel-Lieferanten erfassen/ändern" over GHKZ.DBF: the suppliers listed
// by name, a new entry, a change, the deletion of one or of all entries. Closing outside an edit hands the
// owner the rows (UPGH); after a deletion the owner gets STATUS when it has it. Modal. GUI thread only.
#pragma once

#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <vector>

#include "common/context.h"
#include "common/tables/supplier_list.h"
#include "ui/dialog_window.h"

namespace viewer {

// A window that takes the supplier rows when the editor closes.
class SupplierRowsOwner {
 public:
  virtual ~SupplierRowsOwner() = default;
  virtual void UPGH(const std::vector<common::SupplierDetail>& rows) = 0;
};

class SELEKT_WND : public ui::DialogWindow {
  Q_OBJECT

 public:
  SELEKT_WND(QWidget* owner, common::Context& context);

  // Lists the suppliers; with newEntry a new entry is started at once. The code takes 4 characters with
  // fourCharacterCodes, else 3. Always TRUE.
  bool SETUP(bool newEntry = false, bool fourCharacterCodes = false);

  Q_INVOKABLE void PSHNEU();
  Q_INVOKABLE void PSHSAVE();
  Q_INVOKABLE void PSHDEL();
  Q_INVOKABLE void PSHDELALL();
  // During an edit (a new entry, or a shown row's code or name changed): cancels it. Otherwise: the rows
  // to the owner, and the editor ends.
  Q_INVOKABLE void PSHCANCEL();

  QTreeWidget* list() const { return m_list; }
  QLineEdit* codeEdit() const { return m_code; }
  QLineEdit* nameEdit() const { return m_name; }
  bool editing() const { return m_editing; }

 private:
  void reload();
  void rowSelected();
  void setEditing(bool on);
  void deleted();
  std::uint32_t selectedRecno() const;

  std::vector<common::SupplierDetail> m_rows;
  QTreeWidget* m_list = nullptr;
  QLineEdit* m_code = nullptr;
  QLineEdit* m_name = nullptr;
  QPushButton* m_new = nullptr;
  QPushButton* m_save = nullptr;
  QPushButton* m_delete = nullptr;
  QPushButton* m_deleteAll = nullptr;
  QPushButton* m_close = nullptr;
  bool m_editing = false;
  std::uint32_t m_editRecno = 0;
};

}  // namespace viewer
