// The layout of the project window PROJ_WND without the window: its design size, the placement of its
// 26 resizable controls when it opens and their resize rules. Pure; any thread.
#pragma once

#include <array>
#include <string_view>

#include "common/window/window_layout.h"

namespace common::project {

inline constexpr PixelSize kProjectWindowDesign{916, 548};

// One placed control: its number and name on the form and its geometry in client coordinates.
struct ControlPlacement {
  int control = 0;
  std::string_view name;
  PixelRect rect;
};

// The frame as the placement formulas see it: the client size, the scale factors (window size after
// creation / design size) and b, the left frame width, and c, the caption and top frame height.
struct PlacementFrame {
  PixelSize client;
  double mx = 1;
  double my = 1;
  int b = 0;
  int c = 0;
};

// The 26 controls in placement order; fractions rounded half away from zero.
std::array<ControlPlacement, 26> projectWindowPlacements(const PlacementFrame& frame);

// One resize rule: the control's number and an aspect (X, Y, WIDTH, HEIGHT), all plain anchors.
struct ResizeRule {
  int control = 0;
  std::string_view aspect;
};

// The 31 rules in the order they are registered.
extern const std::array<ResizeRule, 31> kProjectWindowRules;

}  // namespace common::project
