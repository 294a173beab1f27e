#include "common/window/window_layout.h"

#include <gtest/gtest.h>

#include <map>

namespace common {
// Lives in the namespace of PixelRect because GoogleTest finds it by the argument's type;
// elsewhere a failed comparison would not print the four values.
void PrintTo(const PixelRect& r, std::ostream* os) {
  *os << "{" << r.x << ", " << r.top << ", " << r.width << ", " << r.height << "}";
}
}  // namespace common

namespace {

using common::DynamicLayout;
using common::PixelRect;
using common::PixelSize;

// A window of controls that the layout's moves are applied to, as the dialog base does.
struct Window {
  DynamicLayout layout;
  std::map<int, PixelRect> controls;
  PixelSize size;
  bool minimised = false;

  void add(int id, PixelRect rect) { controls[id] = rect; }
  common::WindowSizes sizes() const { return {size, size, minimised}; }
  void setUp() {
    layout.setMinimumSize(size);
    layout.start(sizes());
  }
  // The new size is stored before the layout is asked, because sizes() reports it in the same
  // call.
  void resize(int width, int height) {
    size = {width, height};
    apply(layout.layout(false, size, sizes()));
  }
  void endOfSizing() { apply(layout.layout(true, {}, sizes())); }
  // The moves are applied in their order to the current rectangle, so a second move for the same
  // control builds on the first.
  void apply(const std::vector<common::DynMove>& moves) {
    for (const auto& move : moves) controls[move.control] = common::applyMove(move, controls[move.control]);
  }
};

constexpr int kPane1 = 1, kPane2 = 2, kPane3 = 3, kButton = 4, kCancel = 5;

// The three stacked panes of the position window, sharing the height growth in thirds.
Window positionWindow() {
  Window w;
  w.size = {600, 400};
  const PixelRect pane1{10, 50, 300, 90}, pane2{10, 150, 300, 90}, pane3{10, 250, 300, 90};
  const PixelRect button{500, 350, 80, 24}, cancel{500, 370, 80, 24};
  w.add(kPane1, pane1);
  w.add(kPane2, pane2);
  w.add(kPane3, pane3);
  w.add(kButton, button);
  w.add(kCancel, cancel);
  w.layout.registerAlignment(kPane1, "MLE1", "WIDTH_AND_HEIGHT", pane1);
  w.layout.registerAlignment(kPane2, "MLE2", "WIDTH_AND_HEIGHT", pane2);
  w.layout.registerAlignment(kPane3, "DATALISTVIEW1", "WIDTH_AND_HEIGHT", pane3);
  w.layout.registerAlignment(kButton, "PSHKALK", "Y", button);
  w.layout.registerAlignment(kCancel, "PSHCANCEL", "X_AND_Y", cancel);
  w.setUp();
  // Names are matched without regard to case, as "mle2" and "DataListView1" show. The factor says
  // how many thirds of the growth shift a control: one for the second pane, two for the third pane
  // and the button, which lie below more growing panes. PSHCANCEL has no row and keeps its
  // anchors.
  w.layout.change({
      {.name = "MLE1", .rule = "WH", .xDivisor = 1, .yDivisor = 3, .factor = 1},
      {.name = "mle2", .rule = "ZWH", .xDivisor = 1, .yDivisor = 3, .factor = 1},
      {.name = "DataListView1", .rule = "ZWH", .xDivisor = 1, .yDivisor = 3, .factor = 2},
      {.name = "PSHKALK", .rule = "XY", .xDivisor = 1, .yDivisor = 3, .factor = 2},
  });
  return w;
}

TEST(WindowLayout, DraggingTheLowerBorderSharesTheGrowthInThirds) {
  Window w = positionWindow();
  // Two steps of 15 pixels make a growth of 30. The third pane moves by 30 / 3 * 2 = 20, from 250
  // to 273 with the fixed 3.
  w.resize(600, 415);
  w.resize(600, 430);
  w.endOfSizing();
  // Registered top + growth share + 3; each pane 10 px taller.
  EXPECT_EQ(w.controls[kPane1], (PixelRect{10, 53, 300, 100}));
  EXPECT_EQ(w.controls[kPane2], (PixelRect{10, 163, 300, 100}));
  EXPECT_EQ(w.controls[kPane3], (PixelRect{10, 273, 300, 100}));
  EXPECT_EQ(w.controls[kButton], (PixelRect{500, 373, 80, 24}));
  // The anchor accumulated both steps.
  EXPECT_EQ(w.controls[kCancel], (PixelRect{500, 400, 80, 24}));
}

TEST(WindowLayout, ProportionalRulesDoNotDriftAndAnchorsFollowEachStep) {
  Window w = positionWindow();
  // The heights are mostly not divisible by three, and the last drag returns to the start size.
  // Shares rounded and added step by step could leave an offset; the rules end at their registered
  // place plus 3, and the anchor steps cancel out.
  const std::pair<int, int> drags[] = {{650, 433}, {731, 401}, {777, 517}, {612, 409}, {600, 400}};
  for (auto [width, height] : drags) w.resize(width, height);
  w.endOfSizing();
  EXPECT_EQ(w.controls[kPane1], (PixelRect{10, 53, 300, 90}));
  EXPECT_EQ(w.controls[kPane2], (PixelRect{10, 153, 300, 90}));
  EXPECT_EQ(w.controls[kPane3], (PixelRect{10, 253, 300, 90}));
  EXPECT_EQ(w.controls[kButton], (PixelRect{500, 353, 80, 24}));
  EXPECT_EQ(w.controls[kCancel], (PixelRect{500, 370, 80, 24}));

  w.resize(640, 431);
  w.endOfSizing();
  // Width growth 40 moves XY right; height growth 31 / 3 * 2 = 20.67 rounds to 21.
  EXPECT_EQ(w.controls[kButton], (PixelRect{540, 374, 80, 24}));
  EXPECT_EQ(w.controls[kPane1], (PixelRect{10, 53, 340, 100}));
}

TEST(WindowLayout, NothingMovesBeforeSetUp) {
  DynamicLayout layout;
  layout.registerAlignment(1, "PSHCANCEL", "X_AND_Y", {10, 10, 20, 20});
  layout.registerControl(2, "MLE1", "WH", {0, 0, 50, 50}, 1, 1);
  // Controls are registered but start() was not called, so there is no size to measure growth from
  // and neither pass returns a move.
  EXPECT_TRUE(layout.layout(false, {500, 500}, {{500, 500}, {500, 500}, false}).empty());
  EXPECT_TRUE(layout.layout(true, {}, {{500, 500}, {500, 500}, false}).empty());
  EXPECT_FALSE(layout.currentSize());
}

TEST(WindowLayout, MinimisedWindowKeepsTheLastNormalSize) {
  Window w = positionWindow();
  w.minimised = true;
  w.resize(160, 30);
  EXPECT_EQ(w.controls[kCancel], (PixelRect{500, 370, 80, 24}));
  EXPECT_EQ(*w.layout.currentSize(), (PixelSize{600, 400}));
  w.minimised = false;
  // Measured from the kept 600 × 400, the anchor moves by 20 and 10. Had 160 × 30 been taken as
  // the last size, it would jump by 460 and 380.
  w.resize(620, 410);
  EXPECT_EQ(w.controls[kCancel], (PixelRect{520, 380, 80, 24}));
}

TEST(WindowLayout, PairControlGetsItsAnchorStepUntilTheClosingPass) {
  Window w;
  w.size = {400, 300};
  w.add(1, {100, 200, 80, 24});
  w.layout.registerAlignment(1, "PSHOK", "X_AND_Y", w.controls[1]);
  w.setUp();
  w.layout.change({{.name = "PSHOK", .rule = "XY", .xDivisor = 2, .yDivisor = 3, .factor = 1}});
  // The alignment registered two anchors. The row turned the first into the rule XY and left the
  // second, so the control now has two entries.
  ASSERT_EQ(w.layout.entries().size(), 2u);
  EXPECT_FALSE(w.layout.entries()[0].isAnchor());
  EXPECT_TRUE(w.layout.entries()[1].isAnchor());
  EXPECT_EQ(w.layout.entries()[1].rule, "Y");

  w.resize(440, 330);
  EXPECT_EQ(w.controls[1], (PixelRect{120, 243, 80, 24}));  // rule (+20, +10 + 3), then anchor +30
  w.endOfSizing();
  // The closing pass drops the anchor's 30 and leaves the rule: 200 + 30 / 3 + 3 = 213.
  EXPECT_EQ(w.controls[1], (PixelRect{120, 213, 80, 24}));
}

TEST(WindowLayout, RuleLettersAreFoundAnywhereInTheName) {
  // X adds 60 / 2 = 30 to the left edge, and Y and Z add 30 / 3 = 10 each to the top, so "YZ"
  // gives 20 + 10 + 10 + 3 = 43. "WIDTH" contains both W and H and therefore grows both ways. "WH"
  // still gets the 3 on top, while "Q" has no known letter and does not move.
  struct Case {
    const char* rule;
    PixelRect expected;  // registered {10, 20, 100, 50}, growth 60 × 30, divisors 2 and 3, factor 1
  } cases[] = {
      {"Y", {10, 33, 100, 50}},   {"XY", {40, 33, 100, 50}},   {"WH", {10, 23, 130, 60}},
      {"ZWH", {10, 33, 130, 60}}, {"WHX", {40, 23, 130, 60}},  {"YZ", {10, 43, 100, 50}},
      {"WIDTH", {10, 23, 130, 60}}, {"Q", {10, 20, 100, 50}},
  };
  for (const Case& c : cases) {
    Window w;
    w.size = {300, 200};
    w.add(1, {10, 20, 100, 50});
    w.layout.registerControl(1, "C", c.rule, {10, 20, 100, 50}, 2, 3);
    w.setUp();
    w.resize(360, 230);
    EXPECT_EQ(w.controls[1], c.expected) << c.rule;
  }
}

TEST(WindowLayout, AlignmentsRegisterTheirAnchorsInOrder) {
  struct Case {
    const char* alignment;
    std::vector<std::string> rules;
  } cases[] = {
      {"X", {"X"}},
      {"HEIGHT", {"HEIGHT"}},
      {"X_AND_Y", {"X", "Y"}},
      {"Y_AND_WIDTH", {"Y", "WIDTH"}},
      {"X_AND_HEIGHT", {"X", "HEIGHT"}},
      {"WIDTH_AND_HEIGHT", {"WIDTH", "HEIGHT"}},
      {"CENTER", {}},
  };
  for (const Case& c : cases) {
    DynamicLayout layout;
    // The return value is the number of entries added; an alignment without anchors, such as
    // CENTER, adds none.
    EXPECT_EQ(layout.registerAlignment(7, "sle1", c.alignment, {1, 2, 3, 4}), static_cast<int>(c.rules.size()));
    std::vector<std::string> rules;
    for (const auto& e : layout.entries()) {
      rules.push_back(e.rule);
      EXPECT_EQ(e.name, "SLE1");
      EXPECT_TRUE(e.isAnchor());
      EXPECT_EQ(e.factor, 1);
      EXPECT_EQ(e.registered, (PixelRect{1, 2, 3, 4}));
    }
    EXPECT_EQ(rules, c.rules) << c.alignment;
  }
}

TEST(WindowLayout, ChangeRowsSkipUnknownControlsAndKeepEmptyElements) {
  DynamicLayout layout;
  layout.registerControl(1, "MLE1", "WIDTH", {1, 2, 3, 4});
  // The first row names no registered control and is skipped. The second leaves out the rule and
  // the X divisor, which keep their values, and replaces only the height of the rectangle.
  layout.change({{.name = "TREEVIEW1", .rule = "WH", .xDivisor = 1, .yDivisor = 1},
                 {.name = "MLE1", .yDivisor = 3, .height = 40}});
  const auto& e = layout.entries().at(0);
  EXPECT_EQ(e.rule, "WIDTH");
  EXPECT_EQ(e.xDivisor, 0);
  EXPECT_EQ(e.yDivisor, 3);
  EXPECT_EQ(e.registered, (PixelRect{1, 2, 3, 40}));
}

TEST(WindowLayout, StoredSizeSmallerThanBuiltIsNotApplied) {
  struct Case {
    PixelSize current, stored, minimum, expected;
  } cases[] = {
      {{655, 300}, {800, 500}, {655, 300}, {800, 500}},
      {{655, 300}, {500, 200}, {655, 300}, {655, 300}},
      {{655, 300}, {700, 250}, {655, 300}, {700, 300}},
      {{655, 300}, {655, 300}, {655, 300}, {655, 300}},
      {{600, 280}, {500, 200}, {655, 300}, {655, 300}},  // raised to the minimum
  };
  // Width and height are decided separately, and the largest of the current, stored and minimum
  // value wins: 700 × 250 stored against 655 × 300 gives 700 × 300.
  for (const Case& c : cases) EXPECT_EQ(common::restoredSize(c.current, c.stored, c.minimum), c.expected);
  EXPECT_EQ(common::windowScale(655, 655), 1.0);
  EXPECT_DOUBLE_EQ(common::windowScale(786, 655), 1.2);
}

}  // namespace
