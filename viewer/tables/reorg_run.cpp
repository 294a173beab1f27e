#include "viewer/tables/reorg_run.h"

#include "common/catalog/reindex.h"
#include "common/catalog/reorg.h"
#include "common/settings/registry.h"

namespace viewer {

bool runReorganisation(common::Prompter& owner, common::Context& context, const std::string& table,
                       const std::string& sortKey) {
  common::catalog::CreationSettings settings;
  settings.decimals = context.settings.Nachkomma;
  settings.saveSetting = [&context](const std::string& name, const std::string& value) {
    common::SAVEREG_EINZELWERT(context, "HKCU", "", name, value);
    if (name == "StartGH") context.settings.StartGH = value;
  };
  if (!common::catalog::REORG(owner, context, settings, table, sortKey)) return false;
  // The reorganisation drops and may sort records: the table's index files still hold the old record numbers.
  return common::catalog::REINDEX(owner, context, false, table) &&
         common::catalog::rebuildOnDemandIndexes(owner, context, table + ".DBF");
}

}  // namespace viewer
