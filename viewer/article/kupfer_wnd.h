// KUPFER_WND "Tagesnotiz Rohstoff global": the day's quotation of one raw material changed for the rest of
// the program run; the article window and the window behind it compute their surcharges with it at once.
// Modal; the owner is the article window. GUI thread only.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/context.h"
#include "ui/dialog_window.h"

namespace viewer {

class KUPFER_WND : public ui::DialogWindow {
  Q_OBJECT

 public:
  KUPFER_WND(QWidget* owner, common::Context& context);

  // The kinds of the raw-material list; the first one chosen. Always TRUE.
  bool SETUP();
  Q_INVOKABLE void PSHSAVE();
  Q_INVOKABLE void PSHCANCEL();

 private:
  void LISTBOXSELECT();
  void EDITCHANGE();

  QComboBox* m_kinds = nullptr;    // CMB1
  QLabel* m_current = nullptr;     // TXT102
  QLineEdit* m_new = nullptr;      // SLE1
  QPushButton* m_save = nullptr;   // PSHSAVE
  QPushButton* m_cancel = nullptr; // PSHCANCEL
};

}  // namespace viewer
