// The backup copy of the data folder that a data-service import or an update makes first: the whole folder,
// subfolders included, into a new dated folder beside it. GUI thread only.
#pragma once

#include <filesystem>
#include <string_view>

#include "common/dataservice/update/update_desk.h"
#include "common/prompter.h"
#include "platform/tree_copy.h"

namespace common {

// Copies dataFolder into backup (PX_XCOPY without its own messages) and tells the outcome: on success the
// notice "Backup" / "Es wurde soeben ein Backup der aktuellen QOR-Daten im Ordner" CR LF backup CR LF
// "durchgeführt." + noticeEnd through desk; when any file or folder was not copied only the box "Backup" /
// "Ein Backup der QOR-Ursprungsdaten konnte nicht durchgeführt werden.". True when every file arrived.
bool copyDataFolder(Prompter& owner, UpdateDesk& desk, const std::filesystem::path& dataFolder,
                    const std::filesystem::path& backup, std::string_view noticeEnd,
                    const platform::CopyHooks& hooks = {});

// BACKUP: the data folder copied into its backup folder of desk.now() (backupFolder), the notice ending in
// CR LF "Sie können im QOR-Viewer ggf. auf diesen Pfad zurück schalten.". A second backup within one second
// goes into the same folder and replaces its files. The calling import goes on either way.
bool BACKUP(Prompter& owner, UpdateDesk& desk, const std::filesystem::path& dataFolder,
            const platform::CopyHooks& hooks = {});

}  // namespace common
