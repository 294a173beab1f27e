// SPOT_WND: a notice without frame or caption bar in the middle of the screen that shows one short message
// for some seconds and then closes itself, without a button and without stopping its caller (the programs
// report a backup just made with it). GUI thread only.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QTimer>

#include "common/context.h"
#include "ui/dialog_window.h"

namespace ui {

class SPOT_WND : public DialogWindow {
  Q_OBJECT

 public:
  // The window text is kept but not shown (the notice has no caption bar). The notice deletes itself when
  // it closes.
  SPOT_WND(QWidget* owner, common::Context& context, const QString& windowText = QString());

  // Puts the text into the notice ("\r\n" starts a further line) and starts the timer: the notice closes
  // itself seconds after this call, shown or not yet.
  void SEND(const QString& text = QString(), int seconds = 1);

  const QTimer& timer() const { return m_timer; }

 private:
  QLabel* m_text = nullptr;
  QTimer m_timer;
};

}  // namespace ui
