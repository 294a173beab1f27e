/*
 * Forwards the shell's clean-up calls to the common table functions, using the context given at
 * construction.
 */
#include "viewer/shell/table_housekeeping.h"

#include "common/catalog/table_delete.h"
#include "common/tables/table_objects.h"

namespace viewer {

void ContextHousekeeping::closeGlobalTables() { common::DATABASECLOSE(m_context.tables); }

void ContextHousekeeping::deleteTempTables() { common::catalog::DELETETEMPDBF(m_context.prompter(), m_context); }

}  // namespace viewer
