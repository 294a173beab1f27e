// UTF-8 decoding and encoding of single code points. Invalid sequences decode as U+FFFD, one byte at a time,
// so decoding always advances and never reads past the end.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Decodes the code point starting at text[pos] and advances pos past it.
char32_t decodeUtf8(std::string_view text, std::size_t& pos);

void appendUtf8(std::string& out, char32_t cp);

// Number of code points in text.
std::size_t utf8Length(std::string_view text);

// The number of bytes below 0x80 at the start of text, read a word at a time.
std::size_t asciiPrefix(std::string_view text);

}  // namespace platform
