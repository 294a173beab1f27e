#include "common/project/output_save.h"

#include <system_error>

#include "common/programs/outside_programs.h"
#include "common/strings/text.h"
#include "platform/file_lookup.h"

namespace common::project {

bool saveOutputDocument(Prompter& owner, Context& context, const std::filesystem::path& target,
                        const std::function<bool(const std::filesystem::path&)>& saveAs, const std::string& program,
                        std::string_view replaceAdvice) {
  const std::string shown = target.string();
  bool saved = false;
  std::string failure = "die Datei konnte nicht unter dem generierten Namen\r\n" + shown + "\r\ngespeichert werden.";
  if (platform::fileExists(target)) {
    if (!owner.question("Datei-Speichern", "die Datei mit dem generierten Namen\r\n" + shown +
                                               "\r\nbesteht bereits.\r\nSoll die bestehende Datei überschrieben "
                                               "werden ?")) {
      return false;
    }
    std::filesystem::path temporary = target;
    temporary += ".~tmp";
    std::error_code error;
    std::filesystem::remove(temporary, error);
    saved = saveAs(temporary) && platform::renameFile(temporary, target, error);
    if (!saved) std::filesystem::remove(temporary, error);
    if (!replaceAdvice.empty()) failure += "\r\n" + std::string(replaceAdvice);
  } else {
    saved = saveAs(target);
  }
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
