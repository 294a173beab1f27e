// The reorganisation the reorganisation window starts: the table catalogue's REORG for a table of the data
// folder. GUI thread only.
#pragma once

#include <string>

#include "common/context.h"
#include "common/prompter.h"

namespace viewer {

// Rebuilds table (upper case, no extension) of the data folder, sorted by sortKey ("keine Sortierung": in
// file order), then rebuilds its standard index files (REINDEX of that table; tables without standard tags
// have none) and the on-demand index files it has (rebuildOnDemandIndexes). True when all succeeded;
// failures are told by the reorganisation and the re-index.
bool runReorganisation(common::Prompter& owner, common::Context& context, const std::string& table,
                       const std::string& sortKey);

}  // namespace viewer
