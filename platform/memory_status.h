// The machine's physical memory as the kernel reports it in /proc/meminfo. Pure read; any thread.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace platform {

struct MemoryStatus {
  std::uint64_t totalBytes = 0;      // MemTotal
  std::uint64_t availableBytes = 0;  // MemAvailable
};

// Nothing when the file cannot be read or lacks either figure.
std::optional<MemoryStatus> readMemoryStatus(const std::filesystem::path& meminfo = "/proc/meminfo");

// Available memory as a whole percentage of the total (rounded down); 100 when the figures are unknown,
// so that a missing figure never raises a low-memory notice.
int freeMemoryPercent(const std::filesystem::path& meminfo = "/proc/meminfo");

}  // namespace platform
