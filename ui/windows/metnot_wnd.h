// METNOT_WND: the user's web pages of daily metal quotations ("Metall-Notierungen Internet-URL's"), kept in
// MetNot.DBF (common/article/quotation_sources.h). The user adds and deletes entries and opens a page with a
// double click (only http and https addresses are opened). Modal, fixed form of 236 x 160 dialog units;
// shown by the raw-material surcharge calculator of the viewer and of the basic edition. GUI thread only.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cstdint>
#include <vector>

#include "common/article/quotation_sources.h"
#include "ui/dialog_window.h"
#include "ui/list_view.h"

namespace ui {

class METNOT_WND : public DialogWindow {
  Q_OBJECT

 public:
  METNOT_WND(QWidget* owner, common::Context& context);

  // Reads the entries (an empty table gets the default page). Always TRUE.
  bool SETUP();

  Q_INVOKABLE void PSHNEU();
  Q_INVOKABLE void PSHSAVE();
  Q_INVOKABLE void PSHDEL();
  Q_INVOKABLE void PSHCANCEL();
  // A click in the list: the selected row's record is remembered for "Löschen".
  Q_INVOKABLE void LISTVIEWMOUSEBUTTONDOWN();
  // A double click: the selected row's page is opened.
  Q_INVOKABLE void LISTVIEWMOUSEBUTTONDOUBLECLICK();
  Q_INVOKABLE void URL_SELEKT(const QString& address);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void EDITCHANGE();
  void fillList();
  void scroll();
  void emptyClick();

  std::vector<common::article::QuotationSource> m_rows;  // _ALIST
  bool m_new = false;                                    // _LNEU
  std::uint32_t m_recno = 0;                             // _NRECNO
  ListView* m_list = nullptr;
  QCheckBox* m_toEnd = nullptr;
  QLabel* m_count = nullptr;
  QLineEdit* m_firm = nullptr;
  QLineEdit* m_url = nullptr;
  QPushButton *m_newButton = nullptr, *m_save = nullptr, *m_delete = nullptr, *m_end = nullptr;
};

}  // namespace ui
