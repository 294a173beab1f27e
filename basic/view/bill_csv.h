// The text of the bill-of-material CSV "Leistungsposition_<number>.CSV": a header and one line per row of
// the temporary bill table, fields separated by ";" without quoting, numbers with a decimal comma, lines
// ended by CR LF and one more CR LF at the end. Pure; any thread.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "basic/view/position_text.h"

namespace basic {

// "" for no rows. The article number is the pane's (billArticleNumber), kept 18 wide with its blanks.
std::string billCsvText(const std::vector<BillRow>& rows, std::string_view startGHKZ, bool alternative);

}  // namespace basic
