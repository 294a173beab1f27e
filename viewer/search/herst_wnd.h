// HERST_WND, "Hersteller-GLN (ILN) aus Artikelstamm ohne Prüfziffer": the manufacturer GLN table
// HERSTEAN.DBF as a list, its rebuild from the article master, the search by GLN or by name, the column
// sort, and the list of the publisher's articles under the chosen GLN (common/search/manufacturer_gln.h).
// Modal, fixed form of 304 x 163 dialog units without close box; closing closes every global table.
// GUI thread only.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <ctime>
#include <functional>
#include <vector>

#include "common/search/manufacturer_gln.h"
#include "ui/dialog_window.h"

namespace viewer {

class HERST_WND : public ui::DialogWindow {
  Q_OBJECT

 public:
  HERST_WND(QWidget* owner, common::Context& context);

  // FALSE (after its box) when the article master does not open or is empty; else the list read.
  bool SETUP();
  // Reads HERSTEAN.DBF into the list.
  Q_INVOKABLE bool UPDATE();
  Q_INVOKABLE void PSHNEU();
  Q_INVOKABLE void PSHSUCHILN();
  // Enter while the search edit has the focus.
  Q_INVOKABLE void PSHSUCH();
  Q_INVOKABLE void PSHLISTE();
  Q_INVOKABLE void PSHCANCEL();

  // The clock of the list's head line (tests set it).
  void setClock(std::function<std::tm()> clock) { m_clock = std::move(clock); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildControls();
  void FILLLISTVIEW();
  void EDITCHANGE();
  void LISTVIEWCOLUMNCLICK(int column);
  void modeClicked();
  void scrollClicked();
  void afterCheckBox();
  void reject() override;
  bool byName() const { return m_mode->isChecked(); }

  std::vector<common::search::ManufacturerRow> m_rows;  // _ALIST
  bool m_descending = false;                            // _LNAME
  std::function<std::tm()> m_clock;
  QPushButton *m_cancel = nullptr, *m_rebuild = nullptr, *m_search = nullptr, *m_listButton = nullptr;  // 100 101 104 106
  QLabel *m_count = nullptr, *m_hint = nullptr;  // 103, 110
  QLineEdit* m_text = nullptr;                   // 105
  QTreeWidget* m_list = nullptr;                 // 107
  QCheckBox *m_mode = nullptr, *m_scroll = nullptr;  // 108, 109
};

}  // namespace viewer
