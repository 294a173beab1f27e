/*
 * Copies a folder tree through the platform's copy engine and reports the result in terms of the
 * copy program's command line. One switch string is both parsed for the copy and printed in the
 * message, so the two name the same options.
 */
#include "common/files/xcopy.h"

#include "common/files/copy_command.h"

namespace common {

const char* const kXCopyOptions = " /E /Y /V /H /R";

namespace {

// The copy program's exit code for a failed write.
constexpr int kExitWriteError = 5;

}  // namespace

std::string xcopyCommandLine(const std::filesystem::path& source, const std::filesystem::path& target) {
  return "xCopy  \"" + source.string() + "*.*\" \"" + target.string() + "*.*\"" + kXCopyOptions;
}

bool PX_XCOPY(Prompter& owner, const std::filesystem::path& source, const std::filesystem::path& target,
              bool messages, Progress* progress, platform::CopyHooks hooks) {
  // hooks is this call's own copy, so the caller's stays as it was; with a progress, a beforeFile
  // passed in is replaced.
  if (progress) hooks.beforeFile = [progress](const std::filesystem::path& file) { progress->setText(file.string()); };
  // The parsed switches are dereferenced unchecked, so kXCopyOptions must remain a string that
  // readCopySwitches accepts.
  const platform::CopyResult result =
      platform::copyTree(source, target, *readCopySwitches(CopyProgram::XCopy, kXCopyOptions), hooks);
  if (result.ok()) {
    if (messages) {
      owner.information("Hinweis",
                        "Der XCopy-Prozess\r\n" + xcopyCommandLine(source, target) + "\r\nwurde durchgeführt.");
    }
    return true;
  }
  if (messages) tellXCopyFailure(owner);
  return false;
}

void tellXCopyFailure(Prompter& owner) {
  owner.information("Fehler", "Der XCopy-Prozess konnte nicht korrekt durchgeführt werden.\r\nExit-Fehler = " +
                                  std::to_string(kExitWriteError));
}

}  // namespace common
