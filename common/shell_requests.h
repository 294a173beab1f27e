// What the start-up checks and the edition steps ask of the shell window that owns them: rebuilding index
// files and opening a table in the raw-table editor. The shell implements it; tests hand in a recording fake.
// GUI thread only.
#pragma once

#include <filesystem>
#include <string>

namespace common {

class ShellRequests {
 public:
  virtual ~ShellRequests() = default;

  // The shell's REINDEX: rebuilds the standard index files of the tables the table set selects (a table name,
  // "RIRE", "ELDA", or empty for all), only tag when it is not empty; asks first when ask. True when every
  // selected table opened and every selected tag was built. Reports its own failures.
  virtual bool REINDEX(bool ask, const std::string& tableSet, const std::string& tag) = 0;

  // The shell's DOOPENFILE(file, FALSE): opens the table in the raw-table editor so that the user can edit it.
  virtual void DOOPENFILE(const std::filesystem::path& file) = 0;
};

}  // namespace common
