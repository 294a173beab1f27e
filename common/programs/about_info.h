// The texts of the about box: the information block, the operating-system row and the memory and screen
// rows, built from figures the caller gathers (platform/system_info.h, platform/memory_status.h, the
// screens of the window system). Pure functions; safe from any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/memory_status.h"
#include "platform/system_info.h"

namespace common {

// The maker's support address, which the about box's e-mail button writes to.
extern const char* const kSupportAddress;
// The maker's product page, used when the setting "URL" is empty.
extern const char* const kProductPage;

// The information text, lines joined by "\n": an empty line, the program's title ("QOR-Viewer"),
// "Version " + version, "Installationsmodus >" + ADMIN/USER + " User >" + user, then the maker's lines.
std::string aboutText(const std::string& title, const std::string& version, bool adminInstall,
                      const std::string& userName);

// The operating-system row: the distribution's name (PRETTY_NAME, else NAME), "(" + bitness + ") ", the
// kernel's name and release, a blank and the distribution's version (VERSION_ID), as in
// "Debian GNU/Linux 12 (bookworm)(64) Linux 6.1.0-18-amd64 12". "" when os-release names no distribution.
std::string osRow(const std::string& osRelease, const platform::KernelInfo& kernel, int bitness);

// A byte figure in MB: bytes / 1,048,576 with 3 decimals and the decimal comma, right-aligned in 7
// characters; a wider figure is shown in full.
std::string megabytes(std::uint64_t bytes);

struct ScreenFigures {
  int primaryWidth = 0;
  int primaryHeight = 0;
  int monitors = 0;
  int virtualWidth = 0;
  int virtualHeight = 0;
};

// The texts of the memory and screen rows, by the about box's control names.
struct AboutFigures {
  std::string totalPhysical;      // 103
  std::string availablePhysical;  // 104
  std::string memoryLoad;         // 128: percent in use, no padding
  std::string commitLimit;        // 129
  std::string commitAvailable;    // 134
  std::string addressSpace;       // 137
  std::string addressSpaceFree;   // 138
  std::string processResident;    // 112: this program's memory in use (resident)
  std::string freeResources;      // 105: free physical memory in percent, right-aligned in 3
  std::string primaryScreen;      // 143: "width x height"
  std::string monitors;           // 146
  std::string virtualScreen;      // 147: "width x height"
};

// Rows with unknown figures stay empty.
AboutFigures aboutFigures(const std::optional<platform::MemoryStatus>& memory,
                          const std::optional<platform::ProcessMemory>& process, std::uint64_t addressSpace,
                          const ScreenFigures& screens);

}  // namespace common
