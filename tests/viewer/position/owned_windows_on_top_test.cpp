// On a desktop the modeless windows the position window opens stay above it whatever the user clicks in it:
// a text box (the Info field), the position number, the bill list, one click after the other. Read from the window manager's own
// stacking order, so the test runs only on X11 under a window manager (run_under_x11.sh).
#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QTreeView>

#include "common/tables/table_objects.h"
#include "tests/support/demo_catalogue.h"
#include "tests/support/recording_waiter.h"
#include "tests/support/test_context.h"
#include "viewer/position/qorv_wnd.h"

namespace {

namespace fs = std::filesystem;

// The client windows, bottom to top, as the window manager stacks them (_NET_CLIENT_LIST_STACKING).
std::vector<WId> stacking() {
  QProcess xprop;
  xprop.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
  xprop.waitForFinished();
  std::vector<WId> windows;
  const QRegularExpression id(QStringLiteral("0x[0-9a-fA-F]+"));
  for (const auto& match : id.globalMatch(QString::fromLatin1(xprop.readAllStandardOutput()))) {
    windows.push_back(static_cast<WId>(match.captured().toULongLong(nullptr, 16)));
  }
  return windows;
}

// Whether the window manager stacks above over below; false when it does not list both.
bool stacksAbove(const QWidget& above, const QWidget& below) {
  const std::vector<WId> order = stacking();
  const auto top = std::find(order.begin(), order.end(), above.winId());
  const auto bottom = std::find(order.begin(), order.end(), below.winId());
  return top != order.end() && bottom != order.end() && top > bottom;
}

class OwnedWindowsOnTop : public ::testing::Test {
 protected:
  OwnedWindowsOnTop() {
    context.folders.temp = t.dir.path() / "temp";
    context.folders.program = t.dir.path() / "program/";
    fs::create_directories(context.folders.temp);
    fs::create_directories(context.folders.program);
    context.setWaiter(waiter);
    context.edition.POSNR_LAENGE = 11;
    context.edition.POSNR_SCHEMA = "225";
    testing_support::buildDemoCatalogue(context, t.dir.path() / "DATEN_2627/");
  }
  ~OwnedWindowsOnTop() override { common::DATABASECLOSE(context.tables); }

  testing_support::TestContext t;
  common::Context& context = t.context;
  testing_support::RecordingWaiter waiter;
};

TEST_F(OwnedWindowsOnTop, AfterAClickIntoThePositionWindow) {
  if (QGuiApplication::platformName() != QStringLiteral("xcb") || qEnvironmentVariableIsEmpty("QOR_WINDOW_MANAGER")) {
    GTEST_SKIP() << "needs a window manager on X11";
  }
  // The position window as the shell shows it: modal over the shell. The window manager stacks a modal
  // window above the windows it owns itself whenever it raises it.
  QWidget shell;
  shell.resize(1000, 700);
  shell.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&shell));
  viewer::QORV_WND position(&shell, context);
  ASSERT_TRUE(position.SETUP());
  position.LPOSANSLE(QStringLiteral("020100020"));
  position.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&position));
  position.PSHKALK();
  position.PSHGESTEXT();
  position.PUSHSUCH();
  std::vector<QWidget*> owned;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window != &position && window->isVisible() && window->parentWidget() == &position) owned.push_back(window);
  }
  ASSERT_EQ(owned.size(), 3u) << "the own calculation, the whole text and the search";
  for (QWidget* window : owned) ASSERT_TRUE(QTest::qWaitForWindowExposed(window));

  position.activateWindow();
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &position; }, 5000));
  QTest::qWait(200);

  // Clicks into the window already active, as the desktop handles them: the window manager raises the window
  // clicked into, over the windows it owns, and only then hands the press to the program.
  for (const char* target : {"MLE1", "SLE1", "DATALISTVIEW1"}) {
    SCOPED_TRACE(target);
    auto* control = position.findChild<QWidget*>(target);
    ASSERT_NE(control, nullptr);
    position.raise();
    ASSERT_TRUE(QTest::qWaitFor([&] { return stacksAbove(position, *owned.front()); }, 5000));
    QWidget* clicked = qobject_cast<QTreeView*>(control) ? static_cast<QTreeView*>(control)->viewport() : control;
    QTest::mouseClick(clicked, Qt::LeftButton, {}, QPoint(5, 5));
    for (QWidget* window : owned) {
      SCOPED_TRACE(window->objectName().toStdString());
      EXPECT_TRUE(QTest::qWaitFor([&] { return stacksAbove(*window, position); }, 5000));
    }
  }
  position.PSHCANCEL();
}

}  // namespace
