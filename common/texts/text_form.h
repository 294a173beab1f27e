// The clean-up and re-wrap of position texts and the inspection aids of the text editor, on text as
// tables hold it: Windows-1252, a line break is CR LF. The functions take and give UTF-8 and work on the
// Windows-1252 characters, so that character codes (127, "»" 187, 26) and positions are those of the table.
// Pure functions; any thread.
#pragma once

#include <string>
#include <string_view>

#include "common/prompter.h"

namespace common::texts {

// The options of the clean-up chain (the editor's check boxes) and the line width.
struct TextFormOptions {
  bool lineBreaks = true;        // "Zeilenumbruch CRLF": a line break becomes a blank
  bool commaForBreak = false;    // "Ersatz Komma statt CRLF": ... becomes ", " instead
  bool doubleBlanks = true;      // "doppelte Leerzeichen"
  bool hyphens = true;           // "Trennstriche Zeilenende"
  bool blankAtLineEnd = true;    // "kein Leerzeichen am ZE"
  bool breakAtEnd = true;        // "kein CRLF am Textende"
  bool rewrap = true;            // "neuer Umbruch nach"
  int width = 0;                 // characters per line; 0: flowing text, no re-wrap
};

// TEXTFORM: hyphens at line ends, blanks at line ends, line breaks, double blanks, re-wrap, breaks at the
// end, each as its option says, then trailing blanks removed.
std::string TEXTFORM(std::string_view text, const TextFormOptions& options);

// The re-wrap at width (> 0): lines of at most width characters, broken after the rightmost of
// ",.!/:+-? " in a full line, else cut; every line, the last one too, ends with CR LF.
std::string rewrap(std::string_view text, int width);

// The search-and-replace dialog's own clean-up: with keepLineBreaks off every CR LF made one blank and
// trailing blanks removed; double blanks always collapsed; a width other than 0 makes every CR LF a blank
// and re-wraps (the final CR LF stays); trailing blanks removed.
struct ReplaceFormOptions {
  bool keepLineBreaks = true;  // "CRLF im Text nicht entfernen"
  int width = 0;               // "neuer Umbruch"
};
std::string TEXTFORM(std::string_view text, const ReplaceFormOptions& options);

// PRUEFCRLF: the normalisation before saving: stray CR and LF made CR LF (the very last character too),
// empty lines collapsed, blanks before line breaks removed (blankAtLineEnd), tabulators made 8 blanks and
// ";" made "/" (each with its notice "Hinweis" to owner), other control characters deleted, one final
// CR LF removed (breakAtEnd).
std::string PRUEFCRLF(Prompter& owner, std::string_view text, bool blankAtLineEnd, bool breakAtEnd);

// PSHLWORT: the longest word (blanks and line breaks separate words; the word after the last blank
// counts): its length and zero-based start, in characters. Length 0 and start 0 when there is none.
struct LongestWord {
  int length = 0;
  int start = 0;
};
LongestWord longestWord(std::string_view text);

// PSHSTEUER: "|" before every CR, character 127 before the character before every LF, "»" before every
// other control character.
std::string showControlCharacters(std::string_view text);
// PSHUNASCII: "»" before every character from 127 to 255 but "äÄüÜöÖß" (and LF, CR, 26).
std::string showNonAscii(std::string_view text);
// The undo of both displays: every "|", character 127 and "»" removed.
std::string removeDisplayMarkers(std::string_view text);

}  // namespace common::texts
