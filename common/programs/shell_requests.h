// What logic asks of the shell window that owns it: opening a table in the raw-table editor, the converter
// window of the data service.
// The shell implements it; tests hand in a recording fake. GUI thread only.
#pragma once

#include <filesystem>

namespace common {

class ShellRequests {
 public:
  virtual ~ShellRequests() = default;

  // The shell's DOOPENFILE(file, FALSE): opens the table in the raw-table editor so that the user can edit it.
  virtual void DOOPENFILE(const std::filesystem::path& file) = 0;
  // The shell's command QOR_CONNECTC: the converter window, from which the user starts the data-service
  // downloader.
  virtual void QOR_CONNECTC() = 0;
};

}  // namespace common
