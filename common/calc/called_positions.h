// The positions a bill of material calls (GETREKURLPOS): the lines of MATERIAL.DBF whose LPOSNR_REK names
// another catalogue position, listed with their largest quantities, or the call quantity of one called
// position settled and stored in MENGE_REK of the current line.
//
// Both modes walk context.tables.M_Server (order INMAT) from its current record, not from the position's
// first line, while LPOSNR equals positionNumber; deleted lines are skipped. The pointers of MATERIAL.DBF
// and QOR.DBF are back on their records afterwards. Position numbers compare at the field width of LPOSNR
// (14 characters), so trailing blanks do not matter; a longer number has no lines. GUI thread only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/context.h"
#include "common/prompter.h"

namespace common::calc {

struct CalledPosition {
  std::string position;     // LPOSNR_REK as stored (blank or "0" for lines that call nothing)
  double quantity = 0;      // the largest MENGE of the lines with this value
  double callQuantity = 0;  // the largest MENGE_REK of those lines
  std::string note;         // KNOTIZ of the first of them, trimmed
};

// List mode: one entry per distinct LPOSNR_REK value of the walked lines (blank and "0" included), sorted
// by it with exact comparison. Empty when MATERIAL.DBF is not open.
std::vector<CalledPosition> GETREKURLPOS(Prompter& owner, Context& context, std::string_view positionNumber);

// Target mode: the call quantity of calledPosition for the current line, which must belong to the walk:
// the largest MENGE of the walked lines calling it (compared trimmed) ÷ the larger of their largest
// MENGE_REK and the largest MENGE of the called position's own lines, rounded to 2 places (0 when both are
// 0). Under a record lock (LOCK "R") it is stored in the current line's MENGE_REK and committed when that
// is 0 or equal to it; a different stored value stays and the information box "GetRekurLPos" names both.
// A refused lock stores nothing and says nothing more; a value that is not written or committed is
// reported with the error box "GetRekurLPos".
void GETREKURLPOS(Prompter& owner, Context& context, std::string_view positionNumber, std::string_view calledPosition);

}  // namespace common::calc
