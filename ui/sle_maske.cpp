/*
 * Turns a typed "+" or "-" into a call of the window's record step; other keys, and these two when
 * the call finds no handler, go to QLineEdit.
 */
#include "ui/sle_maske.h"

#include <QKeyEvent>

#include "ui/method_call.h"
#include "ui/typed_character.h"

namespace ui {

SLEMASKE::SLEMASKE(QWidget* parent) : QLineEdit(parent) {}

void SLEMASKE::keyPressEvent(QKeyEvent* event) {
  const auto character = typedCharacter(*event);
  const char* method = nullptr;
  if (character == U'+') method = "PSHNEXT";
  if (character == U'-') method = "PSHBACK";
  if (method && callIfPresent(window(), method)) {
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

}  // namespace ui
