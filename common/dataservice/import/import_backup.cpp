/*
 * Copies a data folder and tells the outcome in one of two ways: a failure as a box of the
 * Prompter, a success as a notice of the desk. BACKUP adds only the dated target and the closing
 * sentence, so copyDataFolder also serves callers with a target and text of their own.
 */
#include "common/dataservice/import/import_backup.h"

#include <string>

#include "common/dataservice/update/data_package.h"
#include "common/files/xcopy.h"

namespace common {

bool copyDataFolder(Prompter& owner, UpdateDesk& desk, const std::filesystem::path& dataFolder,
                    const std::filesystem::path& backup, std::string_view noticeEnd,
                    const platform::CopyHooks& hooks) {
  // Leaving here keeps the success notice from naming a folder whose copy is incomplete.
  if (!PX_XCOPY(owner, dataFolder, backup, false, nullptr, hooks)) {
    owner.information("Backup", "Ein Backup der QOR-Ursprungsdaten konnte nicht durchgeführt werden.");
    return false;
  }
  desk.statusNotice("Backup", "Es wurde soeben ein Backup der aktuellen QOR-Daten im Ordner\r\n" + backup.string() +
                                  "\r\ndurchgeführt." + std::string(noticeEnd));
  return true;
}

bool BACKUP(Prompter& owner, UpdateDesk& desk, const std::filesystem::path& dataFolder,
            const platform::CopyHooks& hooks) {
  // The time is read once, so the folder that is filled and the folder named in the notice are the
  // same.
  return copyDataFolder(owner, desk, dataFolder, backupFolder(dataFolder, desk.now()),
                        "\r\nSie können im QOR-Viewer ggf. auf diesen Pfad zurück schalten.", hooks);
}

}  // namespace common
