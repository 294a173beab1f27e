// How the program hands files, folders and links to the desktop and starts outside programs: the one seam
// between the program and what the desktop runs. The program sets the desktop's launcher
// (ui/desktop_launcher.h) in its context; tests record the calls instead. Failures come back as values; the
// callers (common/programs/outside_programs.h) turn them into the user's messages. GUI thread only.
#pragma once

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

namespace common {

class Launcher {
 public:
  virtual ~Launcher() = default;

  // Opens a web address (http or https) or a mail link ("mailto:...") with the desktop's handler. False
  // when no handler took it.
  virtual bool openLink(const std::string& url) = 0;
  // Opens an existing local file or folder with the desktop's handler: the file manager for a folder, the
  // program associated with a file's type for a file. False when no handler took it.
  virtual bool openLocal(const std::filesystem::path& path) = 0;
  // Starts program with arguments as its argument list, never through a shell, in folder (the program's
  // own working folder when empty). 0 once it runs, else the errno why it could not be started.
  virtual int startProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                           const std::filesystem::path& folder) = 0;
};

// The context's launcher until the program sets the desktop's: it opens and starts nothing and says so.
class NoLauncher final : public Launcher {
 public:
  bool openLink(const std::string&) override { return false; }
  bool openLocal(const std::filesystem::path&) override { return false; }
  int startProgram(const std::filesystem::path&, const std::vector<std::string>&,
                   const std::filesystem::path&) override {
    return ENOSYS;
  }
};

}  // namespace common
