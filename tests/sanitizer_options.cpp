// Sanitizer, Qt and settings-store settings built into every test program. gtest_discover_tests hands only the first entry
// of an ENVIRONMENT list on to the discovered tests, so the test programs carry these themselves, and they
// also hold when a test program is run by hand.
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

extern "C" {

const char* __lsan_default_options() { return "suppressions=" QOR_SOURCE_DIR "/tests/lsan.supp:print_suppressions=0"; }

const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }

}  // extern "C"

namespace {

// Headless unless a platform was chosen.
const bool kHeadless = [] { return setenv("QT_QPA_PLATFORM", "offscreen", 0) == 0; }();

// The settings store of the user and of the machine in a folder of the test program's own, removed at its
// end, so no test writes the real stores or sees what another test left there. Programs a test starts
// share the folder of the test (QOR_TEST_SETTINGS).
std::string g_settingsFolder;
const bool kPrivateSettings = [] {
  if (std::getenv("QOR_TEST_SETTINGS")) return true;
  std::string pattern = (std::filesystem::temp_directory_path() / "qor-test-settings-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return false;
  g_settingsFolder = pattern;
  setenv("QOR_TEST_SETTINGS", g_settingsFolder.c_str(), 1);
  setenv("QOR_CONFIG_HOME", (g_settingsFolder + "/user").c_str(), 1);
  setenv("QOR_SYSTEM_CONFIG_DIR", (g_settingsFolder + "/machine").c_str(), 1);
  return std::atexit([] {
           std::error_code ignored;
           std::filesystem::remove_all(g_settingsFolder, ignored);
         }) == 0;
}();

}  // namespace
