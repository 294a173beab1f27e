/*
 * Decides whether the shell may close and tidies up when it does. confirmClose is the entry point;
 * the other functions serve its clean-up of the download folder. Geometry and session stamp are
 * stored before the question, so they are kept even when the user answers No. File-system errors
 * arrive as error codes, so they end a folder scan or skip one file instead of throwing into the
 * close.
 */
#include "viewer/shell/close_request.h"

#include <ctime>

#include "common/strings/date_conversion.h"
#include "common/strings/text.h"

namespace viewer {
namespace {

std::tm localDate(Clock::time_point point) {
  const std::time_t seconds = Clock::to_time_t(point);
  std::tm local{};
  localtime_r(&seconds, &local);
  return local;
}

// Days since the epoch of the local calendar date.
long calendarDay(Clock::time_point point) {
  const std::tm local = localDate(point);
  // tm_year counts from 1900 and tm_mon from 0: 1 March 2024 arrives as 124, 2, 1.
  const std::chrono::year_month_day date{std::chrono::year(local.tm_year + 1900),
                                         std::chrono::month(static_cast<unsigned>(local.tm_mon + 1)),
                                         std::chrono::day(static_cast<unsigned>(local.tm_mday))};
  return std::chrono::sys_days(date).time_since_epoch().count();
}

Clock::time_point toSystemClock(std::filesystem::file_time_type fileTime) {
  return std::chrono::time_point_cast<Clock::duration>(std::filesystem::file_time_type::clock::to_sys(fileTime));
}

bool endsWithNoCase(const std::string& name, const std::string& suffix) {
  // The size test comes first, since a name shorter than the suffix would make the substr position
  // wrap around.
  return name.size() >= suffix.size() &&
         common::lower(name.substr(name.size() - suffix.size())) == common::lower(suffix);
}

void eraseLastUpdate(const std::filesystem::path& folder) {
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (common::lower(it->path().filename().string()) == "lastupdate.txt") {
      std::error_code ignored;
      std::filesystem::remove(it->path(), ignored);
    }
  }
}

}  // namespace

void eraseOldRequestLogs(const std::filesystem::path& folder, Clock::time_point now) {
  const long today = calendarDay(now);
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (!it->is_regular_file(error) || !endsWithNoCase(it->path().filename().string(), "_Request.log")) continue;
    std::error_code timeError;
    const auto changed = std::filesystem::last_write_time(it->path(), timeError);
    if (timeError) continue;
    // Whole days count, not hours: a file changed on 1 March at 23:59 stays on 31 March (30) and
    // goes on 1 April at 00:01 (31).
    if (today - calendarDay(toSystemClock(changed)) > 30) {
      std::error_code ignored;
      std::filesystem::remove(it->path(), ignored);
    }
  }
}

bool confirmClose(common::Context& context, SettingsAccess& settings, TableHousekeeping& tables,
                  const common::WindowGeometry& geometry, Clock::time_point now, const std::function<void()>& pumpEvents) {
  context.windowSettings().saveGeometry("STANDARDSHELLWINDOW", geometry);
  settings.saveSetting("LastSession", common::sessionStamp(now));

  // Returns before "LastExe" is cleared, so the program file that startSibling stored there
  // survives this way of closing.
  if (context.switches.closeWithoutQuestion) {
    tables.closeGlobalTables();
    tables.deleteTempTables();
    return true;
  }

  if (pumpEvents) pumpEvents();
  if (!context.prompter().question("Anfrage", "Möchten Sie die Anwendung wirklich beenden ?")) return false;

  tables.deleteTempTables();
  const std::string downloads = common::alltrim(settings.readValue("Software\\SORBA\\QOR_ConnectC", "DL_Path"));
  // Without a configured download folder there is nothing to scan.
  if (!downloads.empty()) {
    eraseOldRequestLogs(downloads, now);
    eraseLastUpdate(downloads);
  }
  settings.saveSetting("LastExe", "");
  return true;
}

}  // namespace viewer
