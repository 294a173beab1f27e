// The online update check of the main program (INTERNETUPDATE, common/dataservice/update/update_check.h) with the
// program's own boxes and clock. GUI thread only.
#pragma once

#include <string_view>

#include "common/context.h"
#include "common/programs/shell_requests.h"
#include "common/prompter.h"

namespace viewer {

// TRUE when the update server offers a program set-up or update newer than the program. registryKey: the
// program's key name ("QOR_Viewer"); manual: asked for by the user. Neither changes the check.
bool INTERNETUPDATE(common::Prompter& owner, common::Context& context, common::ShellRequests& shell,
                    std::string_view registryKey, bool manual = false);

}  // namespace viewer
