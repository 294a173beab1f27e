// Copying one file over another so that the target is never left half-written. Safe from any thread; two
// processes copying onto one target at once leave one of the two copies complete.
#pragma once

#include <filesystem>
#include <system_error>

namespace platform {

// Copies source to target (exact paths), replacing an existing target: the bytes go to a new file in the
// target's folder, which is then renamed over the target. On failure (false, error holds the errno) the
// target is as it was and no temporary file remains. Copying a file onto itself is refused with EINVAL.
bool copyFileReplacing(const std::filesystem::path& source, const std::filesystem::path& target,
                       std::error_code& error);

}  // namespace platform
