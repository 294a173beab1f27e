/*
 * Walks a fixed list of tables, opens those not yet open into their slots in context.tables and
 * attaches the index files to each. Tables that were open already go through the same index and
 * emptiness steps. The first table that will not open ends the walk, so true means the whole list
 * is open.
 */
#include "common/project/output_tables.h"

#include <initializer_list>
#include <string_view>

#include "common/tables/table_objects.h"
#include "common/tables/table_orders.h"

namespace common::project {
namespace {

struct OutputTable {
  TableObject GlobalTables::*slot;
  std::string_view file;
  std::initializer_list<std::string_view> tags;
  std::string_view whenEmpty;  // "" for no test
};

// The pointer to member lets one loop fill different slots of GlobalTables. Within tags the order
// matters, as the first index controls.
const OutputTable kTables[] = {
    {&GlobalTables::M_Server, "Material.DBF", {"INMAT"},
     "Materialverknüpfungen wurden noch nicht eingelesen !\r\nDie Stückliste kann nicht ausgegeben werden."},
    {&GlobalTables::E_Server, "Bauzeit.DBF", {"INBAU"},
     "Bauzeiten wurden noch nicht eingelesen !\r\nDie Stückliste kann nicht berechnet werden."},
    {&GlobalTables::C_Server, "REFERENZ.DBF", {"INREF"},
     "Referenzverweise wurden noch nicht eingelesen !\r\nDas Material der Stückliste kann nicht ausgegeben werden."},
    {&GlobalTables::A_Server, "ELDANORM.DBF", {"INEAN", "INGHN", "INHSN"},
     "Artikelstammdaten wurden noch nicht eingelesen !\r\nDas Material der Stückliste kann nicht ausgegeben werden."},
    {&GlobalTables::Z_Server, "Z_Daten.DBF", {"INROH"}, ""},
};

}  // namespace

bool OPENDATABASES(Prompter& owner, Context& context) {
  for (const OutputTable& entry : kTables) {
    TableObject& table = context.tables.*entry.slot;
    if (!SERVER_OK(table)) table = OPEN_SERVER(owner, context, context.folders.data / entry.file);
    if (!SERVER_OK(table)) {
      // Global tables that were open before this call are closed as well, so a caller must not
      // count on them after false.
      DATABASECLOSE(context.tables);
      return false;
    }
    openOrders(owner, *table, entry.tags);
    if (!entry.whenEmpty.empty() && table->recordCount() == 0) owner.information("Daten", std::string(entry.whenEmpty));
  }
  return true;
}

}  // namespace common::project
