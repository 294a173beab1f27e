// The converter's form of the quick entry SCHNELL_WND: "Beenden" closes every table of the converter, the
// project table included; a picked project table is opened exclusively; "Suchen" offers no search; the
// range fields and the scanner entry react as below; the window is kept on the screen after a move; "Kapitel"
// opens the converter's chapter window (chapter_wnd.h). Opened modally by NORM_WND's "Projekterfassung".
// GUI thread only.
#pragma once

#include "common/export/run/converter_state.h"
#include "ui/windows/schnell_wnd.h"

namespace converter {

class ConverterQuickEntry : public ui::SCHNELL_WND {
  Q_OBJECT

 public:
  ConverterQuickEntry(QWidget* owner, common::Context& context, common::exports::ConverterState& state);

  Q_INVOKABLE void PSHCANCEL() override;
  Q_INVOKABLE void PSHSUCH() override;

 protected:
  // Range start of one character: nothing. Range end not above the start: "Ausführen" off, the hint kept.
  // A scanned code still shorter than a position number: nothing, at once.
  void EDITCHANGE(QLineEdit* field) override;

 private:
  common::exports::ConverterState& m_state;
};

}  // namespace converter
