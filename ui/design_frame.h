// Placing the controls of a resizable dialog that restores its geometry, from its design placements.
// Those design coordinates were measured from the outer corner of a Windows dialog, frame and
// caption included, and the placements take the frame off where they say so: m (the left frame, half the
// outer width less the canvas width) off x values, t (the caption and top frame, the outer height less the
// canvas height less m) off top values. The canvas here has no Windows frame around it, so m and t are
// those of the design's nominal frame: a 4-pixel border and a 23-pixel caption. GUI thread only.
#pragma once

#include <QWidget>
#include <cmath>

#include "ui/dynamic_control.h"

namespace ui {

inline constexpr int kDesignFrameLeft = 4;  // m
inline constexpr int kDesignFrameTop = 27;  // t

// SETDYNPOS with every value made whole.
inline QWidget* placeRounded(QWidget* control, double x, double top, double width, double height) {
  return SETDYNPOS(control, static_cast<int>(std::lround(x)), static_cast<int>(std::lround(top)),
                   static_cast<int>(std::lround(width)), static_cast<int>(std::lround(height)));
}

}  // namespace ui
