/*
 * Builds short texts from numbers, lists, names and codes on top of the functions in text.h and
 * number_text.h. The number helpers meet in trimmedNumberText, which prints at most eight decimals
 * and lets cutZeroDecimals shorten them. A text given to MLE_NULL or V_NULL_EX is read by val
 * first, whereas R_NULL cuts the text as it stands. CHARONLY and CHARREM decode one character at a
 * time and ask holds whether it is in the set.
 */
#include "common/strings/string_utils.h"

#include <cmath>

#include "common/strings/number_text.h"
#include "common/strings/text.h"
#include "platform/utf8.h"

namespace common {
namespace {

constexpr int kNumberTextDecimals = 8;

// Whether the UTF-8 text set holds the character c.
bool holds(std::string_view set, char32_t c) {
  // decodeUtf8 moves pos on, so the loop has no step of its own. Comparing whole code points keeps
  // a single byte of "ä" from matching part of another character.
  for (std::size_t pos = 0; pos < set.size();) {
    if (platform::decodeUtf8(set, pos) == c) return true;
  }
  return false;
}

std::string cutZeroDecimals(std::string text) {
  std::size_t separator = text.find('.');
  if (separator == std::string::npos) separator = text.find(',');
  // Without a separator the zeros at the end belong to the whole number; cutting them would turn
  // "1200" into "12".
  if (separator == std::string::npos) return text;
  while (text.size() > separator + 1 && text.back() == '0') text.pop_back();
  // Nothing but zeros stood behind the separator: "7,00" has become "7," and loses the comma as
  // well.
  if (text.size() == separator + 1) text.pop_back();
  return text;
}

}  // namespace

std::string trimmedNumberText(double value) {
  // Whole numbers below 10^15 are exact as doubles and have no decimals to cut.
  if (std::trunc(value) == value && std::fabs(value) < 1e15) return std::to_string(static_cast<long long>(value));
  // 7.5 arrives as "7,50000000" and leaves as "7,5"; 0.000000001 rounds to zero and leaves as "0".
  return cutZeroDecimals(numberText(value, kNumberTextDecimals, ','));
}

std::string ARRAY2STRING(const StringList& list, std::string_view separator) {
  std::string out;
  for (const std::string& element : list) {
    out += element;
    out += separator;
  }
  return out;
}

std::string ARRAY2STRING(const StringTable& table, std::string_view separator, std::size_t columns) {
  std::string out;
  for (const StringList& row : table) {
    for (std::size_t i = 0; i < columns && i < row.size(); ++i) {
      out += row[i];
      out += separator;
    }
  }
  return out;
}

std::string MLE_NULL(double value) { return value == 0 ? std::string() : trimmedNumberText(value); }
std::string MLE_NULL(std::string_view value) { return MLE_NULL(val(value)); }

std::string R_NULL(std::string_view value) { return cutZeroDecimals(std::string(value)); }
std::string R_NULL(double value) { return trimmedNumberText(value); }

std::string V_NULL_EX(double value, bool keepZero) {
  std::string text = trimmedNumberText(value);
  // The test is on the finished text, so a number that merely rounds to zero, such as 0.000000001,
  // is emptied too. MLE_NULL tests the number itself and gives "0" for it.
  if (text == "0" && !keepZero) text.clear();
  return text;
}
std::string V_NULL_EX(std::string_view value, bool keepZero) { return V_NULL_EX(val(value), keepZero); }

std::string MASK(std::string_view text, std::string_view separator) {
  std::string out = rtrim(text);
  // The separator is replaced before the quotes, so a separator that is itself a double quote
  // becomes "|" and not an apostrophe.
  if (!separator.empty()) out = strtran(out, separator, "|");
  return strtran(out, "\"", "'");
}

std::string GHFILTER(std::string_view text) { return CHARREM(".()-", text); }

std::string CHARDELRIGHT(std::string_view sequence, std::string_view text) {
  // Every text ends with the empty sequence, so without this return the loop below would never
  // stop.
  if (sequence.empty()) return std::string(text);
  // Blanks are removed once, before the sequence: "a /" with "/" gives "a " and keeps the blank
  // that was in front.
  std::string out = rtrim(text);
  while (out.ends_with(sequence)) out.resize(out.size() - sequence.size());
  return out;
}

// Collects the characters found in the set, then shortens runs of blanks. strtran makes a single
// pass, so four blanks become two, and it takes the repeated call to get down to one.
std::string CHARONLY(std::string_view characterSet, std::string_view text) {
  std::string out;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t start = pos;
    if (holds(characterSet, platform::decodeUtf8(text, pos))) out.append(text.substr(start, pos - start));
  }
  while (out.find("  ") != std::string::npos) out = strtran(out, "  ", " ");
  return out;
}

