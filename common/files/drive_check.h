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

}  // namespace common
