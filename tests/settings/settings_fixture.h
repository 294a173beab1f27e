// A settings-program installation for tests: a program folder, the demo catalogue in the data folder
// "Daten_2425" with its STDPARAM.DAT, a temp folder and the settings a set-up leaves (InstallPath, TempPath, Setup), on a context
// whose store lies in a fresh temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "common/program_profile.h"
#include "common/settings/ini_file.h"
#include "common/tables/table_objects.h"
#include "common/settings/registry.h"
#include "tests/support/demo_catalogue.h"
#include "tests/support/local_time.h"
#include "tests/support/test_context.h"

namespace settings_test {

namespace fs = std::filesystem;

// 17.12.2026, 12:00 local time.
inline std::chrono::system_clock::time_point startTime() { return testing_support::localTime(2026, 12, 17, 12, 0); }

// The constructor builds everything on disk before a test body runs, so derived fixtures and tests
// can go straight to changing single settings.
class SettingsTest : public ::testing::Test {
 protected:
  SettingsTest() {
    context.profile = common::settingsProfile();
    context.folders.program = t.dir / "prog/";
    fs::create_directories(context.folders.program);
    fs::create_directories(temp);
    testing_support::buildDemoCatalogue(context, data);
    for (std::string_view table : common::kMainTables) testing_support::addMissingTable(t.prompter, context, data, table);
    // The window's wage parameters come from here: PK1, LOHN1, PK2 and LOHN2 become LohnParam
    // 14,25;45,74;17,53;52,22.
    common::INIFILE((data / "STDPARAM.DAT").string())
        .WRITESTRING("PARAMETER", "PK1", "14,25")
        .WRITESTRING("PARAMETER", "LOHN1", "45,74")
        .WRITESTRING("PARAMETER", "PK2", "17,53")
        .WRITESTRING("PARAMETER", "LOHN2", "52,22")
        .WRITESTRING("PARAMETER", "ZU1", "20,0")
        .WRITESTRING("PARAMETER", "ZU2", "35,0")
        .WRITESTRING("PARAMETER", "BZFAKT", "1,000")
        .WRITESTRING("PARAMETER", "MWST", "19,0");
    setting("InstallPath", dataPath());
    setting("TempPath", temp.string() + "/");
    // Must match the program's release, otherwise the start-up ends with a version conflict.
    setting("Setup", common::kReleaseVersion);
    // Left empty so that a start-up test proves the folder came from InstallPath. Tests without a
    // start-up set it themselves.
    context.folders.data.clear();
    t.prompter.clear();
  }

  std::string dataPath() const { return data.string() + "/"; }
  void setting(std::string_view name, std::string_view value) {
    common::SAVEREG_EINZELWERT(context, "HKCU", "", name, value);
  }
  // Reads the store itself, not the values the context has already loaded, so it shows what was
  // really written.
  std::string stored(std::string_view name) { return common::GETREG_EINZELWERT(context, "HKCU", "", name); }
  std::vector<std::string> captions() const {
    std::vector<std::string> out;
    for (const auto& message : t.prompter.messages()) out.push_back(message.caption);
    return out;
  }
  // Needs at least one recorded message; back() on an empty list is undefined.
  const testing_support::RecordedMessage& last() const { return t.prompter.messages().back(); }

  // Must stay the first member: context, data and temp are initialised from it in the order they
  // are declared.
  testing_support::TestContext t;
  common::Context& context = t.context;
  fs::path data = t.dir / "Daten_2425";
  fs::path temp = t.dir / "temp";
};

}  // namespace settings_test
