// Writes the cells of one worksheet as a new .xlsx workbook (libxlsxwriter), with one cell format per distinct
// combination of number format, bold, wrap, fill and font size. Formulas are stored with their computed
// result (formula_value.h; 0 where it cannot be computed) and the workbook asks for recalculation when it is
// opened.
#pragma once

#include <filesystem>

#include "xlauto/sheet_cells.h"

namespace xlauto {

// false when the file cannot be written (a partial file is removed).
bool writeXlsx(const SheetCells& sheet, const std::filesystem::path& file);

}  // namespace xlauto
