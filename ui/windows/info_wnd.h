// INFO_WND: the whole text of the current catalogue position (number, short text, pre-text, position text
// and, on request, the evaluated bill of material and the hint texts) in a fixed-pitch font, in a modeless,
// resizable window of the position window. The text is built by common::wholeText from the global tables
// H_Server, VT_Server and P_Server, which the owner keeps open; nothing is written. The window registers
// with its owner, calls the owner's PSHGESTEXTRES when it closes, and stores its geometry under
// "INFO_WND". A program that shows a text of its own takes the form without the display check boxes
// (TextOnly) and lays it out itself. GUI thread only.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <array>

#include "common/context.h"
#include "ui/dialog_window.h"

namespace ui {

class INFO_WND : public DialogWindow {
  Q_OBJECT

 public:
  INFO_WND(QWidget* owner, common::Context& context);

  // Registers with the owner, takes the hint flag (the owner's "Buch-Hinweistexte anzeigen"), disables
  // "zusätzliche Hinweistexte einblenden" unless the pre-text table is in use, and shows the text.
  // Always true.
  bool SETUP(bool hintFlag);

  // Rebuilds the text from the current records (the owner sends it after every change of position).
  Q_INVOKABLE void UPDATE();
  // The hint flag for the bold blocks of the position text; the owner follows it with UPDATE.
  Q_INVOKABLE void TAG(bool hintFlag);
  // The whole text as it stands (with the user's changes) on the clipboard.
  Q_INVOKABLE void PSHCLIP();
  // The font dialog, preset with the text's font.
  Q_INVOKABLE void PSHFONT();
  Q_INVOKABLE virtual void PSHCANCEL();

 protected:
  struct TextOnly {};
  // The text, its buttons and the note, registered for the resize handling, not yet placed.
  INFO_WND(QWidget* owner, common::Context& context, TextOnly);
  // The text shown, without a selection, the focus on "Beenden"; CR LF shown as line breaks.
  void showText(const std::string& text);
  void closeEvent(QCloseEvent* event) override;

  QPlainTextEdit* m_text = nullptr;
  QPushButton* m_clip = nullptr;
  QPushButton* m_cancel = nullptr;
  QLabel* m_note = nullptr;
  QPushButton* m_font = nullptr;

 private:
  void buildTextControls();
  void placeControls();
  void widenForCheckBoxes();

  bool m_tags = false;
  std::array<QCheckBox*, 4> m_checks{};
};

}  // namespace ui
