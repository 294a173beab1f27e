// LOMOPARA_WND, "Lohn - Materialzuschlag Parameter": lists, creates, changes, deletes and (in the maintainer
// mode, with "zevor.dat" in the program folder) moves the rows of LOHNMONT.DBF and rebuilds the table from
// the catalogue. The rules are settings/wages/wage_editor_model.h; the rebuild common/domain/
// wage_table_generator.h. GUI thread only.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <array>
#include <vector>

#include "settings/wages/wage_editor_model.h"
#include "ui/dialog_window.h"
#include "ui/list_view.h"

namespace settings {

class LOMOPARA_WND : public ui::DialogWindow {
  Q_OBJECT

 public:
  LOMOPARA_WND(QWidget* owner, common::Context& context);

  // False, after "Die Datei LOHNMONT.DBF fehlt! Starten Sie erst den QOR-Viewer.", when the table is missing.
  bool SETUP();

  Q_INVOKABLE void PSHCANCEL();
  // New-record mode: the amounts and the range to be typed; the wage group keeps what a loaded row gave it,
  // and is typed too when the table has no row.
  void PSHNEU();
  void PSHSAVE();
  void PSHDEL();
  void PSHCOPY();
  void PSHPASTE();
  // Rebuilds the table from the catalogue (common/domain/wage_table_generator.h); a run that finds no row
  // of wage group 11 or 12 says so.
  void PSHGEN();
  // Row clicks (-1: on no row).
  void LISTVIEWMOUSEBUTTONDOWN(int row);
  void LISTVIEWMOUSEBUTTONDOUBLECLICK(int row);
  void VERTICALSPIN(int position);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Reads the table into the list and selects a row: rowToSelect (1-based, 0: none) or the row of
  // recordToSelect when that is not 0.
  void FILLBOX(int rowToSelect = 0, uint32_t recordToSelect = 0);
  void CLEARCONTROL(int first, int last, bool edit, bool clear);
  void BUTTONSET();
  void EDITCHANGE();
  void setMode(WageEditorMode mode);
  void lockForRun(bool locked);
  WageForm form() const;
  int rowOfRecord(uint32_t recno) const;
  // A click on row (0-based) of a filled list: outside the rows false after the question why; else the row
  // becomes the selected one (m_recno, m_selectedRow) and true.
  bool takeClickedRow(int row);

  std::array<QLineEdit*, 9> m_sle{};  // SLE1 ... SLE9 in field order (SLE9 last)
  ui::ListView* m_list = nullptr;     // LISTVIEW1
  QCheckBox* m_scrollLast = nullptr;  // CHK1
  QPushButton* m_cancel = nullptr;
  QPushButton* m_new = nullptr;
  QPushButton* m_save = nullptr;
  QPushButton* m_delete = nullptr;
  QPushButton* m_copy = nullptr;
  QPushButton* m_paste = nullptr;
  QPushButton* m_generate = nullptr;
  QSpinBox* m_spinner = nullptr;  // VS1
  QLabel* m_selected = nullptr;   // TXT101
  QLabel* m_count = nullptr;      // TXT102
  QLabel* m_mode = nullptr;       // TXT100
  QLabel* m_spinText = nullptr;   // TXT500
  QLabel* m_file = nullptr;       // TXT103

  std::vector<WageListRow> m_rows;
  std::vector<std::string> m_copied;
  bool m_new_mode = false;  // _LNEU
  bool m_running = false;   // _LTURN
  uint32_t m_recno = 0;     // _NRECNO
  int m_spinnerAt = 0;      // _NSPINNER
  int m_selectedRow = 0;
};

}  // namespace settings
