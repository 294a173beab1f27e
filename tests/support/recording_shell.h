// A ShellRequests for tests: records every table opened in the raw-table editor.
#pragma once

#include <filesystem>
#include <vector>

#include "common/programs/shell_requests.h"

namespace testing_support {

class RecordingShell final : public common::ShellRequests {
 public:
  void DOOPENFILE(const std::filesystem::path& file) override { openedFiles.push_back(file); }

  std::vector<std::filesystem::path> openedFiles;
};

}  // namespace testing_support
