/*
 * Moves and resizes controls by working out a new rectangle from the present one and setting it; a
 * null control is passed over.
 */
#include "ui/dynamic_control.h"

namespace ui {
namespace {

QWidget* place(QWidget* control, const common::PixelRect& r) {
  if (control) control->setGeometry(r.x, r.top, r.width, r.height);
  return control;
}

// Packs one shift or growth as a DynMove, so single calls and layout passes share the arithmetic
// of common::applyMove().
QWidget* move(QWidget* control, common::DynMove::Kind kind, int delta) {
  if (!control) return control;
  common::DynMove m;
  m.kind = kind;
  m.delta = delta;
  return place(control, common::applyMove(m, pixelRect(control->geometry())));
}

}  // namespace

common::PixelRect pixelRect(const QRect& rect) { return {rect.x(), rect.y(), rect.width(), rect.height()}; }

QWidget* SETDYNXPOS(QWidget* control, int dx) { return move(control, common::DynMove::Kind::ShiftX, dx); }
QWidget* SETDYNYPOS(QWidget* control, int dy) { return move(control, common::DynMove::Kind::ShiftY, dy); }
QWidget* SETDYNWIDTH(QWidget* control, int dx) { return move(control, common::DynMove::Kind::GrowWidth, dx); }
QWidget* SETDYNHEIGHT(QWidget* control, int dy) { return move(control, common::DynMove::Kind::GrowHeight, dy); }

QWidget* SETDYNPOS(QWidget* control, int x, int top, int width, int height) {
  return place(control, {x, top, width, height});
}

// The present geometry is read anew for each move, so moves on one control add up: ShiftX by 5 and
// then by 3 leaves it 8 to the right.
void applyDynMove(QWidget* control, const common::DynMove& move) {
  if (control) place(control, common::applyMove(move, pixelRect(control->geometry())));
}

}  // namespace ui
