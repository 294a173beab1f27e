/*
 * Lists the layout rules by control name; KAP_WND::POSTINIT adds the geometry.
 */
#include "basic/main_window/kap_layout.h"

namespace basic {

std::vector<common::DynChangeRow> kapChangeRows() {
  const auto row = [](const char* name, const char* rule, double x, double y) {
    return common::DynChangeRow{.name = name, .rule = rule, .xDivisor = x, .yDivisor = y, .factor = 1};
  };
  // Divisor 2 passes on half the growth: 100 pixels more width move PSHSUCH by 50, TXT1 by 100.
  return {row("TREEVIEW1", "WH", 2, 2),  row("LISTVIEW1", "WHX", 2, 2), row("MLE1", "WHY", 1, 2),
          row("TXT1", "XY", 1, 2),       row("PSHEXPAND", "Y", 2, 2),   row("PSHCOLLAPS", "Y", 2, 2),
          row("PSHSUCH", "XY", 2, 2),    row("CHK10", "XY", 2, 2),      row("SLE1", "XY", 2, 2)};
}

}  // namespace basic
