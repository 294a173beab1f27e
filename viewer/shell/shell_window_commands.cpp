#include "viewer/shell/shell_window_commands.h"

#include "common/tables/table_objects.h"
#include "common/tables/table_orders.h"
#include "common/strings/text.h"

namespace viewer {

std::filesystem::path FOLDER(common::Prompter& owner, const std::filesystem::path& start) {
  const auto chosen = owner.chooseFolder("Pfad auswählen", start);
  if (!chosen) return start;
  std::string folder = common::rtrim(chosen->string());
  if (folder.empty()) return start;
  if (folder.back() != '/') folder += '/';
  return folder;
}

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
