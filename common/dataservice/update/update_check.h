// The main program's update check (INTERNETUPDATE): reads the update settings, fetches the server's version
// file and offers, first match wins, a newer program set-up or update, the edition's data package or an
// online data correction; around that it runs the data-service date check and shows the server's notice.
// A downloaded program or package is saved and never started: the user is told where it is.
// GUI thread only.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/context.h"
#include "common/dataservice/update/date_check.h"
#include "common/dataservice/update/edition_year.h"
#include "common/dataservice/update/update_desk.h"
#include "common/programs/shell_requests.h"
#include "common/prompter.h"
#include "common/strings/date.h"
#include "platform/http_client.h"

namespace common {

// The update settings of the current user's settings key.
struct UpdateSettings {
  std::string url;
  std::string versionFile;
  std::string setupFile;
  std::string updateFile;
};
UpdateSettings readUpdateSettings(Context& context);

// Whether a program's start runs the update check: PRGUpdate "TRUE" (any case) or empty, the check due by
// UpdateDatum and Intervall (updateCheckDue), and a server address stored. A fresh installation, whose
// installer wrote no update settings, is not checked at start; the manual check still names what is missing.
bool startupCheckRuns(Context& context, std::string_view prgUpdate, std::string_view updateDatum,
                      std::string_view intervall, Date today);

// One line (ended by CR LF) per invalid setting; empty when all are valid. The program names may end in
// ".EXE" or ".MSI", with exeOnly (the converter) only in ".EXE".
std::string updateSettingsFaults(const UpdateSettings& settings, bool exeOnly = false);

// The address without "http://" and "https://": the host up to the first "/", the server folder from there
// on with a closing "/" (empty without a "/").
struct ServerAddress {
  std::string host;
  std::string folder;
};
ServerAddress splitServerAddress(std::string_view url);

// The values of the version file, trimmed; dates as yyyymmdd ("" when missing or no date). The correction
// date stays as the file has it.
struct VersionValues {
  std::string setup;
  std::string update;
  std::string package;
  std::string correctionTables;  // base names separated by ";"
  std::string correctionDate;
};
VersionValues readVersionFile(Prompter& owner, const std::filesystem::path& file);

// The base names of the correction tables in order; false in complete when a name is no plain base name
// (letters, digits, "_" and "-"): such a name is left out.
struct CorrectionTables {
  std::vector<std::string> names;
  bool complete = true;
};
CorrectionTables correctionTables(std::string_view list);

// What the version file offers against the program date and the data date (yyyymmdd), first match wins.
// DataPackage: the package date lies after the edition year's start (the package update decides further);
// after a package that was not taken, the choice goes on without it.
enum class UpdateCase { Setup, Update, DataPackage, Correction, Nothing };
UpdateCase chooseUpdateCase(const VersionValues& values, std::string_view programDate, std::string_view dataDate,
                            const EditionYear& year, bool packageDone = false);

// TRUE when the server offers a set-up or update newer than the program, whatever the user answers; the
// file is then saved in the temp folder when the user wants it. testRoute: tests only.
bool INTERNETUPDATE(Prompter& owner, Context& context, ShellRequests& shell, UpdateDesk& desk,
                    const platform::HttpTestRoute& testRoute = {});

// The converter's form, which only tells and never updates: the settings as above with ".EXE" names only;
// nothing is fetched but the version file, "alarm.txt" and the data service's date (QORCONNECTPRUEFUNG in its
// NotifyOnly form), nothing is started. A correction is told alone ("Hinweis", then FALSE); a data package of
// the edition year newer than the data is told, then the version box; a set-up or update is told after the
// version box and the server's notice with "Starten Sie für das Setup (Update) den QOR-Viewer !", and then the
// result is TRUE: the caller closes the converter.
bool INTERNETUPDATE(Prompter& owner, Context& context, NotifyOnly, UpdateDesk& desk,
                    const platform::HttpTestRoute& testRoute = {});

}  // namespace common
