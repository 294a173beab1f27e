// The settings store that takes the place of the Windows registry: two roots (the current user's and the
// machine's), keys named by backslash paths such as "Software\SORBA\QOR_Viewer\INIFolder", and string
// values under them. Key paths and value names match without regard to ASCII case. Each root is one INI
// file (platform/ini_format.md), one section per key:
//   current user:  $QOR_CONFIG_HOME/registry.ini, else $XDG_CONFIG_HOME/SORBA/registry.ini,
//                  else ~/.config/SORBA/registry.ini
//   local machine: $QOR_SYSTEM_CONFIG_DIR/registry.ini, else /etc/xdg/SORBA/registry.ini
// (the machine file holds an administrator's defaults and is normally read-only for users).
//
// Every read reads the file anew; every write locks the file, reads it again, applies the change and
// renames a new file over it (platform/locked_rewrite.h), so two programs writing at once keep each other's
// values and a crash never leaves half a file. A missing or unreadable file reads as a root without keys.
// Safe from any thread and process.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ini_document.h"
#include "platform/locked_rewrite.h"

namespace platform {

enum class RegistryRoot { CurrentUser, LocalMachine };

class SettingsStore {
 public:
  // userMode is how the current user's file is created (Private for a file of secrets).
  SettingsStore(std::filesystem::path userFile, std::filesystem::path machineFile,
                NewFileMode userMode = NewFileMode::Shared);

  // The files named by the environment as above.
  static SettingsStore fromEnvironment();
  // The current user's configuration folder: $QOR_CONFIG_HOME, else $XDG_CONFIG_HOME/SORBA, else
  // ~/.config/SORBA.
  static std::filesystem::path userFolderFromEnvironment();

  const std::filesystem::path& file(RegistryRoot root) const;
  std::filesystem::path userFolder() const { return m_userFile.parent_path(); }

  // The values of one key as the file held them when it was opened.
  class Key {
   public:
    // The value as stored (not trimmed); nothing when the key has no such value.
    std::optional<std::string> value(std::string_view name) const;

   private:
    friend class SettingsStore;
    Key(IniDocument doc, std::string section) : m_doc(std::move(doc)), m_section(std::move(section)) {}
    IniDocument m_doc;
    std::string m_section;
  };

  // Nothing when the key does not exist. A key exists once a value was written to it or to a key below it.
  std::optional<Key> openKey(RegistryRoot root, std::string_view keyPath) const;

  using Values = std::vector<std::pair<std::string, std::string>>;

  struct WriteResult {
    bool keyOpened = false;             // false: the file could not be written, nothing was
    std::vector<bool> valueWritten;     // per value, in order; a name or value with a line break or a
                                        // zero byte, or a name with "=" or blanks around it, is refused
  };

  // Creates the key (and the folder of the file) as needed and writes the values in order, all in one
  // rewrite of the file. An existing value keeps the spelling of its name.
  WriteResult write(RegistryRoot root, std::string_view keyPath, const Values& values);

  enum class DeleteResult { Deleted, NoKey, NoValue, Failed };
  DeleteResult deleteValue(RegistryRoot root, std::string_view keyPath, std::string_view name);

 private:
  std::optional<IniDocument> load(RegistryRoot root) const;
  NewFileMode modeOf(RegistryRoot root) const;

  std::filesystem::path m_userFile;
  std::filesystem::path m_machineFile;
  NewFileMode m_userMode;
};

}  // namespace platform
