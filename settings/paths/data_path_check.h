// Whether a data path may be stored: every program of the family starts in it, so a folder that does not
// exist (or cannot be entered) is told before anything is stored. GUI thread only.
#pragma once

#include <string>

#include "common/prompter.h"

namespace settings {

// True when the folder exists and can be entered. Otherwise the box "Benutzer-Datenpfad" says so and that
// the data path in effect stays, and the result is false.
bool usableDataPath(common::Prompter& prompter, const std::string& path);

}  // namespace settings
