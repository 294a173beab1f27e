// The parts of the whole text read from the tables: the current record of the catalogue (QOR.DBF), the
// pre-text table (VORTEXT.DBF, order INVOR) and the evaluated bill of material (P_TEMP.DBF).
// GUI thread; the tables belong to the caller. Nothing is written.
#pragma once

#include <vector>

#include "common/domain/whole_text.h"
#include "dbf/table.h"

namespace common {

// Every row of the bill table in record order (1 to the record count); the record pointer stays on the
// last row. No rows for a null or closed table; reading stops at the first row that cannot be read.
std::vector<WholeTextBillRow> readWholeTextBill(dbf::Table* bill);

// The parts for the catalogue's current record. preTexts may be null or closed (no pre-text found);
// preTextOn is the QORVText setting; hintFlag renders the bold blocks of the position text. The hint
// texts are read only when withHints is set and the bill has rows, since reading them moves the pre-text
// table's pointer.
WholeTextParts readWholeTextParts(const dbf::Table& catalogue, dbf::Table* preTexts, bool preTextOn, bool hintFlag,
                                  dbf::Table* bill, bool withHints);

}  // namespace common
