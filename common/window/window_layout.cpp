/*
 * Turns a change of window size into a list of moves for the registered controls, which the caller
 * then applies. Entries are collected first and may be corrected by change rows; the minimum size
 * and start() then fix the sizes that growth is measured from, and after that layout() runs once
 * per size change. Anchors work from the canvas change since the previous pass, kept in m_current,
 * while proportional rules work from the outer size against the minimum. Moves come out in the
 * order of registration, so a control with two anchors gets two moves in one pass.
 */
#include "common/window/window_layout.h"

#include <algorithm>
#include <cmath>

#include "common/strings/text.h"

namespace common {
namespace {

int pixels(double value) { return static_cast<int>(std::lround(value)); }

bool has(const std::string& rule, char letter) { return rule.find(letter) != std::string::npos; }

}  // namespace

// Shifts and grows add to the geometry passed in, so each such move must be applied exactly once;
// Place ignores that geometry, and repeating it does no harm.
PixelRect applyMove(const DynMove& move, PixelRect current) {
  switch (move.kind) {
    case DynMove::Kind::ShiftX: current.x += move.delta; break;
    case DynMove::Kind::ShiftY: current.top += move.delta; break;
    case DynMove::Kind::GrowWidth: current.width += move.delta; break;
    case DynMove::Kind::GrowHeight: current.height += move.delta; break;
    case DynMove::Kind::Place: current = move.rect; break;
  }
  return current;
}

void DynamicLayout::registerControl(int control, std::string_view name, std::string_view rule, PixelRect geometry,
                                    double xDivisor, double yDivisor) {
  DynControlEntry entry;
  entry.control = control;
  entry.name = upper(name);
  entry.rule = std::string(rule);
  entry.xDivisor = xDivisor;
  entry.yDivisor = yDivisor;
  entry.registered = geometry;
  m_entries.push_back(std::move(entry));
}

int DynamicLayout::registerAlignment(int control, std::string_view name, std::string_view alignment,
                                     PixelRect geometry) {
  static constexpr struct {
    std::string_view alignment;
    std::string_view first;
    std::string_view second;
  } kAlignments[] = {
      {"X", "X", ""},
      {"Y", "Y", ""},
      {"WIDTH", "WIDTH", ""},
      {"HEIGHT", "HEIGHT", ""},
      {"X_AND_Y", "X", "Y"},
      {"Y_AND_WIDTH", "Y", "WIDTH"},
      {"X_AND_HEIGHT", "X", "HEIGHT"},
      {"WIDTH_AND_HEIGHT", "WIDTH", "HEIGHT"},
  };
  // The table spells its alignments in upper case, so the caller's text is raised before the
  // comparison.
  const std::string wanted = upper(alignment);
  for (const auto& a : kAlignments) {
    if (a.alignment != wanted) continue;
    registerControl(control, name, a.first, geometry);
    if (a.second.empty()) return 1;
    registerControl(control, name, a.second, geometry);
    return 2;
  }
  return 0;
}

void DynamicLayout::change(const std::vector<DynChangeRow>& rows) {
  for (const DynChangeRow& row : rows) {
    const std::string name = upper(row.name);
    auto it = std::find_if(m_entries.begin(), m_entries.end(),
                           [&](const DynControlEntry& e) { return e.name == name; });
    if (it == m_entries.end()) continue;
    if (row.rule) it->rule = *row.rule;
    // Whether an entry is an anchor is read from its divisors at each pass, so giving an anchor a
    // divisor other than 0 here makes it proportional from the next pass on.
    if (row.xDivisor) it->xDivisor = *row.xDivisor;
    if (row.yDivisor) it->yDivisor = *row.yDivisor;
    if (row.x) it->registered.x = *row.x;
    if (row.top) it->registered.top = *row.top;
    if (row.width) it->registered.width = *row.width;
    if (row.height) it->registered.height = *row.height;
    if (row.factor) it->factor = *row.factor;
  }
}

void DynamicLayout::start(const WindowSizes& now) {
  m_current = now.canvas;
  // The margins are what frame and caption add around the canvas: an outer height of 640 with a
  // canvas of 600 gives 40.
  m_yMargin = now.outer.height - now.canvas.height;
  m_xMargin = now.outer.width - now.canvas.width;
}

void DynamicLayout::clear() {
  m_entries.clear();
  m_minimum.reset();
  m_current.reset();
  m_xMargin = 0;
  m_yMargin = 0;
}

std::vector<DynMove> DynamicLayout::layout(bool resync, PixelSize eventCanvas, const WindowSizes& now) {
  std::vector<DynMove> moves;
  if (!m_current) return moves;
  int dx = 0;
  int dy = 0;
  if (resync) {
    // start() replaces the size the anchors are measured from, while dx and dy stay 0; every
    // anchor then has a zero delta and drops out below.
    start(now);
  } else {
    dx = eventCanvas.width - m_current->width;
    dy = eventCanvas.height - m_current->height;
  }
  // This return must come before m_current takes the event's size. Otherwise the tiny canvas of a
  // minimised window would become the base, and the anchors would jump when it is restored.
  if (now.minimised) return moves;
  if (!resync) m_current = eventCanvas;

  for (const DynControlEntry& entry : m_entries) {
    if (!entry.isAnchor()) {
      if (auto move = proportional(entry, now.outer)) moves.push_back(*move);
      continue;
    }
    DynMove move;
    move.control = entry.control;
    if (entry.rule == "X") {
      move.kind = DynMove::Kind::ShiftX;
      move.delta = dx;
    } else if (entry.rule == "Y") {
      move.kind = DynMove::Kind::ShiftY;
      move.delta = dy;
    } else if (entry.rule == "WIDTH") {
      move.kind = DynMove::Kind::GrowWidth;
      move.delta = dx;
    } else if (entry.rule == "HEIGHT") {
      move.kind = DynMove::Kind::GrowHeight;
      move.delta = dy;
    } else {
      // Anchor aspects must match exactly and in upper case; an entry with both divisors 0 and a
      // rule such as "WH" moves nothing.
      continue;
    }
    if (move.delta != 0) moves.push_back(move);
  }
  return moves;
}

std::optional<DynMove> DynamicLayout::proportional(const DynControlEntry& entry, PixelSize outer) const {
  // Proportional rules need the minimum size; set-up always sets it before start().
  const PixelSize minimum = m_minimum.value_or(outer);
  // Without a minimum the outer size stands in for it, so both growths are 0 and the control goes
  // to its registered place.
  const double grownWidth = outer.width - minimum.width;
  const double grownHeight = outer.height - minimum.height;
  const PixelRect& r = entry.registered;
  double x = r.x;
  double top = r.top;
  double width = r.width;
  double height = r.height;
  bool found = false;
  // A letter whose divisor is 0 breaks the table's contract; it is skipped instead of dividing by zero.
  const bool byX = entry.xDivisor != 0;
  const bool byY = entry.yDivisor != 0;
  if (has(entry.rule, 'W')) {
    found = true;
    // Registered width 100, window 60 wider than the minimum and divisor 2 give 130, however many
    // passes led there.
    if (byX) width = r.width + grownWidth / entry.xDivisor;
  }
  if (has(entry.rule, 'X')) {
    found = true;
    if (byX) x = r.x + grownWidth / entry.xDivisor;
  }
  if (has(entry.rule, 'H')) {
    found = true;
    if (byY) height = r.height + grownHeight / entry.yDivisor;
  }
  if (has(entry.rule, 'Y')) {
    found = true;
    if (byY) top += grownHeight / entry.yDivisor * entry.factor;
  }
  if (has(entry.rule, 'Z')) {
    found = true;
    // Adds to the top that Y may already have moved: with growth 40, divisor 4 and factor 1, "YZ"
    // lowers the control by 20, "Z" alone by 10.
    if (byY) top += grownHeight / entry.yDivisor * entry.factor;
  }
  if (!found) return std::nullopt;
  DynMove move;
  move.control = entry.control;
  move.kind = DynMove::Kind::Place;
  // The 3 pixels are added for every proportional rule, also one without Y or Z. They do not build
  // up, because top starts from the registered value in each pass.
  move.rect = {pixels(x), pixels(top + 3), pixels(width), pixels(height)};
  return move;
}

PixelSize restoredSize(PixelSize current, PixelSize stored, PixelSize minimum) {
  PixelSize size = stored;
  // Each dimension is decided on its own: current 800 x 500, stored 600 x 700 and minimum 640 x
  // 480 give 800 x 700.
  if (current.width > stored.width) size.width = std::max(current.width, minimum.width);
  if (current.height > stored.height) size.height = std::max(current.height, minimum.height);
  return size;
}

double windowScale(int current, int design) {
  if (design == 0 || current == design) return 1.0;
  return static_cast<double>(current) / design;
}

}  // namespace common
