/*
 * Formats the about box's rows from figures passed in, without querying the system itself. Byte
 * counts go through megabytes, so all memory sizes share one layout, while percentages are whole
 * numbers. Figures that are absent or have a zero total leave their strings empty, and unsigned
 * differences are clamped so that they cannot wrap.
 */
#include "common/programs/about_info.h"

#include <algorithm>

#include "common/strings/number_text.h"
#include "common/strings/text.h"

namespace common {

const char* const kSupportAddress = "support@sorba.de";
const char* const kProductPage = "https://www.sorba.de/qor-viewer";

namespace {

std::string pair(int width, int height) { return std::to_string(width) + " x " + std::to_string(height); }

}  // namespace

std::string aboutText(const std::string& title, const std::string& version, bool adminInstall,
                      const std::string& userName) {
  return "\n" + title + "\nVersion " + version + "\nInstallationsmodus >" + (adminInstall ? "ADMIN" : "USER") +
         " User >" + userName +
         "\n\nSORBA Software für das Elektrohandwerk\nFragen und Hinweise an: " + kSupportAddress;
}

std::string osRow(const std::string& osRelease, const platform::KernelInfo& kernel, int bitness) {
  std::string name = alltrim(platform::osReleaseValue(osRelease, "PRETTY_NAME"));
  if (name.empty()) name = alltrim(platform::osReleaseValue(osRelease, "NAME"));
  if (name.empty()) return {};
  // The outer trim removes the blank left at the end when VERSION_ID is missing; the inner one
  // does the same for an empty kernel name or release.
  return alltrim(name + "(" + std::to_string(bitness) + ") " + alltrim(kernel.sysname + " " + kernel.release) + " " +
                 alltrim(platform::osReleaseValue(osRelease, "VERSION_ID")));
}

std::string megabytes(std::uint64_t bytes) {
  // 1.5 MB gives "1,500", padded with two blanks; 16 GB gives "16384,000", nine characters, left
  // as it is.
  const std::string text = numberText(static_cast<double>(bytes) / 1048576.0, 3);
  return len(text) < 7 ? padl(text, 7) : text;
}

AboutFigures aboutFigures(const std::optional<platform::MemoryStatus>& memory,
                          const std::optional<platform::ProcessMemory>& process, std::uint64_t addressSpace,
                          const ScreenFigures& screens) {
  AboutFigures figures;
  // A total of 0 counts as unknown, which also protects the two divisions by it below.
  if (memory && memory->totalBytes > 0) {
    figures.totalPhysical = megabytes(memory->totalBytes);
    figures.availablePhysical = megabytes(memory->availableBytes);
    // These are unsigned counts: if more were available than the total, a plain subtraction would
    // wrap to a huge number, so the minimum makes it 0.
    const std::uint64_t used = memory->totalBytes - std::min(memory->availableBytes, memory->totalBytes);
    // Integer division cuts the fraction, so load and free percent may add up to 99: with 3000 of
    // 8000 bytes available they are 62 and 37.
    figures.memoryLoad = std::to_string(used * 100 / memory->totalBytes);
    figures.freeResources = padl(std::to_string(memory->availableBytes * 100 / memory->totalBytes), 3);
    if (memory->commitLimitBytes > 0) {
      figures.commitLimit = megabytes(memory->commitLimitBytes);
      // The committed bytes can exceed the limit on a system that overcommits memory; the row then
      // shows zero.
      figures.commitAvailable =
          megabytes(memory->commitLimitBytes - std::min(memory->committedBytes, memory->commitLimitBytes));
    }
  }
  // Filled even when the memory and process figures are missing, as it depends on the argument
  // alone.
  figures.addressSpace = megabytes(addressSpace);
  if (process) {
    figures.addressSpaceFree = megabytes(addressSpace - std::min(process->virtualBytes, addressSpace));
    figures.processResident = megabytes(process->residentBytes);
  }
  figures.primaryScreen = pair(screens.primaryWidth, screens.primaryHeight);
  figures.monitors = std::to_string(screens.monitors);
  figures.virtualScreen = pair(screens.virtualWidth, screens.virtualHeight);
  return figures;
}

}  // namespace common
