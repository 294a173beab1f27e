// MYMESSAGEBOX: a plain message box with the buttons and icon of a style number, answering the program's
// reply codes (common/window/message_codes.h). GUI thread only.
#pragma once

#include <QMessageBox>
#include <QWidget>
#include <string>

namespace ui {

// owner may be null (the box belongs to the active window, see messageOwner). Style = buttons + icon + extra: buttons 0 OK,
// 1 OK/Cancel, 2 Abort/Retry/Ignore, 3 Yes/No/Cancel, 4 Yes/No, 5 Retry/Cancel; icon 0x10 error, 0x20
// question, 0x30 warning, 0x40 information, 0 chosen by kind ("F", "W", "I", "E"); extra 0x40000 keeps the
// box above every window. Returns the reply code of the button that closed the box (Esc or the close box
// count as Cancel where there is one).
int MYMESSAGEBOX(QWidget* owner, const std::string& kind, const std::string& caption, const std::string& text,
                 int buttonStyle, int iconStyle, int extraStyle);

// The window a box belongs to when its caller names none: the window the user works in (the active
// window), else fallback. A box of an owned window so comes over that window.
QWidget* messageOwner(QWidget* fallback);

// Shows the box modal, at least as wide as its title needs, and gives the focus back to the box's owner
// afterwards. Returns the button as QMessageBox::exec does.
int execMessageBox(QMessageBox& box);

}  // namespace ui
