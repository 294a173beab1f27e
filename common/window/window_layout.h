// The layout rules of the resizable dialogs, without windows: each registered control carries a rule; a
// layout pass turns a size change into moves of the controls. The dialog base (ui/dialog_window.h) feeds it
// the window's sizes and applies the moves. Coordinates are pixels with the origin at the top left of the
// window's canvas.
//
// Rules. An entry whose two divisors are 0 is an anchor: its aspect X, Y, WIDTH or HEIGHT shifts or grows the
// control by the change of the canvas size since the last pass, so anchors accumulate. Any other entry is a
// proportional rule, recomputed from the geometry registered and the total growth since set-up, so it never
// drifts: the letters of its name, found anywhere in it, apply in the order W, X, H, Y, Z:
//   W  width = registered width + growth in width / x divisor
//   X  x     = registered x + growth in width / x divisor
//   H  height = registered height + growth in height / y divisor
//   Y  top  += growth in height / y divisor * factor
//   Z  top  += growth in height / y divisor * factor   (so "YZ" moves twice)
// and the control is placed with its top 3 pixels below the computed top. Fractions are rounded half away
// from zero when the pixel value is placed.
//
// Not thread-safe; one object per window, used on the GUI thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace common {

struct PixelSize {
  int width = 0;
  int height = 0;
  bool operator==(const PixelSize&) const = default;
};

struct PixelRect {
  int x = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const PixelRect&) const = default;
};

// One entry of the window's list of dynamic controls.
struct DynControlEntry {
  int control = 0;      // the window's handle for the control
  std::string name;     // the control's name (upper case), found by change rows
  std::string rule;     // aspect (X, Y, WIDTH, HEIGHT) or rule name (WH, ZWH, XY ...)
  double xDivisor = 0;
  double yDivisor = 0;
  PixelRect registered;  // the control's geometry at registration; later passes do not update it
  double factor = 1;

  bool isAnchor() const { return xDivisor == 0 && yDivisor == 0; }
};

// A change row: the entry of the named control gets every element that is given.
struct DynChangeRow {
  std::string name;
  std::optional<std::string> rule = std::nullopt;
  std::optional<double> xDivisor = std::nullopt;
  std::optional<double> yDivisor = std::nullopt;
  std::optional<int> x = std::nullopt;
  std::optional<int> top = std::nullopt;
  std::optional<int> width = std::nullopt;
  std::optional<int> height = std::nullopt;
  std::optional<double> factor = std::nullopt;
};

// One change of a control's geometry asked for by a layout pass.
struct DynMove {
  enum class Kind { ShiftX, ShiftY, GrowWidth, GrowHeight, Place };
  int control = 0;
  Kind kind = Kind::Place;
  int delta = 0;   // for the shifts and grows
  PixelRect rect;  // for Place
};

// The control's geometry after the move.
PixelRect applyMove(const DynMove& move, PixelRect current);

// The window's sizes as a layout pass sees them.
struct WindowSizes {
  PixelSize canvas;  // client area
  PixelSize outer;   // with frame and caption
  bool minimised = false;
};

class DynamicLayout {
 public:
  // Appends one entry; both divisors 0 make an anchor. The name is kept in upper case.
  void registerControl(int control, std::string_view name, std::string_view rule, PixelRect geometry,
                       double xDivisor = 0, double yDivisor = 0);

  // Registers a control by an alignment: X, Y, WIDTH, HEIGHT give one anchor; X_AND_Y, Y_AND_WIDTH,
  // X_AND_HEIGHT, WIDTH_AND_HEIGHT give two, in that order. Anything else registers nothing.
  // Returns the number of entries appended.
  int registerAlignment(int control, std::string_view name, std::string_view alignment, PixelRect geometry);

  // Applies the rows in order; each changes only the first entry of its control (by name, without regard
  // to case). A row naming no registered control is skipped.
  void change(const std::vector<DynChangeRow>& rows);

  // Set-up: the smallest outer size the window may get.
  void setMinimumSize(PixelSize outer) { m_minimum = outer; }
  // Set-up: the sizes the layout starts from; from now on passes run.
  void start(const WindowSizes& now);

  // One layout pass. resync re-reads the sizes from now and applies the proportional rules only (the end
  // of an interactive move or size); otherwise eventCanvas is the new canvas size. Before start() and
  // while the window is minimised nothing moves; a minimised window keeps the last normal size so that
  // restoring it applies the whole change.
  std::vector<DynMove> layout(bool resync, PixelSize eventCanvas, const WindowSizes& now);

  void clear();

  const std::vector<DynControlEntry>& entries() const { return m_entries; }
  const std::optional<PixelSize>& minimumSize() const { return m_minimum; }
  const std::optional<PixelSize>& currentSize() const { return m_current; }
  int xMargin() const { return m_xMargin; }
  int yMargin() const { return m_yMargin; }

 private:
  std::optional<DynMove> proportional(const DynControlEntry& entry, PixelSize outer) const;

  std::vector<DynControlEntry> m_entries;
  std::optional<PixelSize> m_minimum;
  std::optional<PixelSize> m_current;
  int m_xMargin = 0;
  int m_yMargin = 0;
};

// Set-up of a window that restores its stored size: a stored width or height below the current one is not
// applied (the current one stays, raised to the minimum); one at least as large is used as stored.
PixelSize restoredSize(PixelSize current, PixelSize stored, PixelSize minimum);

// current / design, exactly 1 when they are equal (and when design is 0).
double windowScale(int current, int design);

}  // namespace common
