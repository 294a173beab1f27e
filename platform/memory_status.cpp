/*
 * Turns the kernel's text reports into figures: one line reader walks a /proc file and hands each
 * name and number to a lambda, which keeps the few names its caller wants. The system reader and
 * the process reader both refuse a result that lacks a required figure, and the percentage is
 * worked out from the system reader's result. The address space limit comes from getrlimit, not
 * from a file.
 */
#include "platform/memory_status.h"

#include <sys/resource.h>

#include <fstream>
#include <sstream>
#include <string>

namespace platform {
namespace {

// Calls take(name, bytes) for every "Name: <n> kB" line of a /proc file.
template <class Take>
bool readKilobyteLines(const std::filesystem::path& file, Take&& take) {
  std::ifstream in(file);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string name;
    std::uint64_t kilobytes = 0;
    // A line whose second field is not a number is skipped. The unit is not checked, so a plain
    // count of 5 would arrive as 5120; callers must pick names that are given in kB.
    if (fields >> name >> kilobytes) take(name, kilobytes * 1024);
  }
  return true;
}

}  // namespace

std::optional<MemoryStatus> readMemoryStatus(const std::filesystem::path& meminfo) {
  std::optional<std::uint64_t> total;
  std::optional<std::uint64_t> available;
  MemoryStatus status;
  const bool read = readKilobyteLines(meminfo, [&](const std::string& name, std::uint64_t bytes) {
    if (name == "MemTotal:") total = bytes;
    if (name == "MemAvailable:") available = bytes;
    if (name == "CommitLimit:") status.commitLimitBytes = bytes;
    if (name == "Committed_AS:") status.committedBytes = bytes;
  });
  // A total of zero is refused as well, because freeMemoryPercent divides by it.
  if (!read || !total || !available || *total == 0) return std::nullopt;
  status.totalBytes = *total;
  status.availableBytes = *available;
  return status;
}

int freeMemoryPercent(const std::filesystem::path& meminfo) {
  const auto status = readMemoryStatus(meminfo);
  if (!status) return 100;
  // Multiplying first keeps the fraction until the division: 3 GiB available of 8 GiB gives 300 /
  // 8 = 37.
  return static_cast<int>(status->availableBytes * 100 / status->totalBytes);
}

std::optional<ProcessMemory> readProcessMemory(const std::filesystem::path& status) {
  std::optional<std::uint64_t> resident;
  std::optional<std::uint64_t> size;
  const bool read = readKilobyteLines(status, [&](const std::string& name, std::uint64_t bytes) {
    if (name == "VmRSS:") resident = bytes;
    if (name == "VmSize:") size = bytes;
  });
  if (!read || !resident || !size) return std::nullopt;
  return ProcessMemory{*resident, *size};
}

std::uint64_t userAddressSpaceBytes() {
  rlimit limit{};
  if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) return limit.rlim_cur;
  return sizeof(void*) >= 8 ? (std::uint64_t{1} << 47) : (std::uint64_t{3} << 30);
}

}  // namespace platform
