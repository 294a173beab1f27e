// Copying a folder tree, with the meaning of the copy switches of the Windows copy programs. It stands in
// for xcopy and robocopy: callers describe the run by the switches they set. Files keep their modification
// time and permissions. Names are taken as they are on disk (no case folding inside the tree). A link to a
// folder is copied as a link (and counts as one file); a link to a file is copied as the file. A copy
// reports every file it could not copy and goes on with the others. Blocking; one copy per target at a
// time, and it may run on any thread (the hooks are called on that thread).
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <system_error>
#include <vector>

namespace platform {

class CopyLog;

struct CopySwitches {
  bool subfolders = false;    // /S: folders below the source too, those holding no file left out
  bool emptyFolders = false;  // /E: every folder below the source, empty ones too (implies /S)
  bool mirror = false;        // /MIR: as /E, and every file and folder of the target that the source lacks
                              // is removed (hidden or not)
  bool overwrite = false;     // /Y: replace an existing target file; without it an existing file is kept
  bool verify = false;        // /V: read each copied file back and compare it with its source
  bool hidden = false;        // /H: hidden entries (names beginning with ".") too; without it they are skipped
  bool readOnly = false;      // /R: replace a read-only target file too; without it that is a failure (EACCES)
};

struct CopyFailure {
  std::filesystem::path path;  // the source file or the target entry concerned
  std::error_code error;       // an errno value; EIO for a file that differed when verified, ELOOP for a
                               // target inside its own source (or, mirroring, a source inside its target)
};

struct CopyResult {
  bool sourceMissing = false;  // the source folder does not exist: nothing was copied, which is no failure
  std::size_t filesCopied = 0;
  std::size_t filesKept = 0;     // existing target files left as they were (no /Y)
  std::size_t entriesRemoved = 0;  // files and folders of the target removed by /MIR
  std::vector<CopyFailure> failures;

  bool ok() const { return failures.empty(); }
};

// What a caller follows and replaces during a copy.
struct CopyHooks {
  // Called with each source file before it is copied (for a progress display).
  std::function<void(const std::filesystem::path& source)> beforeFile;
  // Copies one file (replacing an existing one or a link); the default is copyFileReplacing. Tests put a
  // failing one here to break a copy half-way.
  std::function<std::error_code(const std::filesystem::path& from, const std::filesystem::path& to)> copyFile;
  // /LOG: every file copied, kept or failed and every entry removed, by its path below the copy's root.
  // Not owned.
  CopyLog* log = nullptr;
};

// Copies the files of source into target (created when missing), and its subfolders as the switches say.
// A target that is the source or lies inside it copies nothing and fails with ELOOP; so does a mirror whose
// source lies inside its target, since the mirror would remove it.
CopyResult copyTree(const std::filesystem::path& source, const std::filesystem::path& target,
                    const CopySwitches& switches, const CopyHooks& hooks = {});

// The number of entries of target that a mirror copy from source would remove: those whose name the source
// folder lacks (a folder counts once), and so on in the folders both hold. 0 when target does not exist.
std::size_t countMirrorExtras(const std::filesystem::path& source, const std::filesystem::path& target,
                              const CopySwitches& switches);

// True when path is base or lies below it (both made absolute and lexically normal, links resolved where
// they exist).
bool isWithin(const std::filesystem::path& path, const std::filesystem::path& base);

}  // namespace platform
