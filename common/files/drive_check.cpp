/*
 * A folder's drive type is mapped to a flag and a German description, and driveRefusal puts that
 * description at the end of its message. The flag is true for unknown, rootless and CD/DVD drives,
 * and also for type codes not listed.
 */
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

// Doesn't look at the flag of check, so the caller decides whether the message applies.
std::string driveRefusal(const std::filesystem::path& programFolder, const DriveCheck& check) {
  return "Das Programm kann auf dem Medium\r\n" + platform::mountPoint(programFolder).string() + "\r\n" +
         programFolder.string() + "\r\nnicht ausgeführt werden.\r\n" + check.kind;
}

}  // namespace common
