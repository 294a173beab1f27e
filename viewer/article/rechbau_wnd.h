// RECHBAU_WND, "Bauzeit aller Artikel neu berechnen": multiplies every construction time of BAUZEIT.DBF by
// 1 ± a percentage, each record once, with a log (common/article/construction_time_recalculation.h).
// Modal, fixed form of 273 x 122 dialog units without close box; closing closes every global table.
// GUI thread only.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <ctime>
#include <functional>

#include "common/context.h"
#include "ui/dialog_window.h"
#include "ui/sle_betrag.h"

namespace viewer {

class RECHBAU_WND : public ui::DialogWindow {
  Q_OBJECT

 public:
  RECHBAU_WND(QWidget* owner, common::Context& context);

  // The supplier list and the record count; FALSE (after its box) when BAUZEIT.DBF does not open or is
  // empty.
  bool SETUP();

  // Button 102: the question, then the run.
  Q_INVOKABLE void PSHOK();
  // Button 101 and Esc: cancels a running recalculation, else closes the global tables and the window.
  Q_INVOKABLE void PSHCANCEL();

  // The clock of the log (tests set it).
  void setClock(std::function<std::tm()> clock) { m_clock = std::move(clock); }

 private:
  class BarProgress;
  void buildControls();
  void reject() override;
  void EDITCHANGE();

  bool m_turn = false;  // _LTURN
  std::function<std::tm()> m_clock;
  QComboBox* m_suppliers = nullptr;                          // 100
  ui::SLEBETRAG* m_percent = nullptr;                        // 107
  QLabel *m_factor = nullptr, *m_count = nullptr;            // 113, 103
  QRadioButton *m_surcharge = nullptr, *m_discount = nullptr;  // 109, 110
  QProgressBar* m_bar = nullptr;                             // 106
  QPushButton *m_ok = nullptr, *m_cancel = nullptr;          // 102, 101
};

}  // namespace viewer
