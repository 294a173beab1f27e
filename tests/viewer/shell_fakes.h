// Recording stand-ins for the shell's settings and table seams.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "viewer/shell/shell_services.h"

namespace testing_support {

class RecordingSettings final : public viewer::SettingsAccess {
 public:
  void saveSetting(const std::string& name, const std::string& value) override { saved[name] = value; }
  std::string readValue(const std::string& subkey, const std::string& name) override {
    const auto found = values.find(subkey + "|" + name);
    return found == values.end() ? std::string() : found->second;
  }

  std::map<std::string, std::string> saved;   // settings key: name -> value
  std::map<std::string, std::string> values;  // "subkey|name" -> value, for reading
};

class RecordingTables final : public viewer::TableHousekeeping {
 public:
  void closeGlobalTables() override { calls.push_back("closeGlobalTables"); }
  void deleteTempTables() override { calls.push_back("deleteTempTables"); }
  std::vector<std::string> calls;
};

}  // namespace testing_support
