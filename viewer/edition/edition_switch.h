// The switch to another yearly edition (PFADWECHSEL) without the window: the chosen data folder is stored
// for the next start, a new instance of the program is started and this one is told to end. Also which
// entries of the server path the edition list offers. GUI thread only (it shows messages).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/context.h"
#include "common/edition/edition_folders.h"
#include "viewer/shell/close_request.h"

namespace viewer {

enum class EditionSwitch {
  SameFolder,  // the current data folder was chosen: "Unsinn", nothing written
  NotStarted,  // the settings name the new folder, but the new instance did not start: this one goes on
  Started,     // the new instance runs: this one must end now (the close-without-question switch is set)
};

// The rows of NEXTARCHIVE that are folders: a file whose name holds "DATEN" is no edition.
std::vector<common::EditionFolder> editionFolders(const std::vector<common::EditionFolder>& rows);

// Switches to newFolder (with closing "/"). The current data folder is the context's; both are compared
// without regard to case and to a closing "/". Otherwise InstallPath, LastSession ("dd.mm.yyyy hh:mm" of now)
// and PfadWechsel ("TRUE") are written for the current user, the restart is announced, and startNewInstance
// runs after the single-instance lock was handed over (the context's instance registry, when there is one;
// it is taken back when the start fails). A failed start is told in the box "QOR_Viewer".
EditionSwitch PFADWECHSEL(common::Context& context, const std::string& newFolder, Clock::time_point now,
                          const std::function<bool()>& startNewInstance);

// The usual startNewInstance: the main program started as an outside program; true when it runs.
bool startMainProgram(common::Context& context);

}  // namespace viewer
