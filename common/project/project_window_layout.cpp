/*
 * Turns a table of design coordinates into pixel rectangles for the window's controls. Each
 * coordinate carries the edge it is measured from; place resolves positions, extent resolves
 * sizes, and projectWindowPlacements rounds the results. The resize rules at the end mirror the
 * placement table: a control measured from the right has an X rule, one measured from the bottom a
 * Y rule, and the list view with its negative sizes has WIDTH and HEIGHT. Changing an edge in one
 * table therefore calls for the matching change in the other.
 */
#include "common/project/project_window_layout.h"

#include <cmath>

namespace common::project {
namespace {

// How a coordinate of the placement table is measured.
enum class From { Left, Top, Right, Bottom, Plain };

struct Coordinate {
  From from;
  double value;
};

// A negative width or height means the client size less that many scaled design units, not a size
// of its own.
struct Row {
  int control;
  std::string_view name;
  Coordinate x, y;
  double width, height;  // plain design sizes
};

// Short constructors that keep the table readable. R and B give the distance from the far client
// edge to the control's left or top side, not to its near side: R(50) with width 40 leaves 10
// design units free on the right.
constexpr Coordinate L(double n) { return {From::Left, n}; }
constexpr Coordinate T(double n) { return {From::Top, n}; }
constexpr Coordinate R(double n) { return {From::Right, n}; }
constexpr Coordinate B(double n) { return {From::Bottom, n}; }
constexpr Coordinate P(double n) { return {From::Plain, n}; }

// The list view's width and height (CW - 520 mx, CH - 130 my) are marked by negative sizes.
constexpr std::array<Row, 26> kRows{{
    {136, "DATALISTVIEW1", L(468), T(80), -520, -130},
    {135, "PSHSAVEPROJEKT", R(50), P(50), 40, 40},
    {156, "TXT15", R(50), P(150), 40, 20},
    {129, "SLE4", R(50), P(170), 40, 20},
    {172, "VS1", R(50), P(230), 16, 30},
    {139, "PSHCANCEL", R(50), B(50), 40, 40},
    {137, "PSHDELZEILE", R(50), B(120), 40, 40},
    {175, "PSHNEUZEILE", R(50), B(170), 40, 40},
    {138, "PSHCHANGEZEILE", R(50), B(220), 40, 40},
    {153, "TXT12", L(468), B(70), 80, 20},
    {154, "TXT13", L(468), B(50), 80, 20},
    {155, "TXT14", L(468), B(30), 80, 20},
    {166, "TXT111", L(548), B(70), 65, 20},
    {173, "TXT114", L(614), B(70), 50, 20},
    {168, "TXT112", L(548), B(50), 80, 20},
    {169, "TXT113", L(548), B(30), 80, 20},
    {143, "TXT2", L(668), B(70), 80, 20},
    {164, "TXT108", L(668), B(50), 30, 20},
    {146, "TXT5", L(668), B(50), 80, 20},
    {147, "TXT6", L(668), B(30), 80, 20},
    {158, "TXT102", L(748), B(70), 70, 20},
    {160, "TXT104", L(748), B(50), 70, 20},
    {161, "TXT105", L(748), B(30), 70, 20},
    {159, "TXT103", L(818), B(70), 30, 20},
    {162, "TXT106", L(818), B(50), 30, 20},
    {163, "TXT107", L(818), B(30), 30, 20},
}};

int whole(double value) { return static_cast<int>(std::lround(value)); }

// Gives one coordinate in client pixels, not yet rounded. horizontal matters for Plain alone, as
// the other cases imply their axis.
double place(Coordinate at, const PlacementFrame& f, bool horizontal) {
  const double scale = horizontal ? f.mx : f.my;
  switch (at.from) {
    case From::Left:
      // Left and Top count from the outer corner of the window, so the frame is taken off after
      // scaling: L(468) at mx 1 and b 8 gives 460.
      return at.value * f.mx - f.b;
    case From::Top:
      return at.value * f.my - f.c;
    case From::Right:
      // Right and Bottom start from the client size, which holds no frame, so nothing is taken
      // off: R(50) in a client 900 wide gives 850.
      return f.client.width - at.value * f.mx;
    case From::Bottom:
      return f.client.height - at.value * f.my;
    case From::Plain:
      break;
  }
  return at.value * scale;
}

// For the list view at client width 900 and mx 1, -520 gives 380; starting at 460 it ends at 840,
// 10 pixels before the buttons at 850.
double extent(double design, int client, double scale) { return design < 0 ? client + design * scale : design * scale; }

}  // namespace

std::array<ControlPlacement, 26> projectWindowPlacements(const PlacementFrame& frame) {
  std::array<ControlPlacement, 26> placements;
  for (std::size_t i = 0; i < kRows.size(); ++i) {
    const Row& row = kRows[i];
    // Position and size are rounded separately, so at fractional scales a right or bottom side can
    // lie a pixel off the rounded sum.
    placements[i] = {row.control,
                     row.name,
                     {whole(place(row.x, frame, true)), whole(place(row.y, frame, false)),
                      whole(extent(row.width, frame.client.width, frame.mx)),
                      whole(extent(row.height, frame.client.height, frame.my))}};
  }
  return placements;
}

const std::array<ResizeRule, 31> kProjectWindowRules{{
    {129, "X"}, {135, "X"}, {136, "WIDTH"}, {136, "HEIGHT"}, {137, "X"}, {137, "Y"}, {138, "X"}, {138, "Y"},
    {139, "X"}, {139, "Y"}, {143, "Y"},     {146, "Y"},      {147, "Y"}, {153, "Y"}, {154, "Y"}, {155, "Y"},
    {156, "X"}, {158, "Y"}, {159, "Y"},     {160, "Y"},      {161, "Y"}, {162, "Y"}, {163, "Y"}, {164, "Y"},
    {166, "Y"}, {168, "Y"}, {169, "Y"},     {172, "X"},      {173, "Y"}, {175, "X"}, {175, "Y"},
}};

}  // namespace common::project
