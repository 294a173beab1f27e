// Recording stand-ins for the shell's settings and table seams, and the fixture of the shell tests.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "common/context.h"
#include "tests/support/recording_prompter.h"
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

// What a test of a shell window needs: a recording prompter in its context and the recording seams.
struct ShellFixture : ::testing::Test {
  testing_support::RecordingPrompter prompter;
  common::NullProgress progress;
  common::Context context{prompter, progress};
  testing_support::RecordingSettings settings;
  testing_support::RecordingTables tables;
};

}  // namespace testing_support
