// A converter installation for tests: a program folder, the demo catalogue in the data folder "Daten_2627"
// with every table the start-up checks, "STDPARAM.DAT", a temp folder, and the settings a set-up leaves
// (InstallPath, TempPath, Setup), on a context whose store lies in a fresh temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "common/catalog/table_check_only.h"
#include "common/program_profile.h"
#include "common/settings/ini_file.h"
#include "common/settings/registry.h"
#include "tests/support/demo_catalogue.h"
#include "tests/support/local_time.h"
#include "tests/support/test_context.h"

namespace converter_test {

namespace fs = std::filesystem;

// 17.12.2026, 12:00 local time.
inline std::chrono::system_clock::time_point startTime() { return testing_support::localTime(2026, 12, 17, 12, 0); }

inline std::vector<std::string> captions(const testing_support::RecordingPrompter& prompter) {
  std::vector<std::string> out;
  for (const auto& message : prompter.messages()) out.push_back(message.caption);
  return out;
}

class ConverterTest : public ::testing::Test {
 protected:
  ConverterTest() {
    context.profile = common::converterProfile();
    context.folders.program = t.dir / "prog/";
    fs::create_directories(context.folders.program);
    fs::create_directories(temp);
    testing_support::buildDemoCatalogue(context, data);
    for (const std::string& name : common::catalog::checkedCatalogueTables()) {
      testing_support::addMissingTable(t.prompter, context, data, name);
    }
    for (const char* name : {"ARTGRUP", "VORTEXT"}) testing_support::addMissingTable(t.prompter, context, data, name);
    common::INIFILE((data / "STDPARAM.DAT").string())
        .WRITESTRING("PARAMETER", "ZU1", "15")
        .WRITESTRING("PARAMETER", "ZU2", "20")
        .WRITESTRING("PARAMETER", "BZFAKT", "1,000");
    setting("InstallPath", data.string() + "/");
    setting("TempPath", temp.string() + "/");
    setting("Setup", common::kReleaseVersion);
    context.folders.data.clear();
    t.prompter.clear();
  }

  void setting(std::string_view name, std::string_view value) {
    common::SAVEREG_EINZELWERT(context, "HKCU", "", name, value);
  }
  std::string stored(std::string_view name) { return common::GETREG_EINZELWERT(context, "HKCU", "", name); }

  testing_support::TestContext t;
  common::Context& context = t.context;
  fs::path data = t.dir / "Daten_2627";
  fs::path temp = t.dir / "temp";
};

}  // namespace converter_test
