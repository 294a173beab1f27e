// PREISVERGL_WND ("Ausgabe-Preisvergleich"): the suppliers and options of the supplier price-comparison list;
// OK writes "Preisvergleich.CSV" (common/article/supplier_comparison.h), "Protokoll" opens the last one again.
// The chosen suppliers are taken over on a mouse click in the list. Modal, fixed form of 309 x 165 dialog
// units. GUI thread only.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <vector>

#include "common/article/supplier_comparison.h"
#include "ui/dialog_window.h"
#include "ui/list_view.h"

namespace viewer {

class PREISVERGL_WND : public ui::DialogWindow {
  Q_OBJECT

 public:
  PREISVERGL_WND(QWidget* owner, common::Context& context);

  // Fills the supplier list and sets the options. Always TRUE.
  bool SETUP();
  common::article::SupplierComparisonOptions options() const;
  // The test of open files before the list; the system's unless set (it must outlive the dialog).
  void setOpenFileProbe(common::OpenFileProbe& probe) { m_probe = &probe; }
  const std::vector<long>& counters() const { return m_counters; }

  Q_INVOKABLE bool PSHOK();
  Q_INVOKABLE void PSHCANCEL();
  Q_INVOKABLE void PSHPROTOKOLL();
  Q_INVOKABLE void BUTTONSET(bool on);
  Q_INVOKABLE void BUTTONCLICK(const QString& name);
  Q_INVOKABLE void LISTVIEWMOUSEBUTTONDOWN();
  Q_INVOKABLE void SELEKTION();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FILLBOX();
  QCheckBox* check(const char* name, const QString& text, const QString& tip, int x, int y, int w, int h);

  ui::ListView* m_list = nullptr;
  QPushButton *m_ok = nullptr, *m_protocol = nullptr;
  QLabel *TXT101 = nullptr, *TXT102 = nullptr, *TXT103 = nullptr;
  QCheckBox *CHK1, *CHK2, *CHK3, *CHK4, *CHK5, *CHK6;
  QProgressBar* m_bar = nullptr;
  std::vector<std::string> m_chosen;  // _AGHNAME
  std::vector<long> m_counters;       // _AZAEHLER
  bool m_running = false;
  bool m_ending = false;
  common::SystemOpenFileProbe m_systemProbe;
  common::OpenFileProbe* m_probe = &m_systemProbe;
};

}  // namespace viewer
