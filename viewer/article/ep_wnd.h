// EP_WND "Eigener Preis": the own purchase price and own discount of the article shown in the article
// window (the current record of A_Server), with an own price computed from a percentage on the supplied
// price. Modal; the owner is the article window. GUI thread only.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/context.h"
#include "ui/dialog_window.h"

namespace viewer {

class EP_WND : public ui::DialogWindow {
  Q_OBJECT

 public:
  EP_WND(QWidget* owner, common::Context& context);

  // Fills the dialog from the current article. Always TRUE.
  bool SETUP();
  Q_INVOKABLE void PSHSAVE();
  Q_INVOKABLE void PSHCANCEL();

 private:
  void EDITCHANGE(QLineEdit* edit);

  QLabel* m_supplied = nullptr;          // TXT101
  QLabel* m_suppliedDiscount = nullptr;  // TXT102
  QLabel* m_currency[2] = {};            // TXT4, TXT6
  QLineEdit* m_percent = nullptr;        // SLE1
  QLineEdit* m_price = nullptr;          // SLE2
  QLineEdit* m_discount = nullptr;       // SLE3
  QPushButton* m_save = nullptr;
  QPushButton* m_cancel = nullptr;
};

}  // namespace viewer
