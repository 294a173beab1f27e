// Conversion of text between Windows code pages (by their numbers), as the CSV project import and the
// data-service reader use it to turn UTF-8 text into the ANSI code page of the tables. Pure; any thread.
#pragma once

#include <string>
#include <string_view>

namespace common::import {

inline constexpr int kCodePageAnsi = 0;  // the system's ANSI code page: Windows-1252
inline constexpr int kCodePageUtf8 = 65001;

// The bytes converted from the source to the target code page (0 or 1252 ANSI, 850 and 437 OEM, 65001
// UTF-8). Invalid UTF-8 reads as U+FFFD; a character the target lacks becomes its best fit, else "?".
// An empty text or an unknown code page gives "".
std::string CODEPAGE_WANDEL(std::string_view bytes, int source, int target);

// UTF-8 bytes converted to ANSI, returned as the text in memory (UTF-8 of Windows-1252 characters only):
// C3 A4 gives "ä", a lone byte E4 or a character that ANSI lacks gives "?".
std::string UTF82ANSI(std::string_view bytes);

}  // namespace common::import
