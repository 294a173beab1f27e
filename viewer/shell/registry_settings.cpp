/*
 * Forwards the shell's settings calls to the registry functions under HKCU: writes use the empty
 * subkey, reads the subkey the caller names.
 */
#include "viewer/shell/registry_settings.h"

#include "common/settings/registry.h"

namespace viewer {

void RegistrySettings::saveSetting(const std::string& name, const std::string& value) {
  common::SAVEREG_EINZELWERT(m_context, "HKCU", "", name, value);
}

std::string RegistrySettings::readValue(const std::string& subkey, const std::string& name) {
  return common::GETREG_EINZELWERT(m_context, "HKCU", subkey, name);
}

}  // namespace viewer
