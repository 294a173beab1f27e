// START_WND: a small modal dialog with a read-only text. At start-up it shows the operating notes of
// "info.txt" in the program folder with a check box that switches the notice off for later starts; other
// windows show any longer text in it, without the check box. GUI thread only.
#pragma once

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include "common/context.h"
#include "ui/dialog_window.h"
#include "viewer/shell/shell_services.h"

namespace viewer {

class START_WND : public ui::DialogWindow {
  Q_OBJECT

 public:
  // settings receives "StartWnd" when the check box changes; it may be null where the box is hidden.
  // Neither is owned. Esc ends the dialog like "Beenden".
  START_WND(QWidget* owner, common::Context& context, SettingsAccess* settings = nullptr);

  // Fills the dialog: without a text the content of "info.txt" in the program folder (Windows-1252), with a
  // text that text under the caption "Informationstext" and no check box. Registers with the owner when it
  // has a child registry. Always true.
  bool SETUP(const QString& text = QString());

  Q_INVOKABLE void PSHCANCEL();

 private:
  void BUTTONCLICK(bool checked);

  SettingsAccess* m_settings;
  QPushButton* m_cancel = nullptr;
  QCheckBox* m_check = nullptr;
  QPlainTextEdit* m_text = nullptr;
};

}  // namespace viewer
