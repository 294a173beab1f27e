// ERSETZ_WND, "Suchen und Ersetzen von Wörtern": replaces a term, or two marker sequences with or without
// the text between them, in one text kind of the position window's current position, of every position or
// of a range of position numbers (common/texts/text_replace.h). A modal dialog of the position window,
// which it sends UPDATE after every run; the dialog stays open for further runs. GUI thread only.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <ctime>
#include <functional>

#include "common/texts/text_replace.h"
#include "ui/dialog_window.h"

namespace viewer {

class ERSETZ_WND : public ui::DialogWindow, private common::texts::ReplaceMonitor {
  Q_OBJECT

 public:
  ERSETZ_WND(QWidget* owner, common::Context& context);

  // Closes the owner's children, reads the width `Umbruch` and puts the position number (digits without
  // dots) into the range start. Always true.
  bool SETUP(const QString& positionDigits);

  // Button 121 and Enter: the run over the chosen range. Does nothing while a run goes on.
  Q_INVOKABLE void PUSHSUCH();
  // Button 122 and Esc: ends the dialog; during a run, after the current record.
  Q_INVOKABLE void PSHCANCEL();

  // The clock of the time stamps (tests set it).
  void setClock(std::function<std::tm()> clock) { m_clock = std::move(clock); }

 private:
  void buildControls();
  void wordsChanged();
  void sequencesChanged();
  void rangeClicked();
  void setInputsEnabled(bool on);
  void reject() override;

  // ReplaceMonitor: the controls as they stand during a run.
  common::texts::ReplaceOptions options() override;
  void progress(int percent) override;
  void changed(int count) override;
  bool stopRequested() override { return m_stop; }

  bool m_sequenceMode = false;  // _LMODUS
  bool m_running = false;
  bool m_stop = false;
  std::function<std::tm()> m_clock;

  QRadioButton *m_info = nullptr, *m_short = nullptr, *m_preText = nullptr, *m_position = nullptr;  // 103-106
  QRadioButton *m_current = nullptr, *m_all = nullptr, *m_between = nullptr;                        // 108-110
  QLineEdit *m_from = nullptr, *m_to = nullptr;                                                     // 111, 112
  QLineEdit *m_term = nullptr, *m_replacement = nullptr, *m_width = nullptr;                        // 113-115
  QLineEdit *m_first = nullptr, *m_second = nullptr;                                                // 116, 117
  QCheckBox *m_matchCase = nullptr, *m_keepBreaks = nullptr, *m_removeBetween = nullptr;            // 118-120
  QPushButton *m_search = nullptr, *m_close = nullptr;                                              // 121, 122
  QProgressBar* m_bar = nullptr;                                                                    // 123
  QLabel* m_count = nullptr;                                                                        // 134
};

}  // namespace viewer
