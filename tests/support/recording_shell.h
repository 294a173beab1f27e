// A ShellRequests for tests: records every table opened in the raw-table editor, every opening of the
// converter window and every correction asked for.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "common/programs/shell_requests.h"

namespace testing_support {

class RecordingShell final : public common::ShellRequests {
 public:
  void DOOPENFILE(const std::filesystem::path& file) override { openedFiles.push_back(file); }
  void QOR_CONNECTC() override { ++converterOpenings; }
  void KORREKTUR(const std::vector<std::string>& tables, const std::string& date) override {
    corrections.emplace_back(tables, date);
  }

  std::vector<std::filesystem::path> openedFiles;
  int converterOpenings = 0;
  std::vector<std::pair<std::vector<std::string>, std::string>> corrections;
};

}  // namespace testing_support
