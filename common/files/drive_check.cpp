#include "common/files/drive_check.h"

#include "platform/drive_type.h"

namespace common {

DriveCheck driveVerdict(int driveType) {
  switch (driveType) {
    case platform::kDriveUnknown: return {true, "unbestimmbares Laufwerk"};
    case platform::kDriveNoRoot: return {true, "unbestimmbares Laufwerk, keine Rootangabe"};
    case platform::kDriveRemovable: return {false, "entfernbares Laufwerk"};
    case platform::kDriveFixed: return {false, "Festplatte"};
    case platform::kDriveRemote: return {false, "Netzwerkspeicher"};
    case platform::kDriveCdRom: return {true, "CD/DVD-ROM"};
    case platform::kDriveRamDisk: return {false, "Ramdisk"};
    default: return {true, "noch nicht definierter Datenspeicher"};
  }
}

DriveCheck DRIVETEST(const std::filesystem::path& folder) { return driveVerdict(platform::driveType(folder)); }

}  // namespace common
