// PRZEILE_WND ("Projektdaten ändern"): changes the calculation values of the project window's current
// line, or carries wage rate, surcharge, catalogue values, a material price of 0 and the raw-material
// correction into all lines or a range. Modal, opened by the project window for a position line. The
// save and every rule that needs no window are common::project's (common/project/line_change.h).
// GUI thread only.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <optional>

#include "common/domain/wage_parameters.h"
#include "common/project/line_change.h"
#include "ui/dialog_window.h"

namespace viewer {

class PRZEILE_WND : public ui::DialogWindow {
  Q_OBJECT

 public:
  PRZEILE_WND(QWidget* owner, common::Context& context);

  // The nine values of the line (see common::project::LineValues). Always true.
  bool SETUP(const common::project::LineValues& values);

  Q_INVOKABLE void PSHCANCEL();
  Q_INVOKABLE void PSHSAVEZEILE();
  Q_INVOKABLE void PSHUNDO();
  Q_INVOKABLE void PSHLOHN();
  Q_INVOKABLE void PSHMAT();
  Q_INVOKABLE void PSHORG();
  void RECHNEEP();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildControls();
  void connectControls();
  void EDITCHANGE(QLineEdit* edit);
  void EDITFOCUSCHANGE(QLineEdit* edit);
  void BUTTONCLICK(QCheckBox* box);
  void rangeFromChanged(QLineEdit* from, QLineEdit* to, QCheckBox* range, bool untick);
  void rangeToChanged(QLineEdit* from, QLineEdit* to, QCheckBox* range, bool untick);
  // 146 is unticked and disabled while neither 106 nor 109 is ticked.
  void raisedWageRule();
  common::project::LineChangeForm form() const;

  struct Controls {
    QCheckBox* CHK5 = nullptr;           // 101 catalogue minutes
    QCheckBox* CHK6 = nullptr;           // 102 ... in all lines
    QLineEdit* SLE1 = nullptr;           // 103 wage rate
    QPushButton* PSHLOHN = nullptr;      // 104
    QLabel* TXT8 = nullptr;              // 105 wage marker
    QCheckBox* CHK1 = nullptr;           // 106 wage into all lines
    QLineEdit* SLE6 = nullptr;           // 107 wage range from
    QLineEdit* SLE7 = nullptr;           // 108 wage range to
    QCheckBox* CHK10 = nullptr;          // 109 wage into the range
    QCheckBox* CHK7 = nullptr;           // 111 catalogue material price
    QCheckBox* CHK8 = nullptr;           // 112 ... in all lines
    QLineEdit* SLE2 = nullptr;           // 113 surcharge
    QPushButton* PSHMAT = nullptr;       // 114
    QLabel* TXT9 = nullptr;              // 115 surcharge marker
    QCheckBox* CHK2 = nullptr;           // 116 surcharge into all lines
    QLineEdit* SLE8 = nullptr;           // 117 surcharge range from
    QLineEdit* SLE9 = nullptr;           // 118 surcharge range to
    QCheckBox* CHK11 = nullptr;          // 119 surcharge into the range
    QCheckBox* CHK3 = nullptr;           // 120 material price 0
    QCheckBox* CHK4 = nullptr;           // 121 ... in all lines
    QCheckBox* CHK9 = nullptr;           // 122 raw-material correction
    QLineEdit* SLE3 = nullptr;           // 124 quantity
    QLineEdit* SLE4 = nullptr;           // 125 minutes
    QLineEdit* SLE5 = nullptr;           // 126 material price
    QPushButton* PSHORG = nullptr;       // 127
    QPushButton* PSHUNDO = nullptr;      // 128
    QPushButton* PSHSAVEZEILE = nullptr; // 129
    QPushButton* PSHCANCEL = nullptr;    // 130
    QLabel* TXT1 = nullptr;              // 131 position number
    QLabel* TXT10 = nullptr;             // 138 LOHN1 of the wage-table row
    QLabel* TXT12 = nullptr;             // 140 unit price
    QCheckBox* CHK12 = nullptr;          // 146 raised wage
  };
  Controls m_ui;

  common::project::LineValues m_values;       // _AWERT
  common::project::ChangeRates m_rates;
  int m_toggleWage = 0;                       // _NTOGGLELOHN
  int m_toggleSurcharge = 0;                  // _NTOGGLEPROZ
  std::size_t m_length = 0;                   // L
  double m_base = 0;                          // GRUND of the line's position
};

}  // namespace viewer
