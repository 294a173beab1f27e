// The per-user temporary folders the suite may use and the write test that checks one; the user's name and
// home folder. Safe from any thread.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>

namespace platform {

// The two folders offered after the stored one: the user's own folder under the system's temp folder
// ($TMPDIR or /tmp) named "QOR-" + the user's login name, and the suite's folder in the user's cache
// ($XDG_CACHE_HOME/SORBA/Temp, else ~/.cache/SORBA/Temp). Both with a closing "/".
std::filesystem::path systemTempCandidate();
std::filesystem::path cacheTempCandidate();

// Creates folder readable only by the user (0700) with the folders above it. An existing one is accepted
// only when it is a real folder (not a link) owned by the user, and is narrowed to 0700; so no other user
// can hand us a folder in a shared place such as /tmp.
bool ensurePrivateFolder(const std::filesystem::path& folder, std::error_code& error);

// Creates the file name in folder, closes it, checks that it exists and erases it again. Does not follow
// a link of that name nor empty an existing file. True when all of it worked.
bool writeTest(const std::filesystem::path& folder, const std::string& name);

// The user's login name ($USER, else $LOGNAME, else the password database); "" when none is known.
std::string loginName();

// The user's home folder ($HOME, else the password database); empty when none is known.
std::filesystem::path homeFolder();

}  // namespace platform
