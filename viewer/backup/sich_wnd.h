// SICH_WND, "QOR-Sicherung-Import-Export": copies the whole data folder into a chosen folder (mode 1,
// backup) or a chosen folder into the data folder (mode 2, restore), as the copy program chosen (XCopy or
// Robocopy) with the switches of the option boxes would. The copy runs on a worker thread behind a progress
// dialog, so the window is repainted meanwhile; the rules of the boxes and the run itself are Qt-free
// (common/backup/backup_options.h, common/backup/data_backup.h). After a restore that replaced the data folder, closing
// the dialog ends the program so that it starts again on the restored files. GUI thread only.
#pragma once

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <array>

#include "common/backup/backup_options.h"
#include "common/backup/data_backup.h"
#include "ui/dialog_window.h"

namespace viewer {

class SICH_WND : public ui::DialogWindow {
  Q_OBJECT

 public:
  SICH_WND(QWidget* owner, common::Context& context);

  // The box before the program ends after a restore.
  static constexpr const char* kRestartText =
      "Indexe wurden gelöscht, Programm bitte neu starten !\r\nDas Programm wird jetzt beendet.";

  // False when a main table of the data folder is busy (the table test has told the user which). Puts the
  // data folder into the source (backup) or target field (restore), chooses XCopy with its boxes.
  bool SETUP(common::BackupMode mode = common::BackupMode::Backup);

  Q_INVOKABLE void PSHWAHLQUELLE();
  Q_INVOKABLE void PSHWAHLZIEL();
  Q_INVOKABLE void PSHEXPLORER1();
  Q_INVOKABLE void PSHEXPLORER2();
  Q_INVOKABLE void PSHPROTOKOLL();
  Q_INVOKABLE void PSHOK();
  Q_INVOKABLE void PSHCANCEL();

  // The folder dialog from the old path; see the question when nothing was chosen.
  QString FOLDER(const QString& oldPath, bool ask = false);

  // The switches appended to the command line, as the boxes give them.
  const std::string& optionText() const { return m_options; }
  // The command line of the last run.
  const std::string& lastCommandLine() const { return m_commandLine; }
  // Hooks handed to the copy (tests break a copy half-way with them).
  void setCopyHooks(platform::CopyHooks hooks) { m_hooks = std::move(hooks); }

 private:
  void buildControls();
  void BUTTONCLICK(QAbstractButton* control);
  void chooseProgram(bool robocopy);
  void chooseFolder(QPlainTextEdit* field, QPushButton* explorer);
  void openOutside(const QString& path);
  common::BackupOutcome runWithProgress(const std::string& commandLine);
  std::filesystem::path logFile() const;
  common::OptionBoxes checkedBoxes() const;

  common::BackupMode m_mode = common::BackupMode::Backup;
  bool m_robocopy = false;
  std::string m_options;
  std::string m_commandLine;
  bool m_dataReplaced = false;
  platform::CopyHooks m_hooks;

  QRadioButton* m_robo = nullptr;   // RDB1
  QRadioButton* m_xcopy = nullptr;  // RDB2
  std::array<QCheckBox*, 8> m_boxes{};  // CHK1..CHK8
  QPlainTextEdit* m_source = nullptr;   // MLE1
  QPlainTextEdit* m_target = nullptr;   // MLE2
  QPushButton* m_explorer1 = nullptr;
  QPushButton* m_explorer2 = nullptr;
  QPushButton* m_chooseSource = nullptr;
  QPushButton* m_chooseTarget = nullptr;
  QPushButton* m_log = nullptr;
  QPushButton* m_ok = nullptr;
  QPushButton* m_cancel = nullptr;
};

}  // namespace viewer
