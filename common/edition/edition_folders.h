// The yearly edition folders (DATEN_2122, DATEN_2223 ...) found in the folder that holds them
// (NEXTARCHIVE), for the edition switch and the take-over of projects from earlier editions.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace common {

struct EditionFolder {
  std::string label;       // "2021-2022"; nine blanks when the name holds no year
  std::string name;        // the entry's name as stored
  std::string stamp;       // modification time "dd.mm.yyyy-hh:mm:ss" (local time)
  std::string attributes;  // "D" for a folder, "A" for a file, "R" added when it cannot be written
};

// The label of an edition folder's name: after each "_" in turn, the four characters that follow are taken
// once their value is above 0. When the first two plus 1 give the last two (and they are not "2021"):
// "20" + first two + "-20" + last two (DATEN_2122 gives "2021-2022"); otherwise the four are a year:
// year + "-20" + (last two + 1) (DATEN_2023 gives "2023-2024"). Nine blanks when nothing is found.
std::string editionLabel(std::string_view name);

// Every entry of folder whose name contains "DATEN" without regard to case (folders and files, as the
// listing gives them), ordered by the name from its 7th character on, exact byte comparison. An unreadable
// or missing folder gives no rows.
std::vector<EditionFolder> NEXTARCHIVE(const std::filesystem::path& folder);

}  // namespace common
