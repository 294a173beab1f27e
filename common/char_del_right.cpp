/*
 * Trims the blanks at a text's end once, then cuts whole copies of a sequence off it.
 */
#include "common/char_del_right.h"

#include "common/text.h"

namespace common {

std::string CHARDELRIGHT(std::string_view sequence, std::string_view text) {
  // An empty sequence would match at any length, and the loop below would not end.
  if (sequence.empty()) return std::string(text);
  std::string out = rtrim(text);
  while (out.size() >= sequence.size() && std::string_view(out).substr(out.size() - sequence.size()) == sequence) {
    out.resize(out.size() - sequence.size());
  }
  return out;
}

}  // namespace common
