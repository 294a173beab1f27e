/*
 * Readies the catalogue for the project window and leaves it open only when it holds records. The
 * table variable is a reference, so opening it fills H_Server in the context itself.
 */
#include "viewer/shell/shell_window_commands.h"

#include "common/tables/table_objects.h"
#include "common/tables/table_orders.h"

namespace viewer {

bool openCatalogueForProject(common::Prompter& owner, common::Context& context) {
  common::TableObject& catalogue = context.tables.H_Server;
  catalogue = common::OPEN_SERVER(owner, context, context.folders.data / "QOR.DBF");
  if (!common::SERVER_OK(catalogue)) return false;
  if (catalogue->recordCount() == 0) {
    common::CLOSE_SERVER(owner, catalogue);
    owner.information("Daten", "Es wurden noch keine Daten eingelesen !");
    return false;
  }
  common::openIndex(owner, *catalogue, "INPOS", true);
  return true;
}

}  // namespace viewer
