#include "common/programs/system_desktop.h"

#include "common/strings/text.h"
#include "platform/memory_status.h"

namespace common {

SystemDesktop::SystemDesktop(const platform::InstanceRegistry& registry, std::function<void(int, int)> tone)
    : m_registry(registry), m_tone(std::move(tone)) {}

std::vector<TopWindow> SystemDesktop::GETALLTOPWINDOWSCAPTIONS() {
  std::vector<TopWindow> windows;
  for (const auto& instance : m_registry.running()) windows.push_back({instance.id, alltrim(instance.caption)});
  return windows;
}

int SystemDesktop::freeResourcesPercent() { return platform::freeMemoryPercent(); }

void SystemDesktop::tone(int hertz, int milliseconds) {
  if (m_tone) m_tone(hertz, milliseconds);
}

}  // namespace common
