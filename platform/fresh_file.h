// A new file under a name of its own beside a target, for writing a whole file that is then renamed over
// the target: a link or file that someone else planted at the target's name is replaced, never written
// through. Safe from any thread and process.
#pragma once

#include <filesystem>

namespace platform {

// Creates an empty file in target's folder named "." + target's name + "." + six random letters or digits,
// with O_CREAT|O_EXCL|O_NOFOLLOW (so no existing entry is ever opened) and mode 0666 less the umask.
// Returns its descriptor (close-on-exec) and sets name; -1 with errno set when none could be made.
int createFreshFile(const std::filesystem::path& target, std::filesystem::path& name);

// Creates an empty folder (mode 0700) beside target, named as createFreshFile names its files, for writers
// that take a file name: nobody else can put a link into it. Empty with errno set when none could be made.
std::filesystem::path createFreshFolder(const std::filesystem::path& target);

}  // namespace platform
