// The start-up's comparison of the program version with the set-up version recorded in the settings
// (GUELTIGEVERSION).
#pragma once

#include <optional>
#include <string>

#include "common/program_profile.h"
#include "common/prompter.h"

namespace common {

// The conflict report, or nothing when the program's version matches. Only the first 8 characters of each
// count, read as a number after every "/" is removed; an empty set-up value reads as 0 and so differs as
// well. The report names the program by the profile's message name ("Diese QOR-VIEWER Programm-Version").
std::optional<std::string> versionConflict(const ProgramProfile& program, const std::string& setupValue);

// setupUser / setupMachine: the value `Setup` of the settings key under the current user and under the
// local machine; the machine's is used when the user's is empty. On a conflict shows the information box
// "Programm-Versionskonflikt !" and returns FALSE; the start-up then ends.
bool GUELTIGEVERSION(Prompter& owner, const ProgramProfile& program, const std::string& setupUser,
                     const std::string& setupMachine);

}  // namespace common
