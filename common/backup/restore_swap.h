// Putting the data folder back after a restore was cut off between the two renames of its swap
// (common/backup/data_backup.h): the data folder is then missing while the two hidden folders beside it hold
// the old data (set aside) and the restored data (staged, complete and checked).
#pragma once

#include <filesystem>
#include <string>

namespace common {

// When dataFolder is missing and the set-aside folder of a restore's swap lies beside it, completes the
// swap: the staged folder becomes the data folder and the set-aside folder is removed (without a staged
// folder the set-aside one goes back). A staged folder alone is left alone. Returns the German message for the user ("" when there was nothing to do);
// when the rename fails the message says so and the folders stay. Called at start-up and before a restore.
std::string recoverRestoreSwap(const std::filesystem::path& dataFolder);

}  // namespace common
