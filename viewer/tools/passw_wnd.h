// PASSW_WND: the small modal prompt for the raw table editor's password. OK is enabled exactly while the
// entry, trimmed of blanks, matches, and each wrong entry holds the next match back for a short pause
// (common/tables/table_editor_access.h). Results: 1 after OK, or after "Beenden"/Esc once the entry matched; 2 after
// "Beenden"/Esc otherwise. Enter presses OK only while it is enabled. The prompt has no close box.
// GUI thread only.
#pragma once

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <optional>
#include <string>

#include "common/tables/table_editor_access.h"
#include "ui/dialog_window.h"

namespace viewer {

class PASSW_WND : public ui::DialogWindow {
  Q_OBJECT

 public:
  static constexpr int kPassed = 1;
  static constexpr int kCancelled = 2;

  // expected: the password; without one the prompt's own default (common::kPromptDefaultPassword).
  PASSW_WND(QWidget* owner, common::Context& context, std::optional<std::string> expected = std::nullopt);

  // The pause after a wrong entry (tests shorten it).
  void setWrongEntryPause(std::chrono::milliseconds pause);
  bool matched() const { return m_ok; }

  Q_INVOKABLE void PSHOK();
  Q_INVOKABLE void PSHCANCEL();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void EDITCHANGE();

  std::string m_expected;
  common::PasswordGate m_gate;
  bool m_ok = false;
  QTimer m_recheck;

  QLineEdit* m_entry = nullptr;
  QPushButton* m_okButton = nullptr;
  QPushButton* m_cancelButton = nullptr;
};

}  // namespace viewer
