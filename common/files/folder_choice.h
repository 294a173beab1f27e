// The folder dialog "Pfad auswählen" (FOLDER) in the forms the programs use: the chosen folder with a
// closing "/". GUI thread only: it asks the user through owner.
#pragma once

#include <filesystem>
#include <optional>

#include "common/prompter.h"

namespace common {

struct FolderChoice {
  std::filesystem::path folder;  // trailing blanks removed, with its closing "/"
  bool slashAdded = false;       // false for a choice that already ended with "/" (the root)
};

// The dialog opened on start; nothing when it is cancelled or nothing was chosen.
std::optional<FolderChoice> chooseFolder(Prompter& owner, const std::filesystem::path& start);

// The viewer's form: the chosen folder, start exactly as given when nothing was chosen.
std::filesystem::path FOLDER(Prompter& owner, const std::filesystem::path& start);

}  // namespace common
