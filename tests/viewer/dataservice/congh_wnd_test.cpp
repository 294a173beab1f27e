/*
 * Checks the supplier choice: which result each button gives and that a tick reaches the caller's
 * list. The helper opens the modal window and operates it from a timer, then returns the dialog
 * result.
 */
#include "viewer/dataservice/congh_wnd.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTimer>

#include "common/dataservice/import/service_import.h"
#include "tests/support/test_context.h"

namespace {

namespace ds = common::dataservice;

class CongHWnd : public ::testing::Test {
 protected:
  // Opens the choice over two suppliers, ticks the given rows, presses the button; the result.
  int choose(std::vector<int> ticks, const char* buttonName) {
    viewer::CONGH_WND window(nullptr, t.context, suppliers);
    EXPECT_TRUE(window.SETUP());
    // exec() blocks, so the clicks are queued beforehand and run inside its event loop. The
    // captured locals stay valid because exec() returns before they end.
    QTimer::singleShot(0, [&] {
      auto* list = window.findChild<QListWidget*>("LISTBOX1");
      for (int row : ticks) list->item(row)->setCheckState(Qt::Checked);
      window.findChild<QPushButton*>(buttonName)->click();
    });
    return window.exec();
  }

  testing_support::TestContext t;
  // Shared by the calls of a test, so a flag set by one choice is still there in the next. The
  // empty choice therefore runs first.
  std::vector<ds::SupplierListEntry> suppliers{{"ABC"}, {"Elektro-Nord (GmbH)."}};
};

TEST_F(CongHWnd, WeiterGivesWhetherASupplierIsTickedAbbrechenGivesUp) {
  EXPECT_EQ(choose({}, "PSHWEITER"), static_cast<int>(ds::SupplierChoice::NoneTicked));
  EXPECT_EQ(choose({1}, "PSHWEITER"), static_cast<int>(ds::SupplierChoice::Chosen));
  EXPECT_FALSE(suppliers[0].zugriff);
  EXPECT_TRUE(suppliers[1].zugriff) << "the tick sets the supplier's flag";
  EXPECT_EQ(choose({0}, "PSHCANCEL"), static_cast<int>(ds::SupplierChoice::Cancelled));
  viewer::CONGH_WND window(nullptr, t.context, suppliers);
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Connect GH-Auswahl"));
}

}  // namespace
