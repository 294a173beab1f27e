// The update settings (PRGUpdate, UpdateDatum, Intervall, URL) against whether the converter's and the basic
// edition's main windows arm their update timer, on 17.12.2026.
#pragma once

#include <string>
#include <vector>

#include "common/strings/date.h"

namespace testing_support {

struct UpdateTimerCase {
  const char* prgUpdate;
  std::string updateDatum;
  const char* intervall;
  const char* url;
  bool armed;
};

inline constexpr const char* kUpdateServer = "https://www.example.org/update";

inline std::vector<UpdateTimerCase> updateTimerCases() {
  const std::string sixDaysAgo = (common::Date::fromYmd(2026, 12, 17) + (-6)).text();
  return {{"FALSE", "", "", kUpdateServer, false},  {"", "", "", kUpdateServer, true},
          {"TRUE", sixDaysAgo, "7", kUpdateServer, false}, {"", sixDaysAgo, "6", kUpdateServer, true},
          {"", "", "", "", false}};  // a fresh installation: no update settings
}

}  // namespace testing_support
