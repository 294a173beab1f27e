// Calling a window's handler by name only when the window has it, as windows do with their owner
// ("when the owner has a method PSHNEXT, call it"). Handlers are Q_INVOKABLE methods or slots without
// arguments. GUI thread only.
#pragma once

#include <QObject>

namespace ui {

// True when the object has the method (name without parentheses, no arguments).
bool implements(const QObject* object, const char* method);

// Calls the method and returns true when the object has it; false (and nothing happens) otherwise.
bool callIfImplemented(QObject* object, const char* method);

}  // namespace ui
