// The check of a text that becomes a file name (project names): digits, the letters A–Z and a–z and "_"
// only, because the name is also used by DOS-compatible outputs. Shows its notice through the Prompter;
// GUI thread.
#pragma once

#include <string>
#include <string_view>

#include "common/prompter.h"

namespace common {

struct FileNameCheck {
  bool ok = true;    // no character outside the allowed set (leading and trailing blanks count)
  std::string text;  // the text (trimmed unless asked not to), without the wrong characters when corrected
};

// Checks text. Every character that is not allowed is listed (repeats included) in the information box
// "Dateiname"; with correct, each of them is removed from the returned text. A window that took text from
// an entry field writes FileNameCheck::text back into it. The converter's form takes the text untrimmed
// (trimFirst false).
FileNameCheck DATEINAMENTEXT(Prompter& prompter, std::string_view text, bool correct = true, bool trimFirst = true);

// The notice for a button whose function is not built: information box "Programmteil".
void DUMMY(Prompter& prompter);

}  // namespace common
