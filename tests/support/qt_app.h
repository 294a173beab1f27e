// The one QApplication of a test program, made on first use and kept to the end of the process.
// Tests run headless (ctest sets QT_QPA_PLATFORM=offscreen).
#pragma once

#include <QApplication>

namespace testing_support {

inline QApplication& qtApp() {
  static int argc = 1;
  static char name[] = "qor_tests";
  static char* argv[] = {name, nullptr};
  static auto* app = new QApplication(argc, argv);
  return *app;
}

}  // namespace testing_support
