#include "platform/memory_status.h"

#include <fstream>
#include <sstream>
#include <string>

namespace platform {

std::optional<MemoryStatus> readMemoryStatus(const std::filesystem::path& meminfo) {
  std::ifstream in(meminfo);
  if (!in) return std::nullopt;
  std::optional<std::uint64_t> total;
  std::optional<std::uint64_t> available;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string name;
    std::uint64_t kilobytes = 0;
    if (!(fields >> name >> kilobytes)) continue;
    if (name == "MemTotal:") total = kilobytes * 1024;
    if (name == "MemAvailable:") available = kilobytes * 1024;
  }
  if (!total || !available || *total == 0) return std::nullopt;
  return MemoryStatus{*total, *available};
}

int freeMemoryPercent(const std::filesystem::path& meminfo) {
  const auto status = readMemoryStatus(meminfo);
  if (!status) return 100;
  return static_cast<int>(status->availableBytes * 100 / status->totalBytes);
}

}  // namespace platform
