// PSHZIELPFAD: the change to another data folder. The current data folder is copied into a new dated folder
// beside it or into a folder the user chooses, then the program is switched over to it (restarted). GUI
// thread only; the copy blocks.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string_view>

#include "common/context.h"
#include "common/prompter.h"
#include "platform/tree_copy.h"

namespace common::dataservice {

// The new folder beside dataFolder: "DATEN_" + period + "_" + yyyymmdd + "_" + hhmmss of now (local
// time), with its closing "/".
std::filesystem::path newDataFolder(const std::filesystem::path& dataFolder, std::string_view period,
                                    std::chrono::system_clock::time_point now);

// Asks "Änderung des Datenpfades" whether the new folder of now is made (Yes) or an existing one chosen
// (No: the folder dialog beside the data folder; cancelled: nothing). The data folder is copied into it with
// PX_XCOPY, then switchTo (PFADWECHSEL) gets it. Choosing the data folder itself copies nothing and hands it
// to switchTo, which refuses it; a folder inside the data folder is refused ("Fehler"), since the copy would
// copy into itself. A copy that fails removes the new folder (an existing chosen one keeps what it held),
// says "Fehler" / "Die Daten konnten nicht vollständig kopiert werden. Der bisherige Datenpfad bleibt
// eingestellt." and does not switch. True when switchTo was called.
bool PSHZIELPFAD(Prompter& owner, const Context& context, std::chrono::system_clock::time_point now,
                 const std::function<void(const std::filesystem::path&)>& switchTo,
                 const platform::CopyHooks& hooks = {});

}  // namespace common::dataservice