std::string CHARREM(std::string_view characterSet, std::string_view text, std::string_view replacement) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t start = pos;
    if (holds(characterSet, platform::decodeUtf8(text, pos))) {
      // The replacement goes straight to the output and is not checked against the set, so it may
      // itself contain characters of the set.
      out.append(replacement);
    } else {
      out.append(text.substr(start, pos - start));
    }
  }
  return out;
}

std::string TOKEN(std::string_view text, long index, std::string_view separator) {
  if (separator.empty()) return std::string(text);
  for (long i = 1; i < index; ++i) {
    const std::size_t hit = text.find(separator);
    // With too few pieces the text stays at its last one: piece 5 of "a;b" is "b".
    if (hit == std::string_view::npos) break;
    text.remove_prefix(hit + separator.size());
  }
  return std::string(text.substr(0, text.find(separator)));
}

std::string DREHNAME(std::string_view name) {
  const std::string trimmed = alltrim(name);
  std::size_t turn = trimmed.find(' ');
  if (turn == std::string::npos) turn = trimmed.find(',');
  if (turn == std::string::npos) return trimmed;
  // Just the one character at the turn is dropped, and later blanks stay in place: "a b c" becomes
  // "b c a".
  return trimmed.substr(turn + 1) + " " + trimmed.substr(0, turn);
}

std::string SUCHEERSTEDIFF(std::string_view first, std::string_view second) {
  std::size_t a = 0;
  std::size_t b = 0;
  while (a < first.size() && b < second.size()) {
    // Each text has its own byte position, because characters at the same place may differ in byte
    // length.
    const char32_t c = platform::decodeUtf8(first, a);
    if (c != platform::decodeUtf8(second, b)) {
      std::string out;
      platform::appendUtf8(out, upperChar(c));
      return out;
    }
  }
  return "X";
}

std::string ORDNUNGSZAHL(std::string_view number) {
  std::string rest(number);
  std::string pattern;
  for (int part = 0; part < 2; ++part) {
    const std::size_t dot = at(".", rest);
    if (dot == 0) break;
    pattern += std::to_string(dot - 1);
    rest = substr(rest, static_cast<long>(dot) + 1);
  }
  return pattern + std::to_string(len(rest));
}

std::string DATEINAMEVORN(std::string_view fileName) {
  // The search runs from the end, so "a.b.c" gives "a.b"; a name whose only dot comes first gives
  // "".
  const std::size_t dot = fileName.rfind('.');
  return dot == std::string_view::npos ? std::string() : std::string(fileName.substr(0, dot));
}

std::pair<std::string, std::string> USUALTYPE2STRING(const Usual& value) {
  // One overload per alternative of Usual, with exactly its type, keeps a logical from being
  // converted to a number. NIL shares the form for unknown kinds, with type number 0.
  struct Visitor {
    std::pair<std::string, std::string> operator()(const std::string& text) const { return {text, "7/STRING"}; }
    std::pair<std::string, std::string> operator()(long number) const { return {std::to_string(number), "1/LINT"}; }
    std::pair<std::string, std::string> operator()(double number) const {
      return {trimmedNumberText(number), "3/FLOAT"};
    }
    std::pair<std::string, std::string> operator()(bool logical) const {
      return {logical ? "True" : "False", "8/LOGIC"};
    }
    std::pair<std::string, std::string> operator()(const Date& date) const { return {date.text(), "2/DATE"}; }
    std::pair<std::string, std::string> operator()(UsualNil) const { return unknown(0); }
    std::pair<std::string, std::string> operator()(UsualOther other) const { return unknown(other.type); }
    static std::pair<std::string, std::string> unknown(int type) {
      return {std::to_string(type) + " Datentyp unbekannt", std::to_string(type) + "/XX"};
    }
  };
  return std::visit(Visitor{}, value);
}

}  // namespace common
