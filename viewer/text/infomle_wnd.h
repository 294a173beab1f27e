// INFOMLE_WND: a small modal, resizable dialog that shows one read-only text under the caller's caption,
// optionally with a record number below it. The caller builds caption and text; the dialog shows them,
// stores its geometry under "INFOMLE_WND" whichever way it closes, and ends with the result 2. It does not
// register with its owner. GUI thread only.
#pragma once

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "common/context.h"
#include "ui/dialog_window.h"

namespace viewer {

class INFOMLE_WND : public ui::DialogWindow {
  Q_OBJECT

 public:
  INFOMLE_WND(QWidget* owner, common::Context& context);

  // A non-empty caption replaces "Info"; an empty record number hides the number and its label
  // "Satz-Nummer". The focus goes to the close button. Always true.
  bool SETUP(const QString& caption, const QString& text, const QString& recordNumber = QString());

  // Stores the geometry and ends the dialog with 2 (also for Esc and the title bar's close button).
  Q_INVOKABLE void PSHCANCEL();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void placeControls();

  bool m_ending = false;
  QPlainTextEdit* m_text = nullptr;
  QPushButton* m_cancel = nullptr;
  QLabel* m_number = nullptr;
  QLabel* m_numberLabel = nullptr;
  QLabel* m_note = nullptr;
};

}  // namespace viewer
