// The xBase string functions the program uses everywhere, on UTF-8 text. Every position and length counts
// characters (code points), never bytes; positions are 1-based as in xBase, 0 meaning "not found".
// Pure functions; safe from any thread.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace common {

std::size_t len(std::string_view text);

// The first / last count characters; the whole text when it is shorter, "" for count <= 0.
std::string left(std::string_view text, long count);
std::string right(std::string_view text, long count);

// count characters from the 1-based position start; to the end when count < 0.
// A start beyond the text gives "". A start of 0 counts as 1.
std::string substr(std::string_view text, long start, long count = -1);

// 1-based position of the first / last occurrence of needle in text; 0 when absent or needle is empty.
std::size_t at(std::string_view needle, std::string_view text);
std::size_t rat(std::string_view needle, std::string_view text);

// Pads with fill (one character) on the left / right to width characters; a longer text is cut to its
// first width characters, as xBase does for both.
std::string padl(std::string_view text, long width, std::string_view fill = " ");
std::string padr(std::string_view text, long width, std::string_view fill = " ");

// Blanks only, as in xBase.
std::string ltrim(std::string_view text);
std::string rtrim(std::string_view text);
std::string alltrim(std::string_view text);
// alltrim's text as a part of text, without a copy.
std::string_view alltrimView(std::string_view text);

// Upper and lower case of ASCII and of the letters of Windows-1252 (ä ö ü à é ø š ž œ ÿ …); ß stays ß.
std::string upper(std::string_view text);
std::string lower(std::string_view text);
char32_t upperChar(char32_t c);
char32_t lowerChar(char32_t c);

// Every occurrence of find replaced by replacement; text unchanged for an empty find.
std::string strtran(std::string_view text, std::string_view find, std::string_view replacement);

std::string replicate(std::string_view text, long count);

// True when text starts with prefix (bytes; UTF-8 is prefix-safe).
bool startsWith(std::string_view text, std::string_view prefix);

}  // namespace common
