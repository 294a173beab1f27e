// Copying a whole folder tree, as the system's copy program did it ("xCopy ... /E /Y /V /H /R").
// GUI thread only; blocks until the copy has ended.
#pragma once

#include <filesystem>
#include <string>

#include "common/progress.h"
#include "common/prompter.h"
#include "platform/tree_copy.h"

namespace common {

// The switches of a whole-tree copy: every folder, empty ones too; replace, also read-only and hidden
// files; verify.
extern const char* const kXCopyOptions;

// The copy program's command line that describes a copy of source into target (both with a closing "/"),
// for messages and logs: "xCopy  \"<source>*.*\" \"<target>*.*\" /E /Y /V /H /R".
std::string xcopyCommandLine(const std::filesystem::path& source, const std::filesystem::path& target);

// Copies every file and folder of source, empty and hidden ones included, into target, replacing existing
// and read-only files and verifying each copy. A missing source copies nothing and is no failure. True when
// every file arrived; false when a file or folder could not be copied or created. With messages, the result
// is told in an information box ("Hinweis" on success, "Fehler" on failure). With a progress, each file's
// name is its text before the file is copied (the caller starts and finishes the run). hooks replace the copy
// engine's file copy (tests break a copy half-way through it).
bool PX_XCOPY(Prompter& owner, const std::filesystem::path& source, const std::filesystem::path& target,
              bool messages = false, Progress* progress = nullptr, platform::CopyHooks hooks = {});

// The box "Fehler" of a copy that failed, as PX_XCOPY shows it with messages.
void tellXCopyFailure(Prompter& owner);

}  // namespace common
