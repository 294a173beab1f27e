// Every window of the basic edition, opened on the demo catalogue, can be read at the size it opens with and
// enlarged: no caption is cut and no two controls lie over each other, also with a larger desktop font.
#include <gtest/gtest.h>

#include <QTreeWidget>

#include "basic/parameters/para_wnd.h"
#include "basic/search/tsuch_wnd.h"
#include "tests/basic/main_window/kap_view_fixture.h"
#include "tests/support_qt/window_readability.h"
#include "ui/windows/helpabout.h"
#include "ui/windows/metnot_wnd.h"

namespace {

using namespace basic_test;
using testing_support::expectReadable;
using testing_support::expectReadableOpenedAndEnlarged;

struct BasicWindowCaptions : KapView {
  void checkEveryWindow() {
    // The main window as it opens, and with a group listed and its first position shown.
    expectReadableOpenedAndEnlarged(*w);
    choose("01.01 ");
    expectReadable(*w, "_listed");
    {
      basic::PARA_WND dialog(w.get(), context);
      ASSERT_TRUE(dialog.SETUP());
      expectReadableOpenedAndEnlarged(dialog);
      ui::METNOT_WND pages(&dialog, context);
      ASSERT_TRUE(pages.SETUP());
      expectReadableOpenedAndEnlarged(pages);
    }
    {
      basic::TSUCH_WND search(w.get(), context);
      ASSERT_TRUE(search.SETUP());
      expectReadableOpenedAndEnlarged(search);
      search.PSHCANCEL();
    }
    {
      ui::HELPABOUT about(w.get(), context);
      ASSERT_TRUE(about.SETUP());
      expectReadableOpenedAndEnlarged(about);
    }
  }
};

TEST_F(BasicWindowCaptions, EveryWindowShowsItsCaptionsWhole) { checkEveryWindow(); }

TEST_F(BasicWindowCaptions, EveryWindowShowsItsCaptionsWholeInALargerFont) {
  const testing_support::LargerApplicationFont larger;
  // The main window is fitted to the font it is built with.
  context.switches.closeWithoutQuestion = true;
  w->done(2);
  w = std::make_unique<basic::KAP_WND>(nullptr, context, [] { return false; }, startTime);
  ASSERT_TRUE(w->SETUP());
  checkEveryWindow();
}

}  // namespace
