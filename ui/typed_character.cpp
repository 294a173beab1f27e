/*
 * Reduces a key event to at most one code: fixed keys are settled first, then Ctrl with a letter,
 * then the event's own text.
 */
#include "ui/typed_character.h"

namespace ui {

std::optional<char32_t> typedCharacter(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Delete:
      return std::nullopt;
    case Qt::Key_Backspace:
      return U'\b';
    default:
      break;
  }
  const bool control = event.modifiers().testFlag(Qt::ControlModifier);
  if (control && event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z) {
    // Computed from the key rather than the text, so Ctrl+C gives 67 - 65 + 1 = 3.
    return static_cast<char32_t>(event.key() - Qt::Key_A + 1);
  }
  const QString text = event.text();
  if (text.isEmpty()) return std::nullopt;
  // Counted in UCS-4, so a character made of two UTF-16 units still passes as one.
  const auto codes = text.toUcs4();
  if (codes.size() != 1) return std::nullopt;
  return static_cast<char32_t>(codes.front());
}

}  // namespace ui
