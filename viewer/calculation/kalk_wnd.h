// KALK_WND, the own calculation of the position the position window shows: wage share from the minutes
// and an hourly rate, material with a surcharge, the price of one unit and of a quantity, three
// contribution margins; two stored wage and surcharge variants (from the settings, or from the
// wage-parameter row of the position), storing a typed rate or surcharge as a setting, and the transfer
// into the current project. The figures come from common::calc::RECHNE, the transfer from
// common::calc::PSHQUEUE.
//
// Modeless and owned by the position window (see viewer/calculation/position_owner.h for what it needs of
// it): it registers there as "KALK_WND" (the owner's "Kalk_wnd") in SETUP, is refreshed by KALKUPDATE,
// and on closing stores its geometry, unregisters and calls the owner's PSHKALKENABLE. Reads the current
// catalogue record of H_Server; writes only the settings it names and the project table.
// GUI thread only.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <optional>
#include <vector>

#include "common/calc/own_calculation.h"
#include "common/domain/wage_parameters.h"
#include "ui/dialog_window.h"

namespace viewer {

class KALK_WND : public ui::DialogWindow {
  Q_OBJECT

 public:
  KALK_WND(QWidget* owner, common::Context& context);

  // The four texts as the position window shows them: minutes (decimal, or a duration hh:mm:ss),
  // bill-of-material price, base amount, raw-material share. Always true.
  bool SETUP(const QString& minutes, const QString& material, const QString& baseAmount, const QString& rawShare);

  // The same texts after the owner changed its position; the quantity starts again at "1,00" and a typed
  // rate or surcharge gives way to the chosen variant.
  Q_INVOKABLE void KALKUPDATE(const QString& minutes, const QString& material, const QString& baseAmount,
                              const QString& rawShare);
  // The project window's new current project.
  Q_INVOKABLE void UPDATE(const QString& projectName);

  Q_INVOKABLE void RECHNE();
  Q_INVOKABLE void HOLELOHN();
  Q_INVOKABLE void PSHLOHN();
  Q_INVOKABLE void PSHMAT();
  Q_INVOKABLE void PSHLOHN2();
  Q_INVOKABLE void PSHMAT2();
  Q_INVOKABLE void PSHZEIT();
  Q_INVOKABLE void PSHQUEUE();
  Q_INVOKABLE void PSHPROJEKT();
  Q_INVOKABLE void PSHCANCEL();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildControls();
  void takeFigures(const QString& minutes, const QString& material, const QString& baseAmount,
                   const QString& rawShare);
  void setCaption();
  void EDITCHANGE(QLineEdit* edit);
  void BUTTONCLICK(QCheckBox* box);
  int wageVariant() const;
  int surchargeVariant() const;
  void saveSwitch(const char* name, bool on);
  bool askToStore(const common::calc::StoreRequest& request);

  std::vector<common::WageParameterRow> m_wageRows;  // _ALOHNARRAY
  std::optional<common::WageParameterRow> m_wageRow;  // _ALOHNMONT
  bool m_fromRow = false;                              // _LPREIS
  QString m_personnelCost;                             // _CLOHNEIN
  double m_minutes = 0;
  common::calc::OwnCalculation m_result;               // _NMAT, _NLOHN and the shown figures

  QPushButton* m_time = nullptr;       // PSHZEIT
  QLabel* m_minutesText = nullptr;     // TXT101
  QLabel* m_wageLabel = nullptr;       // TXT3
  QLineEdit* m_rate = nullptr;         // SLE1
  QPushButton* m_wage2 = nullptr;      // PSHLOHN2
  QLabel* m_wageShare = nullptr;       // TXT104
  QLabel* m_wageMargin = nullptr;      // TXT107
  QPushButton* m_storeRate = nullptr;  // PSHLOHN
  QLabel* m_baseAmount = nullptr;      // TXT112
  QLabel* m_billPrice = nullptr;       // TXT102
  QLabel* m_surchargeLabel = nullptr;  // TXT4
  QLineEdit* m_surcharge = nullptr;    // SLE2
  QPushButton* m_mat2 = nullptr;       // PSHMAT2
  QLabel* m_rawShare = nullptr;        // TXT113
  QLabel* m_materialMargin = nullptr;  // TXT108
  QPushButton* m_storeSurcharge = nullptr;  // PSHMAT
  QCheckBox* m_rule = nullptr;         // CHK2
  QCheckBox* m_noRawSurcharge = nullptr;  // CHK1
  QLabel* m_materialShare = nullptr;   // TXT105
  QLabel* m_unitPrice = nullptr;       // TXT103
  QLabel* m_totalMargin = nullptr;     // TXT109
  QLabel* m_marginPercent = nullptr;   // TXT110
  QLineEdit* m_quantity = nullptr;     // SLE3
  QLineEdit* m_remark = nullptr;       // SLE4
  QLabel* m_quantityPrice = nullptr;   // TXT106
  QLabel* m_project = nullptr;         // TXT111
  QPushButton* m_queue = nullptr;      // PSHQUEUE
  QPushButton* m_projectWindow = nullptr;  // PSHPROJEKT
  QPushButton* m_cancel = nullptr;     // PSHCANCEL
  std::vector<QLabel*> m_currencyLabels;
};

}  // namespace viewer
