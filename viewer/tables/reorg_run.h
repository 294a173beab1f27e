// The reorganisation the reorganisation window starts: the table catalogue's REORG for a table of the data
// folder. GUI thread only.
#pragma once

#include <string>

#include "common/context.h"
#include "common/prompter.h"

namespace viewer {

// Rebuilds table (upper case, no extension) of the data folder, sorted by sortKey ("keine Sortierung": in
// file order). True when it was rebuilt; failures are told by the reorganisation itself.
bool runReorganisation(common::Prompter& owner, common::Context& context, const std::string& table,
                       const std::string& sortKey);

}  // namespace viewer
