// The supplier list of the two price comparisons: every supplier of GHKZ.DBF but "DXL" and "RIRE", by place,
// chosen by marking rows. GUI thread only.
#pragma once

#include <string>
#include <vector>

#include "common/context.h"
#include "ui/list_view.h"

namespace viewer {

// Columns "Kürzel" (KZ) and "Artikel-Lieferant" (KAT), the suppliers as rows, or the one row "kein GH Eintrag"
// in a disabled list. Answers the number of suppliers.
std::size_t fillComparisonSuppliers(ui::ListView& list, common::Context& context, int nameWidth);

// The codes of the marked rows, in list order.
std::vector<std::string> markedSuppliers(const ui::ListView& list);

}  // namespace viewer
