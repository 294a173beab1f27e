/*
 * Prepares the tables for pricing without the position window. openCalculationTables works through
 * a fixed list that ties each global slot to its file and index orders, and renewPTemp replaces
 * the temporary table with a new one.
 */
#include "common/calc/calculation_tables.h"

#include <initializer_list>
#include <string_view>

#include "common/catalog/work_tables.h"
#include "common/tables/table_objects.h"
#include "common/tables/table_orders.h"

namespace common::calc {
namespace {

struct CalculationTable {
  // A pointer to member, so that one static list serves whichever context is passed in.
  TableObject GlobalTables::*slot;
  std::string_view file;
  std::initializer_list<std::string_view> tags;  // the first is the controlling order
};

const CalculationTable kTables[] = {
    {&GlobalTables::H_Server, "QOR.DBF", {"INPOS"}},
    {&GlobalTables::M_Server, "MATERIAL.DBF", {"INMAT"}},
    {&GlobalTables::E_Server, "BAUZEIT.DBF", {"INBAU"}},
    {&GlobalTables::C_Server, "REFERENZ.DBF", {"INREF"}},
    {&GlobalTables::A_Server, "ELDANORM.DBF", {"INEAN", "INHSN", "INGHN"}},
    {&GlobalTables::Z_Server, "Z_DATEN.DBF", {"INROH"}},
};

}  // namespace

bool openCalculationTables(Prompter& owner, Context& context) {
  for (const CalculationTable& entry : kTables) {
    TableObject& table = context.tables.*entry.slot;
    // A table already open keeps its object, which makes repeated calls possible; its orders are
    // set again all the same.
    if (!SERVER_OK(table)) table = OPEN_SERVER(owner, context, context.folders.data / entry.file);
    if (!table || !openOrders(owner, *table, entry.tags)) return false;
  }
  return true;
}

bool renewPTemp(Prompter& owner, Context& context) {
  TableObject& table = context.tables.P_Server;
  // The old rows are thrown away at once, so they need not reach the disk first (no commit).
  if (table) table->close();
  // Emptied before the creation, so that a failure there leaves P_Server null and not pointing to
  // a closed table.
  table.reset();
  catalog::CreationSettings settings;
  settings.decimals = context.settings.Nachkomma;
  if (!catalog::CREATETEMP(owner, context, settings)) return false;
  table = OPEN_SERVER(owner, context, context.folders.temp / "P_TEMP.DBF");
  return table != nullptr;
}

}  // namespace common::calc
