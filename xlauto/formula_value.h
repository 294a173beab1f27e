// The result of a formula of the sheet, computed from the cells it refers to, so the file carries it with the
// formula (a reader that does not recalculate on opening, such as LibreOffice, shows it). Knows what the
// project sheet writes: numbers, cell references, ranges, + - * /, parentheses, SUM and ROUND. Pure.
#pragma once

#include <optional>
#include <string_view>

#include "xlauto/sheet_cells.h"

namespace xlauto {

// The value of formula ("=ROUND(F5*G5,2)", in the file's notation) over the cells: a number cell counts with
// its value, a formula cell with its result, any other cell as 0 (SUM skips them). Nothing when the formula
// holds anything else, divides by 0, or refers to itself.
std::optional<double> formulaValue(const SheetCells& sheet, std::string_view formula);

}  // namespace xlauto
