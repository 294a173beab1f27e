// The error box for operating-system file errors: a title line, the file name and a German text for the
// error's DOS code (platform/dos_error.h gives the code of an errno).
#pragma once

#include <string>

#include "common/prompter.h"

namespace common {

// The German text for a DOS error code: the fixed text of codes 0 to 36, 38 and 39 and of a symbolic link
// refused (the code of ELOOP); for any other code the system's description, a line break and "DOS Fehler "
// with the code right-aligned in 3 characters.
std::string dosErrorText(int code);

// Shows the modal error box on owner: the title and a line break (when the title is not empty), the file
// name and a line break (when it is not empty), then dosErrorText(code). Returns when the user closed it.
void DOS_ERRORBOX(Prompter& owner, int code, const std::string& fileName = {}, const std::string& title = {});

}  // namespace common
