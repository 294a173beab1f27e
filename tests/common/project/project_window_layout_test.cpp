// The placement formulas and resize rules of the project window.
#include "common/project/project_window_layout.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using common::PixelRect;
using common::project::PlacementFrame;

// Indexes the placements by control number so that a test can look up one control. The lookups use
// operator[], so a control the layout left out reads as a default PixelRect and shows up as a
// mismatch in the expectation.
std::map<int, PixelRect> placed(const PlacementFrame& frame) {
  std::map<int, PixelRect> byControl;
  for (const auto& placement : common::project::projectWindowPlacements(frame)) byControl[placement.control] = placement.rect;
  return byControl;
}

TEST(ProjectWindowLayout, DesignScaleWithAndWithoutFrameMargins) {
  // The pair is b and c. With 4 and 27, control 136 moves from (468, 80) to (464, 53) at the same
  // size, while the controls expected without b or c stay where they are.
  for (const auto& [b, c] : {std::pair{0, 0}, std::pair{4, 27}}) {
    SCOPED_TRACE(b);
    auto rects = placed({.client = {900, 500}, .mx = 1, .my = 1, .b = b, .c = c});
    EXPECT_EQ(rects[136], (PixelRect{468 - b, 80 - c, 380, 370}));
    EXPECT_EQ(rects[139], (PixelRect{850, 450, 40, 40}));
    EXPECT_EQ(rects[135], (PixelRect{850, 50, 40, 40}));
    EXPECT_EQ(rects[172], (PixelRect{850, 230, 16, 30}));
    EXPECT_EQ(rects[138], (PixelRect{850, 280, 40, 40}));
    EXPECT_EQ(rects[164], (PixelRect{668 - b, 450, 30, 20}));
    EXPECT_EQ(rects[146], (PixelRect{668 - b, 450, 80, 20})) << "164 and 146 share their left edge";
    EXPECT_EQ(rects[163], (PixelRect{818 - b, 470, 30, 20}));
  }
}

TEST(ProjectWindowLayout, ScaledFormulasRoundHalfAwayFromZero) {
  // The factors apply before b and c are taken off: 468 * 1.5 - 4 = 698 and 80 * 1.5 - 27 = 93.
  auto rects = placed({.client = {1366, 822}, .mx = 1.5, .my = 1.5, .b = 4, .c = 27});
  EXPECT_EQ(rects[136], (PixelRect{698, 93, 586, 627}));
  EXPECT_EQ(rects[129], (PixelRect{1291, 255, 60, 30}));
  EXPECT_EQ(rects[173], (PixelRect{917, 717, 75, 30}));
  rects = placed({.client = {1145, 685}, .mx = 1.25, .my = 1.25, .b = 4, .c = 27});
  EXPECT_EQ(rects[173], (PixelRect{764, 598, 63, 25})) << "763,5 and 62,5 round up";
}

TEST(ProjectWindowLayout, ThirtyOneRulesInRegistrationOrder) {
  const auto& rules = common::project::kProjectWindowRules;
  EXPECT_EQ(rules.front().control, 129);
  EXPECT_EQ(rules[2].control, 136);
  EXPECT_EQ(rules[2].aspect, "WIDTH");
  EXPECT_EQ(rules[3].aspect, "HEIGHT");
  EXPECT_EQ(rules.back().control, 175);
  EXPECT_EQ(rules.back().aspect, "Y");
  int previous = 0;
  for (const auto& rule : rules) {
    // Equal neighbours are allowed, since one control can own several rules, one for each aspect.
    EXPECT_GE(rule.control, previous) << "ordered by control number";
    previous = rule.control;
  }
}

}  // namespace
