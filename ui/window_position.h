// Window position and scale utilities for any top-level widget. GUI thread only.
#pragma once

#include <QWidget>

namespace ui {

// The shell window's object name; GETSHELL stops at it.
inline constexpr const char* kShellName = "STANDARDSHELLWINDOW";

// Brings the window back onto the virtual screen (all monitors) when it lies off it, keeping its size:
// nothing when the window limit is off (wndMove) and force is FALSE. Move handlers call it with
// force FALSE; a dialog that has just restored its stored geometry calls it forced.
void FENSTERPOSNEW(QWidget& window, bool wndMove, bool force = false);

// Centres the window on the screen its owner is on (the primary screen without owner), at its size hint
// when it has no size yet.
void centreOnScreen(QWidget& window);

// The window's current width (height) divided by the design width (height); exactly 1 when equal.
double HOLEWINDOWMULTIX(const QWidget& window, int designWidth);
double HOLEWINDOWMULTIY(const QWidget& window, int designHeight);

// The first window on the owner chain, starting with the window itself, that is the shell; nothing when
// the chain does not reach it.
QWidget* GETSHELL(QWidget* window);

}  // namespace ui
