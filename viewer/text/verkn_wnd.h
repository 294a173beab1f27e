// VERKN_WND: the bill-of-material link editor ("Stücklisten-Verknüpfungen zu Leistungsposition > "). A modal,
// resizable dialog of the position window that lists the position's evaluated bill of material (P_TEMP.DBF
// in P_Server, as the position window last wrote it), shows one line in its fields, changes a line's
// quantity and construction times, frees a line, adds a new one, shows a sorted and packed copy of the list
// (TEMP.DBF in the temp folder) and writes the list as a CSV file.
//
// Life cycle: build → SETUP (registers with the owner, always TRUE) → exec → PSHCANCEL (outside new-link mode)
// ends it, drops TEMP.DBF and unregisters. After each save or delete the owner's UPDATE re-evaluates the bill
// and sends this window UPDATE, which binds the list to P_TEMP.DBF again. The table work is
// common/texts/link_edit.h, link_copy.h and link_csv.h; the global tables belong to the owner.
//
// Files: verkn_wnd.cpp (set-up, list, display, clicks, closing), verkn_wnd_build.cpp (the form),
// verkn_wnd_edit.cpp (change tracking, save, delete, new link, take-over), verkn_wnd_list.cpp (duplicate
// test, sort and pack, CSV). Enter moves the focus to the next control. GUI thread only.
#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTreeView>
#include <vector>

#include "common/context.h"
#include "common/tables/global_tables.h"
#include "common/texts/link_edit.h"
#include "ui/dialog_window.h"
#include "ui/table_model.h"

namespace viewer {

// The controls, each under its name (also its objectName).
struct VerknControls {
  QTreeView* DATALISTVIEW1 = nullptr;
  QPushButton *PSHCANCEL = nullptr, *PSHSAVE = nullptr, *PSHDEL = nullptr, *PSHNEU = nullptr, *PSHMAT = nullptr,
              *PSHCSV = nullptr, *PSHSORT = nullptr;
  QGroupBox *RBG1 = nullptr, *RBG2 = nullptr;
  QRadioButton *RDB1 = nullptr, *RDB2 = nullptr, *RDB3 = nullptr, *RDB4 = nullptr, *RDB5 = nullptr, *RDB6 = nullptr;
  QLineEdit *SLE2 = nullptr, *SLE3 = nullptr, *SLE4 = nullptr, *SLE5 = nullptr, *SLE6 = nullptr;
  QLabel *TXT8 = nullptr, *TXT9 = nullptr, *TXT102 = nullptr, *TXT103 = nullptr, *TXT104 = nullptr, *TXT10 = nullptr;
  QCheckBox *CHK1 = nullptr, *CHK2 = nullptr;
  QWidget* form = nullptr;  // the fixed upper part of the window
};

class VERKN_WND : public ui::DialogWindow {
  Q_OBJECT

 public:
  VERKN_WND(QWidget* owner, common::Context& context);
  ~VERKN_WND() override;

  static constexpr int kDesignWidth = 530;
  static constexpr int kDesignHeight = 435;

  // Registers with the owner, completes the caption with the shown position's number, binds the list and
  // disables the input fields. Always TRUE, also when P_TEMP.DBF does not open.
  bool SETUP();

  // Binds the list to P_TEMP.DBF (opened here when P_Server is closed; FALSE when it does not open), shows
  // the first line and clears the three change flags.
  Q_INVOKABLE bool UPDATE();
  // Shows the line of the row in the fields.
  void ANZEIGEN(int row);
  // Disables the input fields, the radio buttons, "Löschen" and "Mat.Auswahl".
  Q_INVOKABLE void RESET(bool enable = false);
  Q_INVOKABLE void PSHCANCEL();

  // --- Editing (verkn_wnd_edit.cpp) ----------------------------------------------------------------
  Q_INVOKABLE void PSHSAVE();
  Q_INVOKABLE void PSHDEL();
  Q_INVOKABLE void PSHNEU();
  // Opens the article window with the transfer button, so that the new line's article can be chosen.
  Q_INVOKABLE void PSHMAT();
  // The article {EAN, HSN, GHN, BZ1, TYP} that the article window hands over.
  Q_INVOKABLE void MERGE(const QStringList& article);

  // --- The list (verkn_wnd_list.cpp) ---------------------------------------------------------------
  Q_INVOKABLE bool DOPPELARTIKEL() const;
  Q_INVOKABLE void PSHSORT();
  Q_INVOKABLE void PSHCSV();

  bool LNEU() const { return m_new; }
  bool LMENGE() const { return m_quantityChanged; }
  bool LAE() const { return m_timesChanged; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // verkn_wnd_build.cpp
  void buildControls();
  void fitForm();
  void placeControls();
  // verkn_wnd.cpp
  void connectControls();
  void createListView();
  void bindList(dbf::Table* table);
  bool rowSelected() const;
  void listClicked();
  void listDoubleClicked();
  void checkBoxClicked(QCheckBox* clicked);
  // TRUE when the article window was shown.
  bool openArticleWindow(std::uint32_t recno);
  void setBrowseHint();
  // verkn_wnd_edit.cpp
  void editChange(QLineEdit* edit);
  void editFocusLost(QLineEdit* edit);
  common::texts::LinkFields fields() const;
  void refreshAfterChange();

  bool m_new = false;              // _LNEU
  bool m_quantityChanged = false;  // _LMENGE
  bool m_timesChanged = false;     // _LAE
  common::texts::TypedTime m_typedTime = common::texts::TypedTime::None;
  bool m_afterDoubleClick = false;
  common::TableObject m_copy;      // _OSERVER: TEMP.DBF while the list shows the packed copy
  std::vector<ui::ListColumn> m_columns;
  ui::TableModel m_model;
  VerknControls m_ui;
};

}  // namespace viewer
