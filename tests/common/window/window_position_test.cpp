/*
 * Checks where keepOnScreen moves a window that lies partly off the screen, and that it returns no
 * point when the window may stay.
 */
#include "common/window/window_position.h"

#include <gtest/gtest.h>

namespace {

using common::PixelRect;
using common::ScreenPoint;

TEST(KeepOnScreen, PullsWindowsBackAsTheirEdgesSay) {
  const PixelRect screen{0, 0, 1920, 1080};
  // Up to half the height may lie below the screen: for 400 that is 200, so a top of 880 stays and
  // 881 goes back to 1080 - 200 = 880. For 101 the half is 50, which gives 1030.
  struct Case {
    const char* what;
    PixelRect window;
    std::optional<ScreenPoint> expected;
  } cases[] = {
      {"fully visible", {100, 100, 600, 400}, std::nullopt},
      {"left and top before the origin", {-5, -7, 600, 400}, ScreenPoint{0, 0}},
      {"right edge beyond wins over left", {-20, 50, 2000, 400}, ScreenPoint{1920 - 2000, 50}},
      {"right edge beyond", {1500, 50, 600, 400}, ScreenPoint{1320, 50}},
      {"bottom exactly half below", {100, 880, 600, 400}, std::nullopt},
      {"bottom one more below", {100, 881, 600, 400}, ScreenPoint{100, 880}},
      {"odd height rounds the half down", {100, 1031, 600, 101}, ScreenPoint{100, 1030}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(common::keepOnScreen(c.window, screen, false, false), c.expected) << c.what;
  }
}

TEST(KeepOnScreen, WindowLimitOffLeavesWindowsUnlessForced) {
  const PixelRect screen{0, 0, 1920, 1080};
  const PixelRect off{-300, -40, 600, 400};
  // The third argument switches the limit off and the fourth overrides that.
  EXPECT_EQ(common::keepOnScreen(off, screen, true, false), std::nullopt);
  EXPECT_EQ(common::keepOnScreen(off, screen, true, true), (ScreenPoint{0, 0}));
  EXPECT_EQ(common::keepOnScreen(off, screen, false, false), (ScreenPoint{0, 0}));
}

}  // namespace
