// What a table creator takes from the process-wide settings that the context does not carry yet. Until the
// global settings hold them, the caller hands them in; the start-up fills them once.
#pragma once

#include <functional>
#include <string>

namespace common::catalog {

struct CreationSettings {
  // The decimals setting (Nachkomma): decimals of the money fields of P_TEMP.
  int decimals = 2;
  // Writes one value of the settings key (here only "StartGH"); not called when empty.
  std::function<void(const std::string& valueName, const std::string& value)> saveSetting;
};

}  // namespace common::catalog
