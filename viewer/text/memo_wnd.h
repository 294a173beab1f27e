// MEMO_WND, "Text-Editor": edits one text of the position the position window shows (the current record of
// H_Server): the Infotext ("I"), Kurztext ("K"), Vortext ("V") or Positionstext ("P"). A fixed-pitch edit
// under a column ruler, line and character counts, the time of the last save, undo, the clipboard, the
// clean-up and re-wrap options with a preview and the inspection aids (common/texts/text_form.h); the save
// and its range step are common/texts/text_save.h. A modal, resizable dialog of the position window, which
// it sends UPDATE after every save. GUI thread only.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <ctime>
#include <functional>

#include "common/texts/text_form.h"
#include "common/texts/text_save.h"
#include "ui/dialog_window.h"

namespace viewer {

class MEMO_WND : public ui::DialogWindow {
  Q_OBJECT

 public:
  MEMO_WND(QWidget* owner, common::Context& context);

  // Closes the owner's children, loads the text of the kind ("I", "K", "V", "P") and shows it; edit FALSE
  // shows it read-only. Always true.
  bool SETUP(bool edit, char kind);
  // Reloads the text of the kind from the current position.
  Q_INVOKABLE void UPDATE();

  Q_INVOKABLE void PSHSAVE();
  Q_INVOKABLE void PSHUNDO();
  Q_INVOKABLE void PSHCANCEL();
  Q_INVOKABLE void PSHCOPY();
  Q_INVOKABLE void PSHREAD();
  Q_INVOKABLE void PSHVORSCHAU();
  Q_INVOKABLE void PSHSAVEUMBRUCH();
  Q_INVOKABLE void PSHLWORT();
  Q_INVOKABLE void PSHSTEUER();
  Q_INVOKABLE void PSHUNASCII();

  // The options of the check boxes and the width edit as they stand.
  common::texts::TextFormOptions options() const;
  // The clock of the saves' time stamps (tests set it).
  void setClock(std::function<std::tm()> clock) { m_clock = std::move(clock); }

 private:
  void buildControls();
  void placeControls();
  void showText(const QString& text);
  void lineBreaksClicked();
  QString editText() const;
  bool eventFilter(QObject* watched, QEvent* event) override;

  common::texts::TextKind m_kind = common::texts::TextKind::Position;
  QString m_memo;      // _CMEMO
  bool m_marked = false;  // _LUNDO
  bool m_loading = false;  // the window itself puts text into the edit
  std::function<std::tm()> m_clock;

  QPlainTextEdit* m_text = nullptr;  // 100
  QLineEdit* m_rangeEnd = nullptr;   // 101
  QLineEdit* m_vuze = nullptr;       // 102
  QCheckBox* m_lineBreaks = nullptr;     // 105
  QCheckBox* m_comma = nullptr;          // 106
  QCheckBox* m_doubleBlanks = nullptr;   // 107
  QCheckBox* m_hyphens = nullptr;        // 108
  QCheckBox* m_blankAtEnd = nullptr;     // 109
  QCheckBox* m_breakAtEnd = nullptr;     // 110
  QCheckBox* m_rewrap = nullptr;         // 111
  QLineEdit* m_width = nullptr;          // 112
  QPushButton* m_saveWidth = nullptr;    // 113
  QPushButton* m_preview = nullptr;      // 114
  QCheckBox* m_closeAfterSave = nullptr; // 115
  QPushButton* m_longestWord = nullptr;  // 116
  QPushButton* m_controls = nullptr;     // 117
  QPushButton* m_nonAscii = nullptr;     // 118
  QPushButton* m_copy = nullptr;         // 119
  QPushButton* m_read = nullptr;         // 120
  QPushButton* m_undo = nullptr;         // 121
  QPushButton* m_save = nullptr;         // 122
  QPushButton* m_close = nullptr;        // 123
  QLabel* m_rulerNumbers = nullptr;      // 124
  QLabel* m_rulerDigits = nullptr;       // 125
  QLabel* m_rangeLabel = nullptr;        // 129
  QLabel* m_vuzeLabel = nullptr;         // 130
  QLabel* m_lines = nullptr;             // 131
  QLabel* m_characters = nullptr;        // 132
  QLabel* m_wordLength = nullptr;        // 133
  QLabel* m_lastSaved = nullptr;         // 136
};

}  // namespace viewer
