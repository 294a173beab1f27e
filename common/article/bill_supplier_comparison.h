// The supplier comparison of the bill of material the position window shows: one line per row of P_TEMP.DBF
// with an article, its evaluated unit price beside the unit prices of the chosen suppliers' articles that
// REFERENZ.DBF links to it, with the differences of the supplier price-comparison list. Works on the position
// window's open tables (P_Server, A_Server, Z_Server, C_Server) and gives them back on their orders and
// records. GUI thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/context.h"

namespace common::article {

// A chosen supplier's article linked to a bill line.
struct SupplierOffer {
  std::string number;      // its GH number
  double unitPrice = 0;    // net price with raw material, per quantity unit
  std::string difference;  // to the bill's unit price, " €"; empty when either price is 0
  std::string below;       // percent, from below
  std::string above;       // percent, from above
};

struct BillComparisonLine {
  std::uint32_t recno = 0;  // the bill article's record in ELDANORM.DBF (EL_RECNO)
  std::string number;       // its supplier code and GH number
  std::string text;         // EL_BEZ
  double unitPrice = 0;     // EL_PREIS_M, the evaluated price per quantity unit
  std::vector<std::optional<SupplierOffer>> offers;  // one per chosen supplier, in their order
};

// The lines for the suppliers (trimmed codes); nothing when REFERENZ.DBF holds no references (told) or an
// index it needs could not be built (told).
std::optional<std::vector<BillComparisonLine>> billSupplierComparison(Context& context,
                                                                      const std::vector<std::string>& suppliers);

}  // namespace common::article
