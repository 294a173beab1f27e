// What every program's main() does before its own window: the application object and a clear word when
// there is no display to show windows on.
#pragma once

#include <QApplication>
#include <QTranslator>
#include <memory>

namespace ui {

// Creates the application, with the C library's number format left at "C" whatever the user's locale, and
// German for Qt's own texts (file dialogs, standard buttons) and its dates (installGermanQt).
// Returns nothing, after saying so on stderr, when no display is available.
std::unique_ptr<QApplication> createApplication(int& argc, char** argv, const char* programName);

// German as Qt's locale and Qt's own translations (qtbase_de) from Qt's translation folder; a missing
// translation file leaves Qt's English texts. Returns the installed translator (owned by app), or null.
QTranslator* installGermanQt(QApplication& app);

}  // namespace ui
