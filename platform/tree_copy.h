// Copying a folder tree, with the meaning of the copy switches of the Windows copy programs. It stands in
// for xcopy: callers describe the run by the switches they set. Files keep their modification time and
// permissions. Names are taken as they are on disk (no case folding inside the tree). A copy reports every
// file it could not copy and goes on with the others. Blocking; use from one thread per target.
#pragma once

#include <cstddef>
#include <filesystem>
#include <system_error>
#include <vector>

namespace platform {

struct CopySwitches {
  bool subfolders = false;    // /S: folders below the source too, those holding no file left out
  bool emptyFolders = false;  // /E: every folder below the source, empty ones too (implies /S)
  bool overwrite = false;     // /Y: replace an existing target file; without it an existing file is kept
  bool verify = false;        // /V: read each copied file back and compare it with its source
  bool hidden = false;        // /H: hidden entries (names beginning with ".") too; without it they are skipped
  bool readOnly = false;      // /R: replace a read-only target file too; without it that is a failure (EACCES)
};

struct CopyFailure {
  std::filesystem::path path;  // the source file or the target folder concerned
  std::error_code error;       // an errno value; EIO for a file that differed when verified
};

struct CopyResult {
  bool sourceMissing = false;  // the source folder does not exist: nothing was copied, which is no failure
  std::size_t filesCopied = 0;
  std::size_t filesKept = 0;   // existing target files left as they were (no /Y)
  std::vector<CopyFailure> failures;

  bool ok() const { return failures.empty(); }
};

// Copies the files of source into target (created when missing), and its subfolders as the switches say.
CopyResult copyTree(const std::filesystem::path& source, const std::filesystem::path& target,
                    const CopySwitches& switches);

}  // namespace platform
