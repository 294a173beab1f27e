// The markup of catalogue texts and of texts taken over from other sources. Texts are UTF-8; a line break
// is CR LF. Pure functions; any thread.
#pragma once

#include <string>
#include <string_view>

namespace common {

// The bold hint blocks "<B>…</B>" (tags in any case; each opening tag pairs with the first closing tag
// after it). hint false: every block is removed with its content; an opening tag without a closing tag
// after it is dropped alone. hint true: the tags are removed and the first block gets the prefix
// "HINWEIS: " unless the text already holds "HINWEIS:". Other tags pass unchanged. The result is trimmed
// of leading and trailing blanks.
// The converter's form (HintPrefix::EveryBlock) puts "HINWEIS: " before every block, whatever the text
// holds; with raw it returns the text unchanged, not even trimmed.
enum class HintPrefix { Once, EveryBlock };
std::string DELTAGS(std::string_view text, bool hint, HintPrefix prefix = HintPrefix::Once, bool raw = false);

// HTML entities and list tags of article information texts as plain text: a fixed table of entities
// (named and numeric) and "\r\n"/"\n" escapes, list items ending in CR LF, every remaining ";" removed,
// trimmed.
std::string HTML2ANSI(std::string_view text);

// A text value of the data service's JSON pages cleaned: its CR LF pairs dropped, lone LFs and the
// escapes "\r\n" and "\n" made CR LF, escape backslashes removed, the common entities replaced, a
// trailing comma after a closing quote and the enclosing quotes removed, trimmed, no trailing CR LF.
std::string TEXTDECODE(std::string_view text);

}  // namespace common
