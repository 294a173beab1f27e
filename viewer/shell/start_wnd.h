// START_WND: a small modal dialog with a read-only text. At start-up it shows the operating notes of
// "info.txt" in the program folder with a check box that switches the notice off for later starts; other
// windows show any longer text in it, without the check box. GUI thread only.
#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <filesystem>

#include "viewer/shell/shell_services.h"

namespace viewer {

class START_WND : public QDialog {
  Q_OBJECT

 public:
  // settings receives "StartWnd" when the check box changes; it may be null where the box is hidden.
  // Neither is owned.
  START_WND(QWidget* owner, std::filesystem::path programFolder, SettingsAccess* settings = nullptr);

  // Fills the dialog: without a text the content of "info.txt" (Windows-1252), with a text that text under
  // the caption "Informationstext" and no check box. Registers with the owner when it has REGISTERCHILD.
  // Always true.
  bool SETUP(const QString& text = QString());

  Q_INVOKABLE void PSHCANCEL();

 public slots:
  // Esc ends the dialog like "Beenden".
  void reject() override;

 private:
  void BUTTONCLICK(bool checked);

  std::filesystem::path m_programFolder;
  SettingsAccess* m_settings;
  QPushButton* m_cancel = nullptr;
  QCheckBox* m_check = nullptr;
  QPlainTextEdit* m_text = nullptr;
};

}  // namespace viewer
