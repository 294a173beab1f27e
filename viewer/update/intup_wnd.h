// INTUP_WND, "Internet-Update-Parameter": the settings of the update check and of every download. The
// check boxes and the two number edits store their values at once; the other edits only through
// "&Speichern" after a question. Which control writes which value: common/dataservice/update/update_parameters.h.
// Modal; GUI thread only.
#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <array>

#include "common/context.h"
#include "common/dataservice/update/update_parameters.h"
#include "ui/dialog_window.h"

namespace viewer {

class INTUP_WND : public ui::DialogWindow {
  Q_OBJECT

 public:
  INTUP_WND(QWidget* owner, common::Context& context);

  // Fills the controls from the settings; box 127 is hidden while the date check is off. Always TRUE.
  bool SETUP();

  // Button 109: the question, then the edits into the settings.
  Q_INVOKABLE void PSHSAVE();
  // Button 110: the server's history page.
  Q_INVOKABLE void PSHHISTORIE();
  // Button 100 and Esc: closes the dialog; unsaved edits are dropped.
  Q_INVOKABLE void PSHCANCEL();

 private:
  void buildControls();
  void BUTTONCLICK(QCheckBox* box, const common::ParameterBox& parameter);
  void reject() override;

  std::array<QLineEdit*, 7> m_edits{};  // 101, 102, 104 ... 108 as kParameterEdits
  QLineEdit *m_timeout = nullptr, *m_interval = nullptr;  // 112, 113
  QCheckBox *m_proxy = nullptr, *m_autoUpdate = nullptr, *m_notice = nullptr, *m_dateCheck = nullptr;  // 103, 111, 114, 127
  QPushButton *m_save = nullptr, *m_history = nullptr, *m_end = nullptr;  // 109, 110, 100
};

}  // namespace viewer
