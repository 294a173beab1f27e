// The log entries of long data runs (SCHREIBPROTOKOLL), for example the converter's PROTOKOL.TXT.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "common/context.h"

namespace common {

// Appends text to a file, creating it when missing, without code-page conversion; reports its own failures
// to the user and returns FALSE on them (the table layer's stream writer).
using AppendText = std::function<bool(const std::filesystem::path& file, const std::string& text)>;

// Nothing for an empty text. With ask, first asks (caption heading) whether the run shall stop; Yes sets
// the context's cancel flag. Then appends heading + text to logFile; a failed append sets the cancel flag
// too, so the run stops after its current record. Callers pass headings such as
// "\r\nLeistungspositionen\r\n", so each entry starts on a new line with its section name; without
// logHeading the heading is only the question's caption and text goes to the log alone.
void SCHREIBPROTOKOLL(Context& context, const std::filesystem::path& logFile, const std::string& heading,
                      const std::string& text, bool ask, const AppendText& append, bool logHeading = true);

}  // namespace common
