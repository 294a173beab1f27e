#include "common/domain/text_markup.h"

#include <array>

#include "common/strings/text.h"
#include "platform/utf8.h"

namespace common {
namespace {

constexpr std::string_view kCrLf = "\r\n";
constexpr std::string_view kHintMarker = "HINWEIS:";
constexpr std::string_view kHintPrefix = "HINWEIS: ";
constexpr std::string_view kNoBreakSpace = "\u00A0";

// Byte offset of the first occurrence of an ASCII tag in text at or after from, letters in any case.
// Tags are ASCII, so a byte search on UTF-8 never meets a part of another character.
std::size_t findTag(std::string_view text, std::string_view tag, std::size_t from) {
  if (text.size() < tag.size()) return std::string_view::npos;
  const auto upperAscii = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
  // A tag that begins with a sign, not a letter, can only start where that sign stands.
  const bool signFirst = !tag.empty() && !(tag[0] >= 'A' && tag[0] <= 'Z');
  for (std::size_t i = from; i + tag.size() <= text.size(); ++i) {
    if (signFirst && (i = text.find(tag[0], i)) == std::string_view::npos) break;
    if (i + tag.size() > text.size()) break;
    std::size_t k = 0;
    while (k < tag.size() && upperAscii(text[i + k]) == tag[k]) ++k;
    if (k == tag.size()) return i;
  }
  return std::string_view::npos;
}

struct Replacement {
  std::string_view find;
  std::string_view replacement;
};

constexpr std::array<Replacement, 48> kHtmlTable{{
    {"\\r\\n", kCrLf},   {"&#13;", kCrLf},    {"\\n", kCrLf},     {"&#10;", kCrLf},   {"&nbsp;", " "},
    {"&#32;", " "},      {"&lt;", "<"},       {"&#60;", "<"},     {"&gt;", ">"},      {"&#62;", ">"},
    {"&amp;", "&"},      {"&#38;", "&"},      {"&quot;", "\""},   {"&#34;", "\""},    {"&apos;", "'"},
    {"&#39;", "'"},      {"<ol>", ""},        {"<ul>", ""},       {"<li>", ""},       {"</ol>", ""},
    {"</ul>", ""},       {"</li>", kCrLf},    {"&deg;", "°"},     {"&#176;", "°"},    {"&reg;", "®"},
    {"&#174;", "®"},     {"&oslash;", "ø"},   {"&#248;", "ø"},    {"&Oslash;", "Ø"},  {"&#216;", "Ø"},
    {"&auml;", "ä"},     {"&#228;", "ä"},     {"&Auml;", "Ä"},    {"&#196;", "Ä"},    {"&ouml;", "ö"},
    {"&#246;", "ö"},     {"&Ouml;", "Ö"},     {"&#214;", "Ö"},    {"&uuml;", "ü"},    {"&#252;", "ü"},
    {"&Uuml;", "Ü"},     {"&#220;", "Ü"},     {"&szlig;", "ß"},   {"&#223;", "ß"},    {"&euro;", "€"},
    {"&#8364;", "€"},    {"&#160;", " "},     {kNoBreakSpace, " "},
}};

constexpr std::array<Replacement, 7> kJsonEntities{{
    {"&nbsp;", " "}, {"&lt;", "<"},  {"&gt;", ">"}, {"&amp;", "&"},
    {"&quot;", "\""}, {"&apos;", "'"}, {kNoBreakSpace, " "},
}};

bool endsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// Deletes each backslash that escapes the next character; the escaped character and the two after it are
// passed over before the next backslash is looked for.
std::string removeEscapes(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t skip = 0;  // characters still to pass over unexamined
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t start = pos;
    const char32_t c = platform::decodeUtf8(text, pos);
    if (skip > 0) {
      --skip;
    } else if (c == U'\\') {
      skip = 3;
      continue;
    }
    out.append(text.substr(start, pos - start));
  }
  return out;
}

}  // namespace

std::string DELTAGS(std::string_view text, bool hint, HintPrefix prefixRule, bool raw) {
  if (raw) return std::string(text);
  std::string out(text);
  for (std::size_t p; (p = findTag(out, "<B>", 0)) != std::string::npos;) {
    if (hint) {
      const bool prefixed = prefixRule == HintPrefix::EveryBlock || out.find(kHintMarker) == std::string::npos;
      const std::string_view prefix = prefixed ? kHintPrefix : "";
      out.replace(p, 3, prefix);
      if (const std::size_t close = findTag(out, "</B>", p + prefix.size()); close != std::string::npos) {
        out.erase(close, 4);
      }
    } else if (const std::size_t close = findTag(out, "</B>", p + 3); close != std::string::npos) {
      out.erase(p, close + 4 - p);
    } else {
      out.erase(p, 3);  // a lone opening tag: drop it, keep its text
    }
  }
  return alltrim(out);
}

std::string HTML2ANSI(std::string_view text) {
  std::string out = alltrim(text);
  for (const auto& row : kHtmlTable) out = strtran(out, row.find, row.replacement);
  return alltrim(strtran(out, ";", ""));
}

std::string TEXTDECODE(std::string_view text) {
  std::string out = alltrim(text);
  out = strtran(out, kCrLf, "");
  out = strtran(out, "\n", kCrLf);
  out = strtran(out, "\\r\\n", kCrLf);
  out = strtran(out, "\\n", kCrLf);
  if (out.find('\\') != std::string::npos) out = removeEscapes(out);
  for (const auto& row : kJsonEntities) out = strtran(out, row.find, row.replacement);
  if (endsWith(out, "\",")) out.pop_back();
  if (out.size() >= 2 && out.front() == '"' && out.back() == '"') out = out.substr(1, out.size() - 2);
  out = alltrim(out);
  while (endsWith(out, kCrLf)) out.resize(out.size() - 2);
  return out;
}

}  // namespace common
