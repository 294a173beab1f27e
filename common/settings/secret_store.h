// Where secret settings (the proxy password, the table editor's password) are kept instead of the settings store: the desktop keyring
// (ui/keychain_secret_store.h), or a file readable only by the user where no keyring runs
// (common/settings/file_secret_store.h). Secrets are named like settings values: a key path and a value name.
// Implementations are used from the GUI thread only.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace common {

class SecretStore {
 public:
  virtual ~SecretStore() = default;

  // The secret; nothing when none is stored or the store cannot be reached.
  virtual std::optional<std::string> read(std::string_view keyPath, std::string_view name) = 0;
  // False when the secret could not be stored.
  virtual bool write(std::string_view keyPath, std::string_view name, std::string_view secret) = 0;
  // False when a stored secret could not be removed; removing a missing one succeeds.
  virtual bool remove(std::string_view keyPath, std::string_view name) = 0;
};

// True for the value names whose values are secrets (compared without regard to case): "ProxyPW" and the
// raw table editor's password "DBEditPW".
bool isSecretValue(std::string_view name);

// A secret as it may be shown: "********" for any text that is not empty after trimming, else the text.
std::string maskedSecret(std::string_view secret);

}  // namespace common
