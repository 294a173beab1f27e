// PRUEZI_WND, "GTIN (EAN8 oder EAN13) Prüfziffern-Berechnung": the check digit of a number of 7 or 12 digits
// as it is typed, the list of a range of such numbers, and the export of the GTIN-8 of every catalogue
// position into "LPosGTIN.CSV" (common/article/check_digits.h). Modal, fixed form of 201 x 133 dialog units
// without close box; closing closes every global table. GUI thread only.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "common/context.h"
#include "ui/dialog_window.h"

namespace viewer {

class PRUEZI_WND : public ui::DialogWindow {
  Q_OBJECT

 public:
  PRUEZI_WND(QWidget* owner, common::Context& context);

  // The prompt into the info text. Always TRUE.
  bool SETUP();

  Q_INVOKABLE void RECHNE();
  // Button 110: the export; Beenden and Esc cancel it meanwhile.
  Q_INVOKABLE void PSHLPOS();
  // Button 102 and Esc: cancels a running export, else closes the global tables and the window.
  Q_INVOKABLE void PSHCANCEL();

 private:
  void buildControls();
  void reject() override;
  void EDITCHANGE(bool startChanged);

  bool m_cleared = false;  // _LOK
  bool m_turn = false;     // _LTURN
  QLineEdit *m_start = nullptr, *m_end = nullptr;  // 100, 101
  QLabel *m_digit = nullptr, *m_info = nullptr;    // 106, 105
  QListWidget* m_list = nullptr;                   // 109
  QPushButton *m_export = nullptr, *m_cancel = nullptr;  // 110, 102
};

}  // namespace viewer
