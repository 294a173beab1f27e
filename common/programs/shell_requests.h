// What logic asks of the shell window that owns it: opening a table in the raw-table editor, the converter
// window of the data service, the online data correction.
// The shell implements it; tests hand in a recording fake. GUI thread only.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace common {

class ShellRequests {
 public:
  virtual ~ShellRequests() = default;

  // The shell's DOOPENFILE(file, FALSE): opens the table in the raw-table editor so that the user can edit it.
  virtual void DOOPENFILE(const std::filesystem::path& file) = 0;
  // The shell's command QOR_CONNECTC: the converter window, from which the user starts the data-service
  // downloader.
  virtual void QOR_CONNECTC() = 0;
  // The shell's KORREKTUR(list, date): the online data correction with the downloaded tables (names with
  // ".DBF", in the temp folder) and the correction date (yyyymmdd).
  virtual void KORREKTUR(const std::vector<std::string>& tables, const std::string& date) = 0;
};

}  // namespace common
