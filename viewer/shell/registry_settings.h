// The shell's settings seam on the program's settings store (common/settings/registry.h): the settings key of the
// current user, and other keys of the current user for reading. GUI thread only.
#pragma once

#include "common/context.h"
#include "viewer/shell/shell_services.h"

namespace viewer {

class RegistrySettings final : public SettingsAccess {
 public:
  // The context is not owned and must outlive this object.
  explicit RegistrySettings(common::Context& context) : m_context(context) {}

  void saveSetting(const std::string& name, const std::string& value) override;
  std::string readValue(const std::string& subkey, const std::string& name) override;

 private:
  common::Context& m_context;
};

}  // namespace viewer
