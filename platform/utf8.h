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

}  // namespace platform
