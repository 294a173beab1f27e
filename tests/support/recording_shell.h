// A ShellRequests for tests: records every re-index request and every table opened in the raw-table editor,
// and answers re-index requests with a set result (or a step the test gives).
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/shell_requests.h"

namespace testing_support {

struct ReindexRequest {
  bool ask;
  std::string tableSet;
  std::string tag;
  friend bool operator==(const ReindexRequest&, const ReindexRequest&) = default;
};

class RecordingShell final : public common::ShellRequests {
 public:
  bool REINDEX(bool ask, const std::string& tableSet, const std::string& tag) override {
    reindexRequests.push_back({ask, tableSet, tag});
    return onReindex ? onReindex(reindexRequests.back()) : reindexResult;
  }
  void DOOPENFILE(const std::filesystem::path& file) override { openedFiles.push_back(file); }

  bool reindexResult = true;
  std::function<bool(const ReindexRequest&)> onReindex;
  std::vector<ReindexRequest> reindexRequests;
  std::vector<std::filesystem::path> openedFiles;
};

}  // namespace testing_support
