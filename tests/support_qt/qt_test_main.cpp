// The main of the Qt test programs: one QApplication for all tests of the process (headless under
// QT_QPA_PLATFORM=offscreen, which ctest sets).
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Never destroyed: QtKeychain's D-Bus session outlives the tests and crashes ~QGuiApplication at exit.
  static QApplication* app = new QApplication(argc, argv);
  (void)app;
  return RUN_ALL_TESTS();
}
