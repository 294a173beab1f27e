// What every program's main() does before its own window: the application object and a clear word when
// there is no display to show windows on.
#pragma once

#include <QApplication>
#include <memory>

namespace ui {

// Creates the application, with the C library's number format left at "C" whatever the user's locale.
// Returns nothing, after saying so on stderr, when no display is available.
std::unique_ptr<QApplication> createApplication(int& argc, char** argv, const char* programName);

}  // namespace ui
