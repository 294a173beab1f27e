/*
 * Converts between WindowGeometry and the four-element arrays of the registry functions; both
 * directions must keep the order x, y, width, height.
 */
#include "common/settings/registry_window_settings.h"

#include <string>

#include "common/settings/registry.h"

namespace common {

WindowGeometry RegistryWindowSettings::loadGeometry(const std::string& windowName) const {
  const std::array<long, 4> values = HOLEWINDOWPARAM(m_context, windowName);
  return {static_cast<int>(values[0]), static_cast<int>(values[1]), static_cast<int>(values[2]),
          static_cast<int>(values[3])};
}

// Numbers are stored as decimal texts, which HOLEWINDOWPARAM turns back with val.
void RegistryWindowSettings::saveGeometry(const std::string& windowName, const WindowGeometry& geometry) {
  SAVEWINDOWPARAM(m_context, windowName,
                  {std::to_string(geometry.x), std::to_string(geometry.y), std::to_string(geometry.width),
                   std::to_string(geometry.height)});
}

}  // namespace common
