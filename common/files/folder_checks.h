// Making sure a folder exists and that the program may enter or write into it.
// GUI thread only: PFADPRUEF and SCHREIBTEST may ask the user through owner.
#pragma once

#include <filesystem>
#include <string_view>

#include "common/prompter.h"

namespace common {

// Makes sure every level of the folder path exists, creating missing levels. Only levels followed by a "/"
// are created, so a path whose last level must exist is given with its closing "/" ("/a/b" creates only
// "/a"). Levels are found without regard to case. False after an information box "Benutzer-Datenpfad" when
// a level cannot be created.
bool PFADPRUEF(Prompter& owner, std::string_view path);

// Tests that the file "TEST.TXV" can be created in folder (closing "/"), and erases it again: created anew,
// never through a link or over another's file (platform/write_probe.h). On failure the
// user is asked ("Schreibtest") whether to choose another folder; that one is tested in turn, and choosing
// none tests the given folder again. Returns the folder that passed, or an empty path when the user answered
// No. The test file never remains.
std::filesystem::path SCHREIBTEST(Prompter& owner, const std::filesystem::path& folder, std::string_view label = {});

// True when folder exists and its entries can be read: the program can work in it.
bool folderEnterable(const std::filesystem::path& folder);

}  // namespace common
