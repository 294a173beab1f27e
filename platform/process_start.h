// Starting another program with an argument list: never through a shell, so no character of a file name or
// argument is ever read as shell syntax. Safe from any thread.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace platform {

// Starts program with arguments as its argv[1..] in folder (the caller's working folder when folder is
// empty), detached from this process: its own session, standard input from /dev/null. A program name
// without "/" is searched along PATH. The child is reaped in the background, so it never lingers as a
// zombie. Returns 0 once the program runs, else the errno why it could not be started (ENOENT, EACCES,
// ENOEXEC ... from the exec itself, or the chdir into folder).
int startDetachedProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                         const std::filesystem::path& folder = {});

}  // namespace platform
