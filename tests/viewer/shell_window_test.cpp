#include "viewer/shell/shell_window.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QStatusBar>

#include "tests/support/recording_prompter.h"
#include "tests/viewer/shell_fakes.h"

namespace {

// A child window with one handler, counting its calls.
class CountingChild : public QWidget {
  Q_OBJECT
 public:
  using QWidget::QWidget;
  Q_INVOKABLE void REFRESH() { ++calls; }
  int calls = 0;
};

using ShellWindowTest = testing_support::ShellFixture;

TEST_F(ShellWindowTest, KeepsItsMinimumSize) {
  viewer::STANDARDSHELLWINDOW shell(context, settings, tables);
  shell.show();
  shell.resize(500, 300);
  EXPECT_EQ(shell.size(), QSize(820, 450));
  shell.resize(900, 440);
  EXPECT_EQ(shell.size(), QSize(900, 450));
  context.switches.closeWithoutQuestion = true;
  EXPECT_TRUE(shell.close());
}

TEST_F(ShellWindowTest, CloseSavesTheGeometryItHas) {
  viewer::STANDARDSHELLWINDOW shell(context, settings, tables);
  shell.resize(1000, 600);
  shell.move(40, 30);
  shell.show();
  context.switches.closeWithoutQuestion = true;
  EXPECT_TRUE(shell.close());
  EXPECT_EQ(context.windowSettings().loadGeometry("standardshellwindow"),
            (common::WindowGeometry{shell.x(), shell.y(), shell.width(), shell.height()}));
  EXPECT_TRUE(prompter.messages().empty());
}

TEST_F(ShellWindowTest, ChildRegistry) {
  viewer::STANDARDSHELLWINDOW shell(context, settings, tables);
  auto* first = new CountingChild(&shell);
  first->setObjectName("Info_Wnd");
  auto* plain = new QWidget(&shell);
  plain->setObjectName("PLAIN_WND");

  shell.REGISTERCHILD(first);
  shell.REGISTERCHILD(first);
  shell.REGISTERCHILD(plain);
  shell.SENDTOCHILDREN("REFRESH");
  EXPECT_EQ(first->calls, 1);  // registered once, and PLAIN_WND, lacking the method, is skipped
  shell.SENDTOCHILDREN("NOSUCHMETHOD");

  EXPECT_TRUE(shell.GETCHILD("INFO_WND"));
  shell.UNREGISTERCHILD(first);
  shell.UNREGISTERCHILD(first);
  EXPECT_FALSE(shell.GETCHILD("INFO_WND"));
  EXPECT_TRUE(shell.GETCHILD("plain_wnd"));

  delete plain;  // a destroyed child drops out by itself
  EXPECT_FALSE(shell.GETCHILD("PLAIN_WND"));
  shell.SENDTOCHILDREN("REFRESH");
}

TEST_F(ShellWindowTest, StatusBarShowsTimeAndDescriptions) {
  viewer::STANDARDSHELLWINDOW shell(context, settings, tables);
  shell.show();
  const auto* clock = shell.findChild<QLabel*>("CLOCK");
  ASSERT_NE(clock, nullptr);
  EXPECT_TRUE(QTime::fromString(clock->text(), "HH:mm:ss").isValid());
  shell.menuItem(29121)->showStatusText(shell.menuBar());  // what the menu does on hovering the item
  EXPECT_EQ(shell.statusBar()->currentMessage(), "Daten einlesen");
  context.switches.closeWithoutQuestion = true;
}

TEST_F(ShellWindowTest, F1OpensTheShellsHelpPage) {
  viewer::STANDARDSHELLWINDOW shell(context, settings, tables);
  QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
  QApplication::sendEvent(&shell, &f1);
  ASSERT_EQ(prompter.messages().size(), 1u);  // no help pages in the test's program folder
  EXPECT_EQ(prompter.messages()[0].caption, "Hilfe");
  context.switches.closeWithoutQuestion = true;
}

TEST_F(ShellWindowTest, ArrangesChildWindows) {
  viewer::STANDARDSHELLWINDOW shell(context, settings, tables);
  shell.resize(1000, 700);
  shell.show();
  auto* one = shell.background().addSubWindow(new QWidget);
  auto* two = shell.background().addSubWindow(new QWidget);
  one->show();
  two->show();
  shell.WINDOWTILE();
  EXPECT_FALSE(one->geometry().intersects(two->geometry()));
  shell.WINDOWCASCADE();
  EXPECT_NE(one->pos(), two->pos());
  one->showMinimized();
  shell.WINDOWICON();
  EXPECT_EQ(one->geometry().bottom(), shell.background().viewport()->rect().bottom());
  context.switches.closeWithoutQuestion = true;
}

// The gradient from yellow to red with the white text and its black shadow; a screenshot of the whole
// shell is kept in the build folder for a look by eye.
TEST_F(ShellWindowTest, BackgroundGradientTextAndScreenshot) {
  viewer::STANDARDSHELLWINDOW shell(context, settings, tables);
  shell.setWindowTitle("QOR-Viewer * Version 24/04/13 * aktueller Daten-Pfad = /daten/DATEN_2425/");
  shell.resize(1000, 640);
  shell.show();
  QApplication::processEvents();

  viewer::ShellBackground& background = shell.background();
  EXPECT_EQ(background.mode(), viewer::ShellBackground::Mode::Gradient);
  EXPECT_EQ(background.text().toStdString(), viewer::STANDARDSHELLWINDOW::kBackgroundText);

  // An area 255 pixels high: one colour step per row, green 254 at the top to 0 at the bottom.
  background.viewport()->setFixedHeight(255);
  QImage image = background.viewport()->grab().toImage();
  ASSERT_EQ(image.height(), 255);
  const int x = 2;  // left of any text
  for (int row = 0; row < 255; ++row) {
    const QColor colour = image.pixelColor(x, row);
    EXPECT_EQ(colour.red(), 254) << row;
    EXPECT_EQ(colour.blue(), 0) << row;
    EXPECT_NEAR(colour.green(), 254 - row, 1) << row;
    EXPECT_EQ(viewer::ShellBackground::gradientColour(row, 255).green(), 254 - row);
  }
  background.viewport()->setMinimumHeight(0);
  background.viewport()->setMaximumHeight(QWIDGETSIZE_MAX);
  QApplication::processEvents();

  // White letters with a black shadow in the middle of the area; the first text line is empty, so the
  // top rows hold the gradient only.
  image = background.viewport()->grab().toImage();
  int white = 0;
  int black = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int px = 0; px < image.width(); ++px) {
      const QColor c = image.pixelColor(px, y);
      if (c.red() > 245 && c.green() > 245 && c.blue() > 245) ++white;
      if (c.red() < 10 && c.green() < 10 && c.blue() < 10) ++black;
    }
  }
  EXPECT_GT(white, 500);
  EXPECT_GT(black, 500);
  for (int px = 0; px < image.width(); ++px) EXPECT_EQ(image.pixelColor(px, 3).blue(), 0);

  const QString folder = QString(QOR_BUILD_DIR) + "/screenshots";
  QDir().mkpath(folder);
  EXPECT_TRUE(shell.grab().save(folder + "/shell.png"));
  context.switches.closeWithoutQuestion = true;
}

TEST_F(ShellWindowTest, SingleLineTextIsCentred) {
  viewer::ShellBackground background;
  background.resize(400, 300);
  background.showGradient("SORB");
  background.show();
  QApplication::processEvents();
  const QImage image = background.viewport()->grab().toImage();
  int top = image.height();
  int bottom = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.red() > 245 && c.green() > 245 && c.blue() > 245) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
  }
  ASSERT_LT(top, bottom);
  EXPECT_NEAR((top + bottom) / 2, image.height() / 2, 20);
}

}  // namespace

#include "shell_window_test.moc"
