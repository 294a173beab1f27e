// The project generators of the converter window's service mode: the sample project tables (GEN_PROJEKTE)
// and the semicolon project files of the chapter-99 positions (GEN_EXTPROJEKTE). Neither is available yet:
// each only logs so and changes nothing. GUI thread only.
#pragma once

#include <filesystem>
#include <optional>

#include "common/context.h"
#include "common/prompter.h"

namespace common::dataservice {

// The name of the generators' log in the download folder.
inline constexpr const char* kProjectLog = "Protokoll_Projekte.txt";

// Each appends its line to log (Windows-1252, CR LF); false after WRITE_STREAM's box.
bool GEN_PROJEKTE(Prompter& owner, const std::filesystem::path& log);
bool GEN_EXTPROJEKTE(Prompter& owner, const std::filesystem::path& log);

// Writes the log anew in the download folder and runs both generators into it; the log's path, or nothing
// after the box of a log that could not be written.
std::optional<std::filesystem::path> generateProjects(Prompter& owner, const Context& context);

}  // namespace common::dataservice
