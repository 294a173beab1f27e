// Opening the tables the bill-of-material engine reads (common/calc/bill_of_material.h) and renewing the
// temporary table of its display mode. For the callers that price without the position window's own
// set-up (project outputs, tools, tests, benchmarks). GUI thread only; the tables are shared.
#pragma once

#include "common/context.h"
#include "common/prompter.h"

namespace common::calc {

// Opens, from the data folder, every one of these global table objects that is not open yet, adds its
// index files and sets its controlling order: H_Server QOR.DBF (INPOS), M_Server MATERIAL.DBF (INMAT),
// E_Server BAUZEIT.DBF (INBAU), C_Server REFERENZ.DBF (INREF), A_Server ELDANORM.DBF (INEAN, INHSN, INGHN;
// INEAN controlling) and Z_Server Z_DATEN.DBF (INROH). A table already open only gets its orders.
// False after the error box of the first table or index file that does not open or is missing; the
// tables opened before stay open (DATABASECLOSE closes them).
bool openCalculationTables(Prompter& owner, Context& context);

// Closes P_Server (without commit: its rows are discarded), creates P_TEMP.DBF anew in the temp folder (CREATETEMP, money fields with the decimals
// setting) and opens it shared into P_Server. False after an error box when it cannot be created or
// opened; P_Server is then empty.
bool renewPTemp(Prompter& owner, Context& context);

}  // namespace common::calc
