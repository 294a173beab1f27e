// A Launcher for tests: records every link, local file and program start instead of running anything, and
// answers with the results the test sets.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "common/programs/launcher.h"

namespace testing_support {

struct StartedProgram {
  std::filesystem::path program;
  std::vector<std::string> arguments;
  std::filesystem::path folder;
};

class RecordingLauncher final : public common::Launcher {
 public:
  bool openLink(const std::string& url) override {
    links.push_back(url);
    return desktopAnswers;
  }
  bool openLocal(const std::filesystem::path& path) override {
    locals.push_back(path);
    return desktopAnswers;
  }
  int startProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                   const std::filesystem::path& folder) override {
    started.push_back({program, arguments, folder});
    return startError;
  }

  bool nothingStarted() const { return links.empty() && locals.empty() && started.empty(); }

  bool desktopAnswers = true;  // what the desktop's handlers answer
  int startError = 0;          // the errno of every program start
  std::vector<std::string> links;
  std::vector<std::filesystem::path> locals;
  std::vector<StartedProgram> started;
};

}  // namespace testing_support
