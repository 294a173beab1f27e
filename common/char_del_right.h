// Cutting a repeated ending off a text, such as the closing separators of a folder path.
// Pure function; safe from any thread.
#pragma once

#include <string>
#include <string_view>

namespace common {

// The text with its trailing blanks removed once and then every repetition of sequence at its end removed
// ("/a/b//" with "/" gives "/a/b"; the sequence alone gives ""). An empty sequence leaves the text unchanged.
std::string CHARDELRIGHT(std::string_view sequence, std::string_view text);

}  // namespace common
