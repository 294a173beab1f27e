/*
 * Checks how a file system's magic number and the removable flag become a drive type, and how a
 * folder is traced to its storage and mount point. The table test is independent of the machine;
 * the others query the running system, so they assert only what holds on any usual Linux.
 */
#include "platform/drive_type.h"

#include <gtest/gtest.h>

namespace {

TEST(DriveType, MapsFileSystemsToDriveTypes) {
  struct Case {
    unsigned long fileSystem;
    bool removable;
    int type;
  } cases[] = {
      {0x9660, false, platform::kDriveCdRom},        // ISO 9660
      {0x15013346, true, platform::kDriveCdRom},     // UDF
      {0x6969, false, platform::kDriveRemote},       // NFS
      {0xFF534D42, false, platform::kDriveRemote},   // CIFS
      {0xFE534D42, false, platform::kDriveRemote},   // SMB2
      {0x01021994, false, platform::kDriveRamDisk},  // tmpfs
      {0x858458f6, false, platform::kDriveRamDisk},  // ramfs
      {0xEF53, false, platform::kDriveFixed},        // ext4
      {0x4d44, true, platform::kDriveRemovable},     // FAT on a USB stick
  };
  // The flag does not override a recognised type: UDF with removable set is still a CD-ROM, while
  // FAT with it set is a removable drive.
  for (const Case& c : cases) EXPECT_EQ(platform::driveTypeOf(c.fileSystem, c.removable), c.type) << c.fileSystem;
}

TEST(DriveType, ReadsTheFolderStorage) {
  const int type = platform::driveType(std::filesystem::temp_directory_path());
  EXPECT_GE(type, platform::kDriveRemovable);
  EXPECT_LE(type, platform::kDriveRamDisk);
  EXPECT_NE(type, platform::kDriveCdRom);
  EXPECT_EQ(platform::driveType("/no/such/folder/here"), platform::kDriveNoRoot);
}

}  // namespace

namespace {

TEST(DriveType, MountPointOfAFolder) {
  EXPECT_EQ(platform::mountPoint("/"), "/");
  EXPECT_EQ(platform::mountPoint("/proc/self"), "/proc");
  const std::filesystem::path temp = std::filesystem::temp_directory_path();
  const std::filesystem::path mount = platform::mountPoint(temp);
  // rfind with start 0 can match only at the beginning, so this asks whether the mount point is a
  // prefix of the folder.
  EXPECT_EQ(temp.lexically_normal().string().rfind(mount.string(), 0), 0u) << mount;
  EXPECT_EQ(platform::mountPoint("/no/such/folder"), "/no/such/folder");
}

}  // namespace
