// Which programs hold a file open: the processes of the calling user that have the file among their open
// files (read from /proc), and the lock files that office programs leave beside a file they have open
// (LibreOffice ".~lock.<name>#", Microsoft Office "~$<name>"). Safe from any thread; the answer is a
// snapshot, since the other programs go on while it is taken.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace platform {

struct FileHolder {
  long pid = 0;                 // the holding process; 0 for a lock file
  std::string program;          // the process's name ("soffice.bin"), or the office program of a lock file
  std::filesystem::path file;   // the file held open, or the lock file
};

struct OpenFileSearch {
  std::size_t processes = 0;  // processes of the user looked at (this one not counted)
  std::vector<FileHolder> holders;
};

// Looks for the file among the open files of every process of this user but the caller, in the order of
// the process numbers, then for its lock files. A file given with a folder matches only that file (links
// resolved) and its lock files are looked for in that folder; a bare name matches every open file of exactly
// that name (case counts) and has no lock files. procRoot is the process file system's mount point.
OpenFileSearch findOpenFile(const std::filesystem::path& file, const std::filesystem::path& procRoot = "/proc");

}  // namespace platform
