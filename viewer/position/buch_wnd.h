// BUCH_WND: the book values of the current catalogue position (construction minutes AE and net material MAT
// of QOR.DBF in H_Server) beside the currency, compared with the values the position window computed from
// the bill of material. In maintainer mode, with the bill evaluation on and values that differ, the button
// "Kopie aus StckL" writes the computed values into the catalogue record (once per opening). A small modal
// dialog; GUI thread only. Other programs may hold the record: the take-over waits for its lock.
#pragma once

#include <QLabel>
#include <QPushButton>

#include "common/context.h"
#include "ui/dialog_window.h"

namespace viewer {

class BUCH_WND : public ui::DialogWindow {
  Q_OBJECT

 public:
  BUCH_WND(QWidget* owner, common::Context& context);

  // The computed minutes (as the position window shows them: decimal minutes, or a duration hh:mm:ss,
  // which is taken as minutes) and the computed material. Always true.
  bool SETUP(const QString& minutes, const QString& material);

  Q_INVOKABLE void PSHCANCEL();
  // Asks, then writes the computed values into AE and MAT under a record lock.
  Q_INVOKABLE void PSHUEBERNAHMESTCKL();

 private:
  QString m_minutes;   // _CAE, as decimal minutes
  QString m_material;  // _CMAT
  QLabel* m_currency = nullptr;
  QLabel* m_bookMinutes = nullptr;
  QLabel* m_bookMaterial = nullptr;
  QPushButton* m_cancel = nullptr;
  QPushButton* m_takeOver = nullptr;
};

}  // namespace viewer
