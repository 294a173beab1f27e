// KUPRECH_WND: the raw-material surcharge calculator ("Rohstoff-Zuschlag-Berechnung"). It works out what the
// difference between a metal's daily quotation and the basis in the catalogue price costs per kilogram, per
// gram, per price unit and for a needed quantity (common/article/surcharge_calculator.h); the basis, weight
// and price unit may come from an article (KABEL_WND), the quotation from a web page (METNOT_WND). Nothing
// is written. Modal, fixed form of 333 x 297 dialog units; closing closes every global table.
// Enter moves to the next field, and every focus change of an edit recalculates. GUI thread only.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/context.h"
#include "ui/dialog_window.h"

namespace viewer {

class KUPRECH_WND : public ui::DialogWindow {
  Q_OBJECT

 public:
  KUPRECH_WND(QWidget* owner, common::Context& context);

  // The start values from row 1 of the raw-material and quotation lists. Always TRUE.
  bool SETUP();

  Q_INVOKABLE void RECHNE();
  // The article taken from the article list: its text, weight, price unit, basis and packing quantity.
  Q_INVOKABLE void UPDATE(const QString& text, const QString& weight, const QString& priceUnit, const QString& basis,
                          const QString& packing);
  Q_INVOKABLE void PSHSUCH();
  Q_INVOKABLE void PSHINTER();
  Q_INVOKABLE void PSHCANCEL();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildControls();
  void LISTBOXSELECT();
  void articleValueChanged(const char* notice);

  bool m_calculate = false;  // _LRECHNE
  bool m_turn = false;       // _LTURN
  bool m_ended = false;
  QComboBox* m_kind = nullptr;  // 100
  QPushButton *m_search = nullptr, *m_internet = nullptr, *m_calculateButton = nullptr, *m_cancel = nullptr;
  QLineEdit *m_basis = nullptr, *m_quotation = nullptr, *m_percentage = nullptr, *m_weight = nullptr,
            *m_priceUnit = nullptr, *m_needed = nullptr;  // 102, 103, 105, 106, 107, 108
  QCheckBox* m_procurement = nullptr;                     // 104
  QLabel *m_article = nullptr, *m_packing = nullptr;      // 145, 154
  QLabel *m_difference = nullptr, *m_perKilo = nullptr, *m_perGram = nullptr, *m_perPriceUnit = nullptr,
         *m_forNeeded = nullptr;  // 140, 146, 147, 141, 148
};

}  // namespace viewer
