// Secrets in the desktop keyring (Secret Service / KWallet through QtKeychain), service "QOR", one entry per
// key path and value name. Where no keyring can be reached, the secrets go to the fallback file readable
// only by the user (common/settings/file_secret_store.h) and the user is told so once per run. A secret written to
// the keyring is removed from the fallback file, so no copy stays in the clear. Runs a local event loop
// while the keyring answers; GUI thread only.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "common/settings/file_secret_store.h"
#include "common/prompter.h"
#include "common/settings/secret_store.h"

namespace ui {

class KeychainSecretStore final : public common::SecretStore {
 public:
  // fallbackFile: where secrets go without a keyring, usually "secrets.ini" in the user's settings folder.
  KeychainSecretStore(common::Prompter& prompter, std::filesystem::path fallbackFile);

  std::optional<std::string> read(std::string_view keyPath, std::string_view name) override;
  bool write(std::string_view keyPath, std::string_view name, std::string_view secret) override;
  bool remove(std::string_view keyPath, std::string_view name) override;

 private:
  common::Prompter& m_prompter;
  common::FileSecretStore m_fallback;
  bool m_told = false;
};

}  // namespace ui
