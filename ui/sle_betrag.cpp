/*
 * Filters an amount field key by key: keyPressEvent asks judge about the typed character and
 * either swallows the key or passes it to QLineEdit. Text set by the program does not come through
 * here.
 */
#include "ui/sle_betrag.h"

#include <QApplication>
#include <QKeyEvent>

#include "ui/select_on_focus.h"
#include "ui/typed_character.h"

namespace ui {

SLEBETRAG::SLEBETRAG(QWidget* parent, KeyFilter filter) : QLineEdit(parent), m_filter(filter) {
  selectTextOnFocus(*this);
}

SLEBETRAG::Verdict SLEBETRAG::judge(const QString& currentText, char32_t character, KeyFilter filter) {
  const bool lenient = filter == KeyFilter::Lenient;
  // Blank, Ctrl+C, Ctrl+V, Ctrl+X
  if (lenient && (character == U' ' || character == 3 || character == 22 || character == 24)) return Verdict::Default;
  const bool separator = character == U',' || character == U'.';
  // Both signs count as the one separator: with "12,5" in the field, a typed "." is refused just
  // as a second "," is.
  if (separator && (currentText.contains(QLatin1Char(',')) || currentText.contains(QLatin1Char('.')))) {
    return lenient ? Verdict::Drop : Verdict::DropWithTone;
  }
  // Backspace arrives as character 8, which the digit test below would drop.
  if (character == 8) return Verdict::Default;
  if (!separator && !(character >= U'0' && character <= U'9')) return Verdict::Drop;
  return Verdict::Default;
}

void SLEBETRAG::keyPressEvent(QKeyEvent* event) {
  const auto character = typedCharacter(*event);
  if (!character) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  switch (judge(text(), *character, m_filter)) {
    case Verdict::DropWithTone:
      QApplication::beep();
      emit toneSounded();
      // Accepted although nothing is typed, so that the key does not travel on to the parent
      // widget.
      event->accept();
      return;
    case Verdict::Drop:
      event->accept();
      return;
    case Verdict::Default:
      QLineEdit::keyPressEvent(event);
      return;
  }
}

}  // namespace ui
