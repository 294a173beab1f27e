// The plain text of an RTF file (the head and foot blocks of the Word output): paragraphs, tabs and line
// breaks kept, "\'xx" decoded as Windows-1252 and "\uN" as its character; every destination group (font,
// colour and style tables, pictures, field instructions, "\*" groups, document information) and all
// character formatting dropped. The file comes from outside: a truncated, unbalanced or binary file is an
// error, never a crash or a hang. Pure; any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace common {

// The text as UTF-8, each paragraph ended by CR LF, tabs as TAB, line breaks as LF. Nothing, with the
// reason (German) in error, when the bytes are no RTF, are unbalanced or truncated, or hold binary data.
std::optional<std::string> rtfPlainText(std::string_view rtf, std::string& error);

}  // namespace common
