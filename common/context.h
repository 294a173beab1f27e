// The process-wide state of one running program: folders, switches, the cancel flag and the user
// interface seams. Start-up creates one and hands it to every window and long run; tests build their own
// on temporary folders. Not thread-safe: the program works on its GUI thread.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "common/edition/edition_values.h"
#include "common/settings/file_secret_store.h"
#include "common/settings/global_settings.h"
#include "common/tables/global_tables.h"
#include "common/programs/launcher.h"
#include "common/progress.h"
#include "common/prompter.h"
#include "common/program_profile.h"
#include "common/window/wait.h"
#include "common/settings/window_settings.h"
#include "platform/instance_registry.h"
#include "platform/settings_store.h"

namespace common {

struct Folders {
  std::filesystem::path program;   // the installation: resources beside the executable
  std::filesystem::path data;      // the data folder of the current edition
  std::filesystem::path download;  // data folder + "Download/"
  std::filesystem::path temp;      // the user's temporary tables
};

struct Switches {
  bool closeWithoutQuestion = false;  // a sibling program is being started: close without asking
  bool billOfMaterial = true;         // cleared by windows that find the bill tables empty
  bool preText = false;               // the pre-text table is in use
  bool alarm = false;
  bool dataServiceAvailable = true;
  bool resourceNotice = false;
  bool wordFormatToldOnce = false;  // the user knows that Word documents are written as DOCX whatever the format
};

class Context {
 public:
  Context(Prompter& prompter, Progress& progress) : m_prompter(&prompter), m_progress(&progress) {}

  Prompter& prompter() const { return *m_prompter; }
  Progress& progress() const { return *m_progress; }
  // The window programs put their progress dialog here once their main window exists; it must outlive the
  // context's use of it.
  void setProgress(Progress& progress) { m_progress = &progress; }

  // The wait of lock retries and pauses (ZEITSCHLEIFE): the thread sleeps until a window program sets
  // its event-loop waiter; the waiter must outlive the context's use of it.
  Waiter& waiter() const { return m_waiter ? *m_waiter : m_sleepWaiter; }
  void setWaiter(Waiter& waiter) { m_waiter = &waiter; }

  // Files, folders and links handed to the desktop, and outside programs started: nothing is started until
  // the program sets the desktop's launcher, which must outlive the context's use of it.
  Launcher& launcher() const { return m_launcher ? *m_launcher : m_noLauncher; }
  void setLauncher(Launcher& launcher) { m_launcher = &launcher; }

  // Window geometry and the window limit switch: kept in memory until start-up sets the settings store.
  WindowSettings& windowSettings() const { return m_windowSettings ? *m_windowSettings : m_memoryWindowSettings; }
  void setWindowSettings(WindowSettings& settings) { m_windowSettings = &settings; }

  // The running program: viewer unless its main says otherwise.
  ProgramProfile profile = viewerProfile();
  Folders folders;
  Switches switches;
  // The shared table objects (A_Server ... Z_Server) and the table settings of the run.
  GlobalTables tables;
  // The edition period, chapter list and position-number scheme of the data folder.
  EditionValues edition;

  // The process-wide cancel flag: cleared by every long run before its first record, tested after each.
  bool cancel = false;
  // The process-wide byte counter: bytes read so far from the file being imported. Readers reset it before
  // a file and compare it with the file size for their progress (common/files/record_io.h adds to it).
  uint32_t byteCounter = 0;

  // The settings store, where secret values go instead, and the settings read from them at start-up.
  // Tests put the store and the secrets on temporary folders.
  platform::SettingsStore store = platform::SettingsStore::fromEnvironment();
  std::shared_ptr<SecretStore> secrets =
      std::make_shared<FileSecretStore>(platform::SettingsStore::userFolderFromEnvironment() / "secrets.ini");
  GlobalSettings settings;
  // This program's single-instance lock, when start-up published one (not owned); the edition switch hands
  // it over to the instance it starts.
  platform::InstanceRegistry* instances = nullptr;

 private:
  Prompter* m_prompter;
  Progress* m_progress;
  Waiter* m_waiter = nullptr;
  mutable SleepWaiter m_sleepWaiter;
  Launcher* m_launcher = nullptr;
  mutable NoLauncher m_noLauncher;
  WindowSettings* m_windowSettings = nullptr;
  mutable MemoryWindowSettings m_memoryWindowSettings;
};

}  // namespace common
