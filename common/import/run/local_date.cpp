/*
 * Turns the system clock into a calendar day in the machine's time zone.
 */
#include "common/import/run/local_date.h"

#include <ctime>

namespace common::import {

Date localToday() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm counts years from 1900 and months from 0: March 2024 arrives as 124 and 2.
  return Date::fromYmd(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1),
                       static_cast<unsigned>(local.tm_mday));
}

}  // namespace common::import
