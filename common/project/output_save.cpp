/*
 * Settles whether an existing target may be replaced, has the caller's saveAs write the document
 * into a fresh folder, and renames the result onto the target. The failure text is put together
 * beforehand, so a failed folder, write or rename ends in the same box. Only a saved document is
 * opened.
 */
#include "common/project/output_save.h"

#include <system_error>

#include "common/programs/outside_programs.h"
#include "common/strings/text.h"
#include "platform/file_lookup.h"
#include "platform/fresh_file.h"

namespace common::project {

bool saveOutputDocument(Prompter& owner, Context& context, const std::filesystem::path& target,
                        const std::function<bool(const std::filesystem::path&)>& saveAs, const std::string& program,
                        std::string_view replaceAdvice) {
  const std::string shown = target.string();
  std::string failure = "die Datei konnte nicht unter dem generierten Namen\r\n" + shown + "\r\ngespeichert werden.";
  if (platform::fileExists(target)) {
    if (!owner.question("Datei-Speichern", "die Datei mit dem generierten Namen\r\n" + shown +
                                               "\r\nbesteht bereits.\r\nSoll die bestehende Datei überschrieben "
                                               "werden ?")) {
      return false;
    }
    // Reached only after Yes, so the advice appears just when an existing file was to be replaced.
    if (!replaceAdvice.empty()) failure += "\r\n" + std::string(replaceAdvice);
  }
  // Saved into a folder of our own beside the target and renamed over it: a link planted at the name is
  // replaced, never written through.
  const std::filesystem::path folder = platform::createFreshFolder(target);
  std::error_code error;
  const std::filesystem::path inside = folder / target.filename();
  // The order counts: without a folder saveAs is not called, and a failed saveAs skips the rename,
  // which leaves an old target as it was.
  const bool saved = !folder.empty() && saveAs(inside) && platform::renameFile(inside, target, error);
  // Runs after a failure too, to clear away a partly written document; saved is already settled,
  // so the outcome here changes nothing.
  if (!folder.empty()) std::filesystem::remove_all(folder, error);
  if (!saved) {
    owner.information("Datei-Speichern", failure);
    return false;
  }
  const std::string outside = alltrim(program);
  if (!outside.empty() && platform::fileExists(outside)) {
    startOutsideProgram(owner, context, outside, {shown});
  } else {
    CALLEXPLORER(owner, context, shown);
  }
  return true;
}

}  // namespace common::project
