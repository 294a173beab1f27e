#include "common/backup/restore_swap.h"

#include <system_error>

#include "common/backup/data_backup.h"

namespace common {

namespace fs = std::filesystem;

std::string recoverRestoreSwap(const fs::path& dataFolder) {
  const fs::path folder = dataFolder.filename().empty() ? dataFolder.parent_path() : dataFolder;
  std::error_code ec;
  if (folder.empty() || fs::exists(fs::symlink_status(folder, ec))) return "";
  const fs::path staging = folder.parent_path() / kRestoreStagingName;
  const fs::path aside = folder.parent_path() / kRestoreAsideName;
  const bool staged = fs::is_directory(staging, ec);
  const bool setAside = fs::is_directory(aside, ec);
  // A staging folder alone may be a staging cut off before it was complete: only the set-aside folder
  // shows that the swap had begun.
  if (!setAside) return "";

  // The staging folder is complete once the swap begins, so the restore is finished with it.
  const fs::path from = staged ? staging : aside;
  fs::rename(from, folder, ec);
  if (ec) {
    return "Der Datenpfad\r\n" + folder.string() + "\r\nfehlt nach einer unterbrochenen Rücksicherung und konnte aus\r\n" +
           from.string() + "\r\nnicht wiederhergestellt werden.\r\n" + ec.message();
  }
  if (staged && setAside) fs::remove_all(aside, ec);
  return staged ? "Eine unterbrochene Rücksicherung wurde abgeschlossen:\r\n" + folder.string() +
                      "\r\nenthält die zurückgesicherten Daten."
                : "Nach einer unterbrochenen Rücksicherung wurde der Datenpfad\r\n" + folder.string() +
                      "\r\nmit den bisherigen Daten wiederhergestellt.";
}

}  // namespace common
