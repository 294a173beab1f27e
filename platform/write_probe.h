// Whether this user may create files in a folder, learnt by creating a file there and removing it again.
// Shared folders may hold entries planted by other users: the probe never follows a link and never opens
// an existing file. Safe from any thread and process.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// Creates folder/name with O_CREAT|O_EXCL|O_NOFOLLOW and removes it. A regular file of this user with one
// link under name (left by a probe that was cut short) is removed first; where name is taken by anything
// else (a link, a folder, another user's file) the probe uses probeFallbackName(name) instead. Returns 0
// when the file could be made, else the errno of the failure (EEXIST when the fallback name is taken too).
int probeWrite(const std::filesystem::path& folder, std::string_view name);

// name with this process's id before its extension: "TEST.TXV" gives "TEST4711.TXV".
std::string probeFallbackName(std::string_view name);

}  // namespace platform
