// Which character a key press types, as the old edit controls saw it: a character event carries one code,
// control letters included (Ctrl+V is 22). Keys the dialog handles itself (Tab, Return, Esc) and keys that
// type nothing (arrows, Delete, function keys) give no character. GUI thread only.
#pragma once

#include <QKeyEvent>
#include <optional>

namespace ui {

std::optional<char32_t> typedCharacter(const QKeyEvent& event);

}  // namespace ui
