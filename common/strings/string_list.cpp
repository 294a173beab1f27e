/*
 * Splits separated or zero-terminated text into lists and joins lists and tables into text.
 * STRING2ARRAY cleans a copy of its text with rtrim and eraseAll before cutting it, while both
 * ARRAY2STRINGX overloads write their cells through appendCell. A joined text ends with the row
 * separator, so splitting it again at a one-character separator gives an extra empty element at
 * the end unless dropEmpty is set.
 */
#include "common/strings/string_list.h"

#include "common/strings/text.h"

namespace common {

namespace {

// Works in one pass and does not look again at text that closes up around a removed part. what
// must not be empty, or the search would stay on the same spot.
void eraseAll(std::string& text, std::string_view what) {
  std::string out;
  out.reserve(text.size());
  std::size_t from = 0;
  for (std::size_t hit = text.find(what); hit != std::string::npos; hit = text.find(what, from)) {
    out.append(text, from, hit - from);
    from = hit + what.size();
  }
  out.append(text, from);
  text = std::move(out);
}

void appendCell(std::string& out, const std::string& cell, bool quote) {
  if (quote) out += '"';
  out += cell;
  if (quote) out += '"';
}

}  // namespace

StringList STRING2ARRAY(std::string_view text, std::string_view separator, bool lineFeedsOnly, bool dropEmpty) {
  if (separator.empty()) separator = ";";
  // Blanks go before the line breaks do, so "a \r\n" keeps its blank: the text still ends in a
  // line feed here.
  std::string work = rtrim(text);
  eraseAll(work, lineFeedsOnly ? "\n" : "\r\n");
  const std::string_view ending = lineFeedsOnly ? "\r" : "\r\n";
  // Removing pairs can form a new one: "\r\r\n\n" leaves "\r\n", which is cut here.
  while (work.size() >= ending.size() && std::string_view(work).substr(work.size() - ending.size()) == ending) {
    work.resize(work.size() - ending.size());
  }

  StringList result;
  if (separator.size() != 1) {
    result.push_back(std::move(work));
  } else {
    const char sep = separator.front();
    std::size_t count = 0;
    for (char c : work) count += c == sep;
    result.reserve(count + 1);
    std::size_t from = 0;
    for (std::size_t hit = work.find(sep); hit != std::string::npos; hit = work.find(sep, from)) {
      result.emplace_back(work, from, hit - from);
      from = hit + 1;
    }
    // The rest after the last separator counts even when empty: "a;" gives "a" and "".
    result.emplace_back(work, from);
  }
  if (dropEmpty) std::erase_if(result, [](const std::string& s) { return s.empty(); });
  return result;
}

std::string ARRAY2STRINGX(const StringTable& table, std::string_view rowSeparator, std::string_view columnSeparator,
                          std::size_t column, bool quote) {
  if (table.empty()) return {};
  const std::size_t columns = table.front().size();
  std::string out;
  for (const StringList& row : table) {
    if (columns > 1) {
      for (std::size_t j = 0; j < columns && j < row.size(); ++j) {
        if (column != 0 && j + 1 != column) continue;
        appendCell(out, row[j], quote);
        // The last cell gets its separator too: "a" and "b" with ";" and row separator "|" give
        // "a;b;|".
        if (column == 0) out += columnSeparator;
      }
    } else if (!row.empty()) {
      appendCell(out, row.front(), quote);
    }
    out += rowSeparator;
  }
  return out;
}

std::string ARRAY2STRINGX(const StringList& list, std::string_view rowSeparator, bool quote) {
  std::string out;
  for (const std::string& element : list) {
    appendCell(out, element, quote);
    out += rowSeparator;
  }
  return out;
}

StringList PSZ2ARRAY(std::string_view buffer) {
  StringList result;
  std::size_t from = 0;
  while (from < buffer.size()) {
    std::size_t end = buffer.find('\0', from);
    if (end == std::string_view::npos) end = buffer.size();
    // Two zero bytes in a row end the list, whatever follows them.
    if (end == from) break;
    result.emplace_back(buffer.substr(from, end - from));
    from = end + 1;
  }
  return result;
}

bool USUAL2LOGIC(std::string_view text) {
  static constexpr std::string_view kTrueWords = "_ein_/_on_/_ja_/_yes_/_true_/_j_/_y_/_1_";
  // The underscores keep part of a word from matching: "es" becomes "_es_", which "_yes_" does not
  // contain. An empty text becomes "__" and is false.
  const std::string needle = "_" + lower(text) + "_";
  return kTrueWords.find(needle) != std::string_view::npos;
}

}  // namespace common
