// The machine's memory as the kernel reports it in /proc/meminfo, and this process's share of it from
// /proc/self/status. Pure reads; any thread.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace platform {

struct MemoryStatus {
  std::uint64_t totalBytes = 0;      // MemTotal
  std::uint64_t availableBytes = 0;  // MemAvailable
  std::uint64_t commitLimitBytes = 0;  // CommitLimit: what may be promised to processes (0 when not given)
  std::uint64_t committedBytes = 0;    // Committed_AS: what is promised now (0 when not given)
};

struct ProcessMemory {
  std::uint64_t residentBytes = 0;  // VmRSS: in physical memory now
  std::uint64_t virtualBytes = 0;   // VmSize: address space in use
};

// Nothing when the file cannot be read or lacks either figure.
std::optional<MemoryStatus> readMemoryStatus(const std::filesystem::path& meminfo = "/proc/meminfo");

// Available memory as a whole percentage of the total (rounded down); 100 when the figures are unknown,
// so that a missing figure never raises a low-memory notice.
int freeMemoryPercent(const std::filesystem::path& meminfo = "/proc/meminfo");

// Nothing when the file cannot be read or lacks either figure.
std::optional<ProcessMemory> readProcessMemory(const std::filesystem::path& status = "/proc/self/status");

// The address space a process of this program may use: its RLIMIT_AS when one is set, else the user part of
// the machine's address space (128 TiB on 64-bit Linux, 3 GiB on 32-bit).
std::uint64_t userAddressSpaceBytes();

}  // namespace platform
