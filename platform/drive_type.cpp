/*
 * Classifies the storage under a folder from its file-system type and, where that decides nothing,
 * from the removable flag the kernel shows in sysfs. driveType gathers both facts from the system
 * and leaves the decision to driveTypeOf, which makes no system calls. mountPoint works
 * separately, by comparing device numbers up the path.
 */
#include "platform/drive_type.h"

#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>

#include <fstream>
#include <string>

namespace platform {
namespace {

constexpr unsigned long kIso9660 = 0x9660;
constexpr unsigned long kUdf = 0x15013346;
constexpr unsigned long kTmpfs = 0x01021994;
constexpr unsigned long kRamfs = 0x858458f6;
constexpr unsigned long kNetwork[] = {
    0x6969,      // NFS
    0x517B,      // SMB
    0xFF534D42,  // CIFS
    0xFE534D42,  // SMB2
    0x5346414F,  // AFS
    0x6B414653,  // kAFS
    0x00c36400,  // Ceph
    0x73757245,  // Coda
    0x564c,      // NCP
    0x01021997,  // 9P
};

// A missing or empty file counts as no.
bool readsOne(const std::filesystem::path& file) {
  std::ifstream in(file);
  char c = 0;
  return in.get(c) && c == '1';
}

// A partition's own folder has no "removable" file; its disk's folder, one level up, has.
bool removableDevice(dev_t device) {
  const std::filesystem::path link =
      "/sys/dev/block/" + std::to_string(major(device)) + ":" + std::to_string(minor(device));
  // Resolving the link gives the device's real folder; without it parent_path() would be
  // /sys/dev/block and not the disk. A device number without an entry there counts as not
  // removable.
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::canonical(link, error);
  if (error) return false;
  if (std::filesystem::exists(folder / "removable", error)) return readsOne(folder / "removable");
  return readsOne(folder.parent_path() / "removable");
}

}  // namespace

// The type goes first: a UDF stick is reported as CD/DVD even when its device is removable.
int driveTypeOf(unsigned long fileSystemType, bool removable) {
  if (fileSystemType == kIso9660 || fileSystemType == kUdf) return kDriveCdRom;
  if (fileSystemType == kTmpfs || fileSystemType == kRamfs) return kDriveRamDisk;
  for (unsigned long network : kNetwork) {
    if (fileSystemType == network) return kDriveRemote;
  }
  return removable ? kDriveRemovable : kDriveFixed;
}

int driveType(const std::filesystem::path& folder) {
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0) return kDriveNoRoot;
  struct statfs fs {};
  if (::statfs(folder.c_str(), &fs) != 0) return kDriveUnknown;
  // Where f_type is signed, a value such as 0xFF534D42 may arrive sign-extended; the mask cuts it
  // to the 32 bits that kNetwork holds.
  const unsigned long type = static_cast<unsigned long>(fs.f_type) & 0xFFFFFFFFul;
  return driveTypeOf(type, removableDevice(info.st_dev));
}

std::filesystem::path mountPoint(const std::filesystem::path& path) {
  std::error_code error;
  std::filesystem::path current = std::filesystem::absolute(path, error).lexically_normal();
  if (error) return path;
  struct stat info {};
  if (::stat(current.c_str(), &info) != 0) return path;
  // Climbs while the parent lies on the same device: with a mount at /mnt/usb, /mnt/usb/a/b stops
  // at /mnt/usb, since /mnt has another device number. The root ends the loop.
  while (current.has_relative_path()) {
    const std::filesystem::path parent = current.parent_path();
    struct stat above {};
    if (::stat(parent.c_str(), &above) != 0 || above.st_dev != info.st_dev) break;
    current = parent;
  }
  return current;
}

}  // namespace platform
