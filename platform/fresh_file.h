// A new file under a name of its own beside a target, for writing a whole file that is then renamed over
// the target: a link or file that someone else planted at the target's name is replaced, never written
// through. Safe from any thread and process.
#pragma once

#include <filesystem>
#include <string_view>

namespace platform {

// Creates an empty file in target's folder named "." + target's name + "." + six random letters or digits,
// with O_CREAT|O_EXCL|O_NOFOLLOW (so no existing entry is ever opened) and mode 0666 less the umask.
// Returns its descriptor (close-on-exec) and sets name; -1 with errno set when none could be made.
int createFreshFile(const std::filesystem::path& target, std::filesystem::path& name);

// Creates an empty folder (mode 0700) beside target, named as createFreshFile names its files, for writers
// that take a file name: nobody else can put a link into it. Empty with errno set when none could be made.
std::filesystem::path createFreshFolder(const std::filesystem::path& target);

// Puts bytes as the whole content of target: written into a fresh file beside it, put on the disk, and only
// then renamed over target, which keeps its old content on any failure. A replaced regular file's read and
// write permissions are kept; one this user may not write is refused (EACCES). NotMade when the fresh file
// could not be made (or target is refused), NotWritten when a write, the flush or the rename failed (the
// fresh file is gone again); error holds the errno.
enum class WholeFileWrite { Written, NotMade, NotWritten };
WholeFileWrite writeWholeFile(const std::filesystem::path& target, std::string_view bytes, int& error);

}  // namespace platform
