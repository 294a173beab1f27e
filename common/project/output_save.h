// Saving a finished output document (the Word print, the Excel sheet) in the project folder and opening
// it. GUI thread (it asks the user).
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "common/context.h"
#include "common/prompter.h"

namespace common::project {

// saveAs writes the document to a file that does not exist and tells whether it did. An existing target
// asks "Datei-Speichern" whether to replace it: No saves nothing. The document is saved in a new folder of
// the user's own beside the target and renamed over it, so a link at the target's name is replaced. A failure shows "Datei-Speichern" / "die Datei konnte nicht unter dem
// generierten Namen" + target + "gespeichert werden." (after Yes followed by replaceAdvice when given).
// The saved file is opened with program when that names an existing file, else with the desktop's program.
// True when saved.
bool saveOutputDocument(Prompter& owner, Context& context, const std::filesystem::path& target,
                        const std::function<bool(const std::filesystem::path&)>& saveAs, const std::string& program,
                        std::string_view replaceAdvice = {});

}  // namespace common::project
