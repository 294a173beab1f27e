// Closing the global tables after a run that wrote through them.
#pragma once

#include "common/tables/global_tables.h"

namespace common {

// DATABASECLOSE with its result: false when a table could not write what it still held (it is closed all
// the same). A caller that wrote through the global tables closes them so and tests the result.
bool closeWrittenTables(GlobalTables& tables);

}  // namespace common
