/*
 * Decides from the stored date and interval whether an update check is due, and turns a clock time
 * into the local day.
 */
#include "common/dataservice/update/update_schedule.h"

#include <ctime>

#include "common/strings/number_text.h"
#include "common/strings/text.h"

namespace common {

bool updateCheckDue(std::string_view updateDatum, std::string_view intervall, Date today) {
  const Date last = Date::fromText(alltrim(updateDatum));
  const auto days = static_cast<long long>(val(alltrim(intervall)));
  // Due on the last day itself: 01.05. plus 7 is due from 08.05. on.
  return (last + days) <= today;
}

Date localDay(std::chrono::system_clock::time_point now) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  // tm_year counts from 1900 and tm_mon from 0.
  return Date::fromYmd(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1),
                       static_cast<unsigned>(local.tm_mday));
}

}  // namespace common
