#include "ui/sle_betrag.h"

#include <QApplication>
#include <QKeyEvent>

#include "ui/typed_character.h"

namespace ui {

SLEBETRAG::SLEBETRAG(QWidget* parent) : QLineEdit(parent) {}

SLEBETRAG::Verdict SLEBETRAG::judge(const QString& currentText, char32_t character) {
  const bool separator = character == U',' || character == U'.';
  if (separator && (currentText.contains(QLatin1Char(',')) || currentText.contains(QLatin1Char('.')))) {
    return Verdict::DropWithTone;
  }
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
  switch (judge(text(), *character)) {
    case Verdict::DropWithTone:
      QApplication::beep();
      emit toneSounded();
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
