// A ShellRequests for tests: records every table opened in the raw-table editor and every opening of the
// converter window.
#pragma once

#include <filesystem>
#include <vector>

#include "common/programs/shell_requests.h"

namespace testing_support {

class RecordingShell final : public common::ShellRequests {
 public:
  void DOOPENFILE(const std::filesystem::path& file) override { openedFiles.push_back(file); }
  void QOR_CONNECTC() override { ++converterOpenings; }

  std::vector<std::filesystem::path> openedFiles;
  int converterOpenings = 0;
};

}  // namespace testing_support
