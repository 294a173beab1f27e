// The start-up's test of the drive it runs from (DRIVETEST): CD/DVD and storage of unknown kind are
// refused; the drive-kind text goes into the start-up's refusal message.
#pragma once

#include <filesystem>
#include <string>

namespace common {

struct DriveCheck {
  bool refused = false;  // TRUE: the program must not run from there
  std::string kind;      // "Festplatte", "CD/DVD-ROM", ...
};

// The verdict for a drive type of platform/drive_type.h.
DriveCheck driveVerdict(int driveType);

// The verdict for the folder's storage.
DriveCheck DRIVETEST(const std::filesystem::path& folder);

// The start-up's refusal text (box "Problem") for a program folder on a refused drive: "Das Programm kann
// auf dem Medium", the folder's mount point in place of the drive letter, the program folder, "nicht
// ausgeführt werden." and the drive-kind text, one per line.
std::string driveRefusal(const std::filesystem::path& programFolder, const DriveCheck& check);

}  // namespace common
