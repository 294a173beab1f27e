// The sums of an evaluated bill of material (P_TEMP.DBF) as the position window shows them: real and
// industrial minutes, material and raw-material share, and whether a line has quantity 0. GUI thread; the
// table belongs to the caller and its record pointer moves.
#pragma once

#include <cstdint>
#include <string>

#include "dbf/table.h"

namespace common {

struct BillTotals {
  double realMinutes = 0;        // sum of M_MENGE × E_AE60, each product rounded to 2 places
  double industrialMinutes = 0;  // sum of M_MENGE × E_AE100, likewise
  double material = 0;           // sum of EL_PREIS as stored
  double rawShare = 0;           // sum of SUZUSCHLAG as stored
  bool zeroQuantity = false;     // a line with M_MENGE 0
  std::uint32_t lines = 0;       // records summed
};

// Walks the records 1 to the record count by number and sums them.
BillTotals sumBill(dbf::Table& bill);

struct BillTotalTexts {
  std::string realMinutes;        // 2 places, never "-0,00"
  std::string industrialMinutes;  // 2 places; "0,00" whenever the real minutes are
  std::string material;           // at `decimals` places
  std::string rawShare;           // at `decimals` places
};

// The totals as shown: minutes with 2 places (a total too wide for 7 characters keeps all its digits),
// amounts rounded to decimals places; no total shows a negative zero.
BillTotalTexts billTotalTexts(BillTotals totals, int decimals);

}  // namespace common
