// Every window of the settings program can be read at the size it opens with and enlarged: no caption is
// cut and no two controls lie over each other, also with a larger desktop font.
#include <gtest/gtest.h>

#include <fstream>

#include "settings/paths/pfad_wnd.h"
#include "settings/wages/lomopara_wnd.h"
#include "tests/settings/settings_fixture.h"
#include "tests/support_qt/window_readability.h"
#include "ui/windows/metnot_wnd.h"

namespace {

using namespace settings_test;
using testing_support::expectReadableOpenedAndEnlarged;

struct SettingsWindowCaptions : SettingsTest {
  SettingsWindowCaptions() {
    context.folders.data = dataPath();
    testing_support::addMissingTable(t.prompter, context, data, "LOHNMONT");
    t.prompter.clear();
  }

  void checkEveryWindow() {
    settings::PFAD_WND window(nullptr, context, [] { return startTime(); });
    ASSERT_TRUE(window.SETUP());
    expectReadableOpenedAndEnlarged(window);
    // The wage editor as the user opens it and in the maintainer mode, with all its controls.
    for (const bool maintainer : {false, true}) {
      if (maintainer) std::ofstream(context.folders.program / "zevor.dat") << "x";
      settings::LOMOPARA_WND wages(&window, context);
      ASSERT_TRUE(wages.SETUP());
      expectReadableOpenedAndEnlarged(wages);
    }
    ui::METNOT_WND pages(&window, context);
    ASSERT_TRUE(pages.SETUP());
    expectReadableOpenedAndEnlarged(pages);
  }
};

TEST_F(SettingsWindowCaptions, EveryWindowShowsItsCaptionsWhole) { checkEveryWindow(); }

TEST_F(SettingsWindowCaptions, EveryWindowShowsItsCaptionsWholeInALargerFont) {
  const testing_support::LargerApplicationFont larger;
  checkEveryWindow();
}

}  // namespace
