// What the about box tells of the operating system: the distribution's os-release file and the kernel's
// uname. Pure reads; any thread.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

struct KernelInfo {
  std::string sysname;  // "Linux"
  std::string release;  // "6.1.0-18-amd64"
  std::string version;  // "#1 SMP PREEMPT_DYNAMIC Debian 6.1.76-1 (2024-02-01)"
  std::string machine;  // "x86_64"
};

// uname() of the running kernel; empty fields when it fails.
KernelInfo kernelInfo();

// The text of the distribution's os-release file (the first of the files that can be read); "" when none.
std::string readOsRelease(const std::filesystem::path& file = "/etc/os-release",
                          const std::filesystem::path& fallback = "/usr/lib/os-release");

// The value of key in os-release text ("PRETTY_NAME"), with its quotes and shell escapes removed; "" when
// the key is missing. Lines are KEY=value; "#" starts a comment line.
std::string osReleaseValue(std::string_view text, std::string_view key);

}  // namespace platform
