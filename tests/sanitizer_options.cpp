// Sanitizer and Qt settings built into every test program. gtest_discover_tests hands only the first entry
// of an ENVIRONMENT list on to the discovered tests, so the test programs carry these themselves, and they
// also hold when a test program is run by hand.
#include <cstdlib>

extern "C" {

const char* __lsan_default_options() { return "suppressions=" QOR_SOURCE_DIR "/tests/lsan.supp:print_suppressions=0"; }

const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }

}  // extern "C"

namespace {

// Headless unless a platform was chosen.
const bool kHeadless = [] { return setenv("QT_QPA_PLATFORM", "offscreen", 0) == 0; }();

}  // namespace
