// The update settings (PRGUpdate, UpdateDatum, Intervall) against whether the converter's and the basic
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
  bool armed;
};

inline std::vector<UpdateTimerCase> updateTimerCases() {
  const std::string sixDaysAgo = (common::Date::fromYmd(2026, 12, 17) + (-6)).text();
  return {{"FALSE", "", "", false}, {"", "", "", true}, {"TRUE", sixDaysAgo, "7", false}, {"", sixDaysAgo, "6", true}};
}

}  // namespace testing_support
