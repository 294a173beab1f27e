/*
 * Checks a registry-like store that keeps keys and values in one INI file per root, together with
 * the locked whole-file rewrite. A write reads the current file, changes it and puts a new one in
 * its place, so writers have to take turns or lose values. The later tests therefore work with
 * threads, throwing callbacks and killed processes, and then count the files left in the folder.
 * Some tests change environment variables, which belong to the whole process, and restore them at
 * the end.
 */
#include "platform/settings_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <vector>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/file_text.h"
#include "tests/support/temp_dir.h"

namespace {

using platform::RegistryRoot;
using platform::SettingsStore;

// Writing this one key also makes its parents, such as Software\SORBA, exist for openKey.
constexpr const char* kSettingsKey = "Software\\SORBA\\QOR_Viewer\\INIFolder";

using testing_support::fileText;

TEST(SettingsStore, KeysAndNamesIgnoreCaseAndValuesReadBackExactly) {
  testing_support::TempDir dir;
  SettingsStore store(dir / "user/registry.ini", dir / "machine/registry.ini");
  EXPECT_FALSE(store.openKey(RegistryRoot::CurrentUser, kSettingsKey));

  const auto result = store.write(RegistryRoot::CurrentUser, kSettingsKey,
                                  {{"InstallPath", "/daten/DATEN_2122/"},
                                   {"Proxyname", "  blanks  "},
                                   {"Quoted", "\"q\""},
                                   {"Broken", "a\nb"},
                                   {"Umlaut", "Größe"}});
  ASSERT_TRUE(result.keyOpened);
  // The results stand in the order of the values passed in. The one with a line break is refused,
  // because it would not fit on one INI line, and the others are still written.
  EXPECT_EQ(result.valueWritten, (std::vector<bool>{true, true, true, false, true}));
  // The other spelling finds the same key and value, so InstallPath is changed in place and keeps
  // the spelling of the first write, as the file text below shows.
  store.write(RegistryRoot::CurrentUser, "software\\sorba\\qor_viewer\\inifolder", {{"installpath", "/neu/"}});

  // A backslash at the end of the key does not matter.
  const auto key = store.openKey(RegistryRoot::CurrentUser, "SOFTWARE\\sorba\\Qor_Viewer\\IniFolder\\");
  ASSERT_TRUE(key);
  EXPECT_EQ(key->value("INSTALLPATH"), "/neu/");
  EXPECT_EQ(key->value("proxyname"), "  blanks  ");
  EXPECT_EQ(key->value("Quoted"), "\"q\"");
  EXPECT_EQ(key->value("Umlaut"), "Größe");
  EXPECT_EQ(key->value("Broken"), std::nullopt);
  // The keys above the written one exist too; the machine root is separate.
  EXPECT_TRUE(store.openKey(RegistryRoot::CurrentUser, "Software\\SORBA"));
  // Keys are compared by whole parts: "SORB" is the beginning of "SORBA" but not a key of its own.
  EXPECT_FALSE(store.openKey(RegistryRoot::CurrentUser, "Software\\SORB"));
  EXPECT_FALSE(store.openKey(RegistryRoot::LocalMachine, kSettingsKey));
  // Reading strips one pair of quotes and trims bare blanks, so such values are stored with an
  // extra pair: "q" becomes ""q"" in the file.
  EXPECT_EQ(fileText(dir / "user/registry.ini"),
            "[Software\\SORBA\\QOR_Viewer\\INIFolder]\nInstallPath=/neu/\nProxyname=\"  blanks  \"\n"
            "Quoted=\"\"q\"\"\nUmlaut=Größe\n");
}

TEST(SettingsStore, DeletesValues) {
  testing_support::TempDir dir;
  SettingsStore store(dir / "registry.ini", dir / "m.ini");
  using R = SettingsStore::DeleteResult;
  // Three outcomes are told apart: the key is missing, the value was there, or just the value is
  // missing.
  EXPECT_EQ(store.deleteValue(RegistryRoot::CurrentUser, kSettingsKey, "LastExe"), R::NoKey);
  store.write(RegistryRoot::CurrentUser, kSettingsKey, {{"LastExe", "/opt/qor/QOR_VIEWER"}});
  EXPECT_EQ(store.deleteValue(RegistryRoot::CurrentUser, kSettingsKey, "lastexe"), R::Deleted);
  EXPECT_EQ(store.deleteValue(RegistryRoot::CurrentUser, kSettingsKey, "LastExe"), R::NoValue);
  // Deleting the last value leaves the key itself in place.
  EXPECT_TRUE(store.openKey(RegistryRoot::CurrentUser, kSettingsKey));
}

TEST(SettingsStore, AFileThatCannotBeWrittenChangesNothing) {
  testing_support::TempDir dir;
  // A plain file stands where the store needs a folder, so creating the registry file fails, even
  // for the superuser.
  std::ofstream(dir / "not_a_folder") << "x";
  SettingsStore store(dir / "registry.ini", dir / "not_a_folder/registry.ini");
  const auto result = store.write(RegistryRoot::LocalMachine, kSettingsKey, {{"Setup", "24/01/15"}});
  EXPECT_FALSE(result.keyOpened);
  // When the key cannot be opened the list is empty and does not hold one false per value, so
  // check keyOpened before indexing into it.
  EXPECT_TRUE(result.valueWritten.empty());
  EXPECT_EQ(store.deleteValue(RegistryRoot::LocalMachine, kSettingsKey, "Setup"), SettingsStore::DeleteResult::NoKey);
}

TEST(SettingsStore, EnvironmentChoosesTheFolders) {
  std::vector<std::pair<const char*, std::optional<std::string>>> saved;
  for (const char* name : {"QOR_CONFIG_HOME", "QOR_SYSTEM_CONFIG_DIR", "XDG_CONFIG_HOME"}) {
    const char* value = std::getenv(name);
    // An unset variable is kept as nullopt, apart from one set to an empty string, so that it can
    // be unset again at the end.
    saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
  }
  setenv("QOR_CONFIG_HOME", "/tmp/qor-user", 1);
  setenv("QOR_SYSTEM_CONFIG_DIR", "/tmp/qor-machine", 1);
  SettingsStore store = SettingsStore::fromEnvironment();
  // The program's own variables name the folder directly, while under XDG_CONFIG_HOME a SORBA
  // folder is added, as the next checks show.
  EXPECT_EQ(store.file(RegistryRoot::CurrentUser), "/tmp/qor-user/registry.ini");
  EXPECT_EQ(store.file(RegistryRoot::LocalMachine), "/tmp/qor-machine/registry.ini");
  unsetenv("QOR_CONFIG_HOME");
  setenv("XDG_CONFIG_HOME", "/tmp/xdg", 1);
  EXPECT_EQ(SettingsStore::userFolderFromEnvironment(), "/tmp/xdg/SORBA");
  unsetenv("QOR_SYSTEM_CONFIG_DIR");
  // With its own variable gone, the machine root falls back to the system-wide folder.
  EXPECT_EQ(SettingsStore::fromEnvironment().file(RegistryRoot::LocalMachine), "/etc/xdg/SORBA/registry.ini");
  for (const auto& [name, value] : saved) value ? setenv(name, value->c_str(), 1) : unsetenv(name);
}

// Writers in separate open file descriptions (as two programs would be) never lose each other's values.
TEST(SettingsStore, ConcurrentWritersKeepEveryValue) {
  testing_support::TempDir dir;
  constexpr int kWriters = 6;
  constexpr int kValues = 15;
  std::vector<std::thread> writers;
  for (int w = 0; w < kWriters; ++w) {
    writers.emplace_back([&, w] {
      // Each thread builds its own store, so the writers share nothing but the file on disk.
      SettingsStore store(dir / "registry.ini", dir / "m.ini");
      for (int v = 0; v < kValues; ++v) {
        const std::string name = "W" + std::to_string(w) + "V" + std::to_string(v);
        // Six writers with 15 values each make 90 rewrites of the same file. If two of them read
        // the same old text, the later one would wipe out the other's value.
        store.write(RegistryRoot::CurrentUser, kSettingsKey, {{name, name}});
      }
    });
  }
  for (auto& t : writers) t.join();
  SettingsStore store(dir / "registry.ini", dir / "m.ini");
  const auto key = store.openKey(RegistryRoot::CurrentUser, kSettingsKey);
  ASSERT_TRUE(key);
  for (int w = 0; w < kWriters; ++w) {
    for (int v = 0; v < kValues; ++v) {
      const std::string name = "W" + std::to_string(w) + "V" + std::to_string(v);
      EXPECT_EQ(key->value(name), name);
    }
  }
  // The single entry is registry.ini itself, so no separate lock file remains either.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "no temporary file left";
}

TEST(LockedRewrite, AFailedChangeKeepsTheOldFileAndLeavesNoNewOne) {
  testing_support::TempDir dir;
  std::error_code error;
  ASSERT_TRUE(platform::rewriteFile(dir / "a.ini", [](const std::string&) { return std::string("old\n"); }, error));
  // The exception has to reach the caller, and on the way out the half-made new file must go.
  EXPECT_THROW(platform::rewriteFile(dir / "a.ini",
                                     [](const std::string&) -> std::optional<std::string> { throw std::runtime_error("x"); },
                                     error),
               std::runtime_error);
  EXPECT_EQ(fileText(dir / "a.ini"), "old\n");
  // Nothing to write for a missing file leaves no empty file behind.
  ASSERT_TRUE(platform::rewriteFile(dir / "b.ini", [](const std::string&) { return std::nullopt; }, error));
  EXPECT_FALSE(std::filesystem::exists(dir / "b.ini"));
  // Just a.ini is left, after both the thrown change and the one that had nothing to write.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(LockedRewrite, PrivateFilesAreReadableOnlyByTheUser) {
  testing_support::TempDir dir;
  std::ofstream(dir / "secret") << "old";
  // The file starts out readable by others, to show that Private also narrows the mode of an
  // existing file and does not copy it.
  std::filesystem::permissions(dir / "secret", std::filesystem::perms(0644));
  std::error_code error;
  ASSERT_TRUE(platform::rewriteFile(dir / "secret", [](const std::string& s) { return s + "+new"; }, error,
                                    platform::NewFileMode::Private));
  EXPECT_EQ(std::filesystem::status(dir / "secret").permissions(), std::filesystem::perms(0600));
  EXPECT_EQ(fileText(dir / "secret"), "old+new");
}

TEST(LockedRewrite, TheNextWriteRemovesTheTemporaryFilesOfKilledWriters) {
  testing_support::TempDir dir;
  const auto file = dir / "registry.ini";
  std::error_code error;
  ASSERT_TRUE(platform::rewriteFile(file, [](const std::string&) { return std::string("[A]\nx=1\n"); }, error));
  // Writers killed while their temporary file is written, with a large value so that it takes a while.
  for (int round = 0; round < 5; ++round) {
    // The child loops until it is killed and so never returns into GoogleTest, where it would run
    // the remaining tests a second time.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      for (;;) {
        std::error_code ignored;
        // Keeping just the first ten characters holds the text near 4 MiB; appending to the whole
        // text would let it grow with each pass.
        platform::rewriteFile(file, [](const std::string& s) { return s.substr(0, 10) + std::string(4 << 20, 'v'); },
                              ignored);
      }
    }
    // The waits of 5, 12, 19, 26 and 33 ms let the kill fall at different moments of a rewrite.
    std::this_thread::sleep_for(std::chrono::milliseconds(5 + 7 * round));
    kill(pid, SIGKILL);
    // Waiting for the child makes sure it is gone, along with its open files and locks, before the
    // next round.
    waitpid(pid, nullptr, 0);
  }
  // This name has the form of a temporary file: the target's name, a dot and six letters or
  // digits. The next two differ in the ending or in the file they belong to, and have to stay.
  std::ofstream(dir / "registry.ini.Ab3dE9") << "left by a writer that died";
  std::ofstream(dir / "registry.ini.bak") << "not a temporary file";
  std::ofstream(dir / "other.ini.Ab3dE9") << "another file's";

  ASSERT_TRUE(platform::rewriteFile(file, [](const std::string&) { return std::string("[A]\nx=2\n"); }, error));
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) names.push_back(entry.path().filename());
  // A directory is listed in no fixed order, so the names are sorted before the comparison.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"other.ini.Ab3dE9", "registry.ini", "registry.ini.bak"}));
  EXPECT_EQ(fileText(file), "[A]\nx=2\n");
}

}  // namespace
