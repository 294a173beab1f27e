/*
 * Opens and closes the tables and indexes of an import run. A failure in these steps ends the run
 * with EndReason::FileError before false is returned, so a caller need only stop. resetHits
 * instead passes the status of each table access through run.written and stops at the first one
 * refused.
 */
#include "common/import/run/run_tables.h"

#include "common/catalog/index_build.h"
#include "common/tables/table_objects.h"
#include "common/tables/table_orders.h"

namespace common::import {

bool openRunTable(ImportRun& run, TableObject& slot, std::string_view fileName) {
  slot = OPEN_SERVER(run.prompter(), run.context(), run.context().folders.data / fileName, false);
  if (slot) {
    // The run learns of the table only once slot holds it.
    run.tableOpened(*slot);
    return true;
  }
  run.end(EndReason::FileError);
  return false;
}

bool closeRunTable(ImportRun& run, const TableObject& slot) {
  if (CLOSE_SERVER(run.prompter(), slot)) return true;
  run.end(EndReason::FileError);
  return false;
}

bool buildRunIndex(ImportRun& run, dbf::Table& table, std::string_view tag, std::string_view key, bool progress,
                   bool controlling) {
  Context& context = run.context();
  if (catalog::INDEX(run.prompter(), context, table, context.folders.data / tag, key, progress) &&
      openIndex(run.prompter(), table, tag, controlling)) {
    return true;
  }
  run.end(EndReason::FileError);
  return false;
}

// Any failed open leads to the build, which shows no progress and makes the new index controlling.
bool openRunIndex(ImportRun& run, dbf::Table& table, std::string_view tag, std::string_view key) {
  if (openIndex(run.prompter(), table, tag, true)) return true;
  return buildRunIndex(run, table, tag, key, false, true);
}

bool resetHits(ImportRun& run, dbf::Table& table) {
  const dbf::Table::ReadScope scope(table);
  for (uint32_t n = 1; n <= table.recordCount(); ++n) {
    double hits = 0;
    if (!run.written(table.goTo(n)) || !run.written(table.getNumber("HIT", hits))) return false;
    // A record already at 0 costs a read but no write.
    if (hits != 0 && !run.written(table.putNumber("HIT", 0))) return false;
  }
  return true;
}

}  // namespace common::import
