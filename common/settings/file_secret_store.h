// Secrets in a file readable only by the user (mode 0600), "secrets.ini" in the user's configuration
// folder, laid out like the settings store (platform/ini_format.md). The fallback where no desktop keyring
// runs, and the store the tests use. Safe from several processes at once (locked rewrites).
#pragma once

#include <filesystem>

#include "common/settings/secret_store.h"
#include "platform/settings_store.h"

namespace common {

class FileSecretStore final : public SecretStore {
 public:
  // file: the secrets file; its folder is created on the first write.
  explicit FileSecretStore(std::filesystem::path file);

  std::optional<std::string> read(std::string_view keyPath, std::string_view name) override;
  bool write(std::string_view keyPath, std::string_view name, std::string_view secret) override;
  bool remove(std::string_view keyPath, std::string_view name) override;

  const std::filesystem::path& file() const { return m_store.file(platform::RegistryRoot::CurrentUser); }

 private:
  platform::SettingsStore m_store;
};

}  // namespace common
