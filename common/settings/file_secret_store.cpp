/*
 * Keeps secrets as named values under the CurrentUser root of a settings store; each call goes
 * straight to that store and folds its result into a found value or a yes or no.
 */
#include "common/settings/file_secret_store.h"

namespace common {

FileSecretStore::FileSecretStore(std::filesystem::path file)
    : m_store(std::move(file), {}, platform::NewFileMode::Private) {}

std::optional<std::string> FileSecretStore::read(std::string_view keyPath, std::string_view name) {
  const auto key = m_store.openKey(platform::RegistryRoot::CurrentUser, keyPath);
  return key ? key->value(name) : std::nullopt;
}

bool FileSecretStore::write(std::string_view keyPath, std::string_view name, std::string_view secret) {
  // One value goes in, so its result is the front one, looked at only once the key opened.
  const auto result = m_store.write(platform::RegistryRoot::CurrentUser, keyPath,
                                    {{std::string(name), std::string(secret)}});
  return result.keyOpened && result.valueWritten.front();
}

// Any result but Failed counts as success.
bool FileSecretStore::remove(std::string_view keyPath, std::string_view name) {
  return m_store.deleteValue(platform::RegistryRoot::CurrentUser, keyPath, name) !=
         platform::SettingsStore::DeleteResult::Failed;
}

}  // namespace common
