// Replacing a folder by a prepared one, so that a reader sees either the old or the new content, never a
// mixture: the replacement is filled beside the folder, completed with what it should keep of the folder,
// and then takes the folder's place by two renames. Blocking; may run on any thread, one swap per folder
// at a time.
#pragma once

#include <filesystem>
#include <functional>
#include <system_error>

#include "platform/tree_copy.h"

namespace platform {

// Puts every file, folder and link of from that into lacks into into, at the same place below it: files as
// hard links where the file system allows them (from stays as it is and nothing is read twice), otherwise as
// copies keeping their modification time. An entry for which leaveOut(its path below from) answers true is
// left out with everything below it. Entries into already has are not touched. Hidden entries are carried
// like any other. Every entry that could not be carried is a failure of the result.
CopyResult carryMissing(const std::filesystem::path& from, const std::filesystem::path& into,
                        const std::function<bool(const std::filesystem::path& relative)>& leaveOut = {});

// Renames folder to aside and replacement to folder. When the second rename fails the first is undone, so
// folder is as it was. aside must not exist; all three must lie on one file system (side by side).
// Returns the error of the failed rename, or none.
std::error_code swapFolder(const std::filesystem::path& folder, const std::filesystem::path& replacement,
                           const std::filesystem::path& aside);

}  // namespace platform
