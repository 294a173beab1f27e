// Conversion between UTF-8 (all text in memory) and the single-byte code pages of tables and norm files.
// Every conversion keeps the length in characters: one byte of a code page is one character.
// Pure functions; safe to call from any thread.
#pragma once

#include <string>
#include <string_view>

namespace platform {

enum class CodePage {
  Windows1252,  // "ANSI": tables, INI files
  Cp850,        // "OEM": norm files
  Cp437,        // old OEM files; read only
};

// Decodes bytes of the code page into UTF-8. Total: every byte has a character.
std::string toUtf8(std::string_view bytes, CodePage codePage);

// Encodes UTF-8 into the code page. A character the code page lacks is written as its best fit
// (see bestFitAscii) and otherwise as '?'. Cp437 is written like Cp850.
std::string fromUtf8(std::string_view utf8, CodePage codePage);

// The one-byte character of the code page for cp, or -1 when the code page has none.
int encodeChar(char32_t cp, CodePage codePage);

// The best-fit ASCII stand-in for a character a code page lacks ('?' when there is none):
// typographic quotes and dashes to their plain forms, box-drawing lines to '+', '-', '|',
// shades and blocks to '#', letters with marks the target lacks to the bare letter.
char bestFit(char32_t cp);

// Appends bytes of one code page re-encoded in another, byte for byte as fromUtf8(toUtf8(bytes, from), to)
// gives them; within Windows 1252 or OEM 850 they are copied as they are.
void appendRecoded(std::string& out, std::string_view bytes, CodePage from, CodePage to);

// Direct byte mappings between OEM 850 and ANSI 1252; the output has the length of the input.
std::string oemToAnsi(std::string_view oemBytes);
std::string ansiToOem(std::string_view ansiBytes);

// UTF-8 encoded into Windows 1252 and those bytes mapped to OEM 850, in one pass: the bytes of
// ansiToOem(fromUtf8(utf8, Windows1252)), which differ from fromUtf8(utf8, Cp850) where 1252 lacks a
// character 850 has.
std::string fromUtf8ToOemThroughAnsi(std::string_view utf8);

}  // namespace platform
