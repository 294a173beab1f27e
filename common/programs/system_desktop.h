// The Desktop of the family check on this system: the running family programs come from the lock files
// of the instance registry, the free resources are the free share of physical memory.
#pragma once

#include <functional>

#include "common/programs/family_check.h"
#include "platform/instance_registry.h"

namespace common {

class SystemDesktop final : public Desktop {
 public:
  // The registry is not owned and must outlive this object. The tone function may be empty (silent).
  SystemDesktop(const platform::InstanceRegistry& registry, std::function<void(int, int)> tone = {});

  std::vector<TopWindow> GETALLTOPWINDOWSCAPTIONS() override;
  int freeResourcesPercent() override;
  void tone(int hertz, int milliseconds) override;

 private:
  const platform::InstanceRegistry& m_registry;
  std::function<void(int, int)> m_tone;
};

}  // namespace common
