/*
 * Both forms share one dialog call and differ in what a cancelled choice gives: nothing, or the
 * start folder.
 */
#include "common/files/folder_choice.h"

#include <string>

#include "common/strings/text.h"

namespace common {

std::optional<FolderChoice> chooseFolder(Prompter& owner, const std::filesystem::path& start) {
  const auto chosen = owner.chooseFolder("Pfad auswählen", start);
  if (!chosen) return std::nullopt;
  std::string folder = rtrim(chosen->string());
  if (folder.empty()) return std::nullopt;
  // Noted before the "/" is added, so slashAdded can tell whether it came from here.
  const bool closed = folder.back() == '/';
  if (!closed) folder += '/';
  return FolderChoice{folder, !closed};
}

std::filesystem::path FOLDER(Prompter& owner, const std::filesystem::path& start) {
  const auto choice = chooseFolder(owner, start);
  return choice ? choice->folder : start;
}

}  // namespace common
