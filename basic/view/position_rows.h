// The inputs of the position pane read from the tables: the current record of QOR.DBF with its pre-text,
// and the rows of the temporary bill table P_TEMP.DBF. GUI thread; the tables belong to the caller.
#pragma once

#include <vector>

#include "basic/view/position_text.h"
#include "dbf/table.h"

namespace basic {

// The current record of the catalogue; the pre-text from VORTEXT.DBF (preTexts, may be null) while the
// pre-text switch is on, else from the record's NOTIZ, hint markup made "HINWEIS: ".
ShownPosition readShownPosition(const dbf::Table& catalogue, dbf::Table* preTexts, bool preTextOn);

// The rows of the temporary bill table in record order, 1 to the last; the record pointer moves.
std::vector<BillRow> readBillRows(dbf::Table& bill);

}  // namespace basic
