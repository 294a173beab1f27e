// When the programs look for updates at their start: the date of the last check plus the interval of days.
#pragma once

#include <chrono>
#include <string_view>

#include "common/strings/date.h"

namespace common {

// The update check is due when the date updateDatum (dd.mm.yyyy; empty or invalid counts as the empty
// date, before every day) plus intervall days (empty or no number: 0) is not later than today.
bool updateCheckDue(std::string_view updateDatum, std::string_view intervall, Date today);

// The local calendar day of a point in time.
Date localDay(std::chrono::system_clock::time_point now);

}  // namespace common
