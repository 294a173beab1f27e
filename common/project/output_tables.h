// OPENDATABASES of the project window: the bill-of-material tables the project outputs read, opened from
// the data folder into their global table objects with their index files (the first controlling):
// M_Server MATERIAL.DBF (INMAT), E_Server BAUZEIT.DBF (INBAU), C_Server REFERENZ.DBF (INREF), A_Server
// ELDANORM.DBF (INEAN, INGHN, INHSN), Z_Server Z_DATEN.DBF (INROH). GUI thread only.
#pragma once

#include "common/context.h"
#include "common/prompter.h"

namespace common::project {

// Opens every table of the list that is not open. A table that does not open: all global tables are
// closed (DATABASECLOSE) and the result is false. An empty table (but Z_DATEN) is told in the box "Daten"
// and the run goes on. A failing index file is told by its own box and the run goes on.
bool OPENDATABASES(Prompter& owner, Context& context);

}  // namespace common::project
