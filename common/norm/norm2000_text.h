// TEXT2000: a catalogue text (a position's pre-text or long text, an article's link or extra information)
// as the field lists of the T records that carry it in the 2000 formats, one per line in output order:
// {"T", text kind, line, break switch}. The record builder (norm2000_builder.h) makes the lines of them.
// Text in UTF-8, lines separated by CR LF. Pure; any thread.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "common/norm/norm2000_builder.h"

namespace common::norm {

// The widths of a wrapped line: long lines, and the memo width of the other norm formats.
inline constexpr std::size_t kLongLineWidth = 245, kShortLineWidth = 40;

// The text trimmed and passed through DELTAGS (hints: hint blocks become "HINWEIS: " text, else they are
// removed; keepMarkup: the text stays as it is), every ";" made ",", trailing blanks and CR LF removed;
// "" gives no record. Break switches: "0" last line, "1" wrapped inside a paragraph, "2" a line break
// follows, "3" an empty line follows (which gets no record).
// wrap: lines of at most 245 characters (longLines) or 40, broken after the last word that fits; a wrapped
// line shorter than the width keeps one blank at its end. Else running text: a line per paragraph, however
// long.
std::vector<FieldList> TEXT2000(std::string_view text, bool wrap = false, std::string_view textKind = "1",
                                bool longLines = false, bool hints = false, bool keepMarkup = false);

}  // namespace common::norm
