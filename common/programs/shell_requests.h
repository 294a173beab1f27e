// What the start-up steps ask of the shell window that owns them: opening a table in the raw-table editor.
// The shell implements it; tests hand in a recording fake. GUI thread only.
#pragma once

#include <filesystem>

namespace common {

class ShellRequests {
 public:
  virtual ~ShellRequests() = default;

  // The shell's DOOPENFILE(file, FALSE): opens the table in the raw-table editor so that the user can edit it.
  virtual void DOOPENFILE(const std::filesystem::path& file) = 0;
};

}  // namespace common
