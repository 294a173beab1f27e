// Copying one file over another so that the target is never left half-written. Safe from any thread; two
// processes copying onto one target at once leave one of the two copies complete.
#pragma once

#include <filesystem>
#include <system_error>

namespace platform {

// Copies source to target (exact paths), replacing an existing target: the bytes go to a new file in the
// target's folder (fresh_file.h), which takes the source's permissions and modification time, reaches the
// disk and is then renamed over the target, so a link at the target's name is replaced, never written
// through. A source that is a link is refused (ELOOP), one that is no regular file with EINVAL; so is
// copying a file onto itself. On failure (false, error holds the errno) the target is as it was and no
// temporary file remains.
bool copyFileReplacing(const std::filesystem::path& source, const std::filesystem::path& target,
                       std::error_code& error);

// Copies source to target as copyFileReplacing does, but never replaces anything: when an entry of any kind
// (a file, a folder, a link, dangling or not) has target's name, in any letter case, it fails with EEXIST
// and that entry stays as it was (renameFileNoReplace, platform/file_lookup.h).
bool copyFileNew(const std::filesystem::path& source, const std::filesystem::path& target, std::error_code& error);

}  // namespace platform
