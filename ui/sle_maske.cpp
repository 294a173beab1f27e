#include "ui/sle_maske.h"

#include <QKeyEvent>

#include "ui/owner_call.h"
#include "ui/typed_character.h"

namespace ui {

SLEMASKE::SLEMASKE(QWidget* parent) : QLineEdit(parent) {}

void SLEMASKE::keyPressEvent(QKeyEvent* event) {
  const auto character = typedCharacter(*event);
  const char* method = nullptr;
  if (character == U'+') method = "PSHNEXT";
  if (character == U'-') method = "PSHBACK";
  if (method && callIfImplemented(window(), method)) {
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

}  // namespace ui
