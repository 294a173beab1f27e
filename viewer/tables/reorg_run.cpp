#include "viewer/tables/reorg_run.h"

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
  return common::catalog::REORG(owner, context, settings, table, sortKey);
}

}  // namespace viewer
