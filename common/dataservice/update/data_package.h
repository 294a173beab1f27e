// The data package of the edition year (ZIPBACKUP): offered when the server's package is newer than the
// data, saved into the data folder and never started; the user is told where it is, after the offer of a
// backup copy of the data folder. Also the backup copy that the online correction offers too.
// GUI thread only.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

#include "common/context.h"
#include "common/dataservice/update/update_desk.h"
#include "common/prompter.h"
#include "platform/http_client.h"

namespace common {

// The package's name in the data folder: "Daten" + (the period's last two digits as a number, minus one) +
// "_cd.exe"; "2324" gives "Daten23_cd.exe". Empty for a period without a number in its last two characters.
std::string dataPackageFileName(std::string_view period);
// The same name with ".exa", as the server holds it and the messages show it.
std::string dataPackageServerName(std::string_view period);

// The data folder's backup beside it: its name + "_Backup_" + yyyymmdd + "_" + hhmmss of now, with "/".
std::filesystem::path backupFolder(const std::filesystem::path& dataFolder, std::chrono::system_clock::time_point now);

// The question caption / reason + where the backup would go; on Yes the data folder is copied into the
// backup folder of now and the outcome told (a notice "Backup", or the box "Backup" when a file was not
// copied).
void offerBackup(Prompter& owner, UpdateDesk& desk, const std::string& caption, const std::string& reason,
                 const std::filesystem::path& dataFolder);

// packageDate: yyyymmdd; host and serverFolder as split from the update address. The package is never
// started, so the update check always goes on after it.
void ZIPBACKUP(Prompter& owner, Context& context, UpdateDesk& desk, std::string_view packageDate,
               std::string_view host, std::string_view serverFolder, const platform::HttpTestRoute& testRoute = {});

}  // namespace common
