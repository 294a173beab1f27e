// The kind of storage a folder lies on, in the numbering of the Windows drive types that the start-up test
// reads: 0 cannot be determined, 1 no such folder, 2 removable, 3 fixed, 4 network, 5 CD/DVD, 6 RAM disk.
// Safe from any thread.
#pragma once

#include <filesystem>

namespace platform {

enum DriveType : int {
  kDriveUnknown = 0,
  kDriveNoRoot = 1,
  kDriveRemovable = 2,
  kDriveFixed = 3,
  kDriveRemote = 4,
  kDriveCdRom = 5,
  kDriveRamDisk = 6,
};

// The mapping of a file-system type (statfs f_type) and whether its block device is removable:
// ISO 9660 and UDF are CD/DVD; NFS, SMB/CIFS, AFS, Ceph, Coda, NCP and 9P are network; tmpfs and ramfs are
// RAM disks; any other file system is removable when its device says so, else fixed.
int driveTypeOf(unsigned long fileSystemType, bool removableDevice);

// statfs of the folder, and for block devices the "removable" flag under /sys/dev/block.
// A folder that does not exist gives kDriveNoRoot; a statfs failure otherwise kDriveUnknown.
int driveType(const std::filesystem::path& folder);

// The folder where the file system of path is mounted (the nearest folder above it on another device's
// parent), standing in for a drive letter in messages; the path itself when it cannot be examined.
std::filesystem::path mountPoint(const std::filesystem::path& path);

}  // namespace platform
