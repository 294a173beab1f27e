/*
 * Provides xBase string functions on UTF-8 by translating between character counts and byte
 * offsets. Incoming positions pass through byteOffset, and the byte hits of find and rfind go back
 * out through charIndexOfByte. Trimming, strtran and startsWith can work on bytes, because in
 * valid UTF-8 a character never matches in the middle of another one. alltrimView returns a view
 * into its argument, so that text must outlive the result.
 */
#include "common/strings/text.h"

#include "platform/utf8.h"

namespace common {
namespace {

// Byte offset of the character with the 0-based index n (text.size() when n is past the end).
std::size_t byteOffset(std::string_view text, std::size_t n) {
  std::size_t pos = 0;
  for (std::size_t i = 0; i < n && pos < text.size(); ++i) {
    // An ASCII byte is a whole character, so it is stepped over without decoding.
    if (static_cast<unsigned char>(text[pos]) < 0x80) {
      ++pos;
    } else {
      platform::decodeUtf8(text, pos);
    }
  }
  return pos;
}

// Decodes, maps and encodes again character by character, so map sees code points and may return
// one of a different byte length.
template <typename Map>
std::string mapChars(std::string_view text, Map map) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) platform::appendUtf8(out, map(platform::decodeUtf8(text, pos)));
  return out;
}

std::size_t charIndexOfByte(std::string_view text, std::size_t byte) {
  // Counts the characters in front of byte, which must be where a character starts; the result is
  // 0-based, hence the + 1 in at and rat.
  return platform::utf8Length(text.substr(0, byte));
}

}  // namespace

std::size_t len(std::string_view text) { return platform::utf8Length(text); }

std::string left(std::string_view text, long count) {
  if (count <= 0) return {};
  return std::string(text.substr(0, byteOffset(text, static_cast<std::size_t>(count))));
}

std::string right(std::string_view text, long count) {
  if (count <= 0) return {};
  const std::size_t length = len(text);
  // Returning here also keeps length - count below from wrapping around, as length is unsigned.
  if (static_cast<std::size_t>(count) >= length) return std::string(text);
  return std::string(text.substr(byteOffset(text, length - count)));
}

std::string substr(std::string_view text, long start, long count) {
  if (start < 1) start = 1;
  // For substr("äbc", 2, 1) one character is skipped, which is two bytes; the rest is "bc", and
  // its first character "b" is the result.
  const std::size_t from = byteOffset(text, static_cast<std::size_t>(start - 1));
  if (from >= text.size() || count == 0) return {};
  const std::string_view rest = text.substr(from);
  if (count < 0) return std::string(rest);
  return std::string(rest.substr(0, byteOffset(rest, static_cast<std::size_t>(count))));
}

std::size_t at(std::string_view needle, std::string_view text) {
  if (needle.empty()) return 0;
  const std::size_t byte = text.find(needle);
  return byte == std::string_view::npos ? 0 : charIndexOfByte(text, byte) + 1;
}

std::size_t rat(std::string_view needle, std::string_view text) {
  if (needle.empty()) return 0;
  const std::size_t byte = text.rfind(needle);
  return byte == std::string_view::npos ? 0 : charIndexOfByte(text, byte) + 1;
}

std::string padl(std::string_view text, long width, std::string_view fill) {
  if (width <= 0) return {};
  const std::size_t length = len(text);
  if (length >= static_cast<std::size_t>(width)) return left(text, width);
  // Just the first character of fill is used, so each repetition adds one to the length. An empty
  // fill adds nothing and the text stays shorter than width.
  return replicate(left(fill, 1), width - static_cast<long>(length)) + std::string(text);
}

std::string padr(std::string_view text, long width, std::string_view fill) {
  if (width <= 0) return {};
  const std::size_t length = len(text);
  if (length >= static_cast<std::size_t>(width)) return left(text, width);
  const std::size_t missing = static_cast<std::size_t>(width) - length;
  const std::string_view pad = fill.substr(0, byteOffset(fill, 1));
  std::string padded(text);
  // A one-byte fill such as the blank is appended in one go; a longer character has to be repeated
  // as a whole.
  if (pad.size() == 1) return padded.append(missing, pad[0]);
  padded.reserve(text.size() + missing * pad.size());
  for (std::size_t i = 0; i < missing; ++i) padded.append(pad);
  return padded;
}

std::string ltrim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

std::string rtrim(std::string_view text) {
  // Tabs and line breaks are not blanks here: "a \n" comes back unchanged.
  const std::size_t last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string() : std::string(text.substr(0, last + 1));
}

std::string_view alltrimView(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  // A character other than a blank exists at this point, so the second search cannot fail.
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string alltrim(std::string_view text) { return std::string(alltrimView(text)); }

char32_t upperChar(char32_t c) {
  if (c >= 'a' && c <= 'z') return c - 0x20;
  // In this range lower and upper case lie 0x20 apart. 0xF7 is the division sign, whose
  // counterpart 0xD7 is the multiplication sign, so it is left out; ß at 0xDF lies below the
  // range.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
  switch (c) {
    case 0x0161: return 0x0160;  // š
    case 0x017E: return 0x017D;  // ž
    case 0x0153: return 0x0152;  // œ
    // 0xFF less 0x20 would be ß, so ÿ has its own entry.
    case 0x00FF: return 0x0178;  // ÿ
    default: return c;
  }
}

char32_t lowerChar(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 0x20;
  // Mirrors upperChar: 0xD7 is left out as the multiplication sign, and the range stops before ß
  // at 0xDF.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
  switch (c) {
    case 0x0160: return 0x0161;
    case 0x017D: return 0x017E;
    case 0x0152: return 0x0153;
    case 0x0178: return 0x00FF;
    default: return c;
  }
}

std::string upper(std::string_view text) { return mapChars(text, upperChar); }
std::string lower(std::string_view text) { return mapChars(text, lowerChar); }

std::string strtran(std::string_view text, std::string_view find, std::string_view replacement) {
  // An empty find would match at the same position again and again, and the loop would not end.
  if (find.empty()) return std::string(text);
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  // The search goes on behind each hit in the original text, so matches formed by the replacement
  // stay: three blanks with two replaced by one give two.
  for (std::size_t hit; (hit = text.find(find, pos)) != std::string_view::npos; pos = hit + find.size()) {
    out.append(text.substr(pos, hit - pos));
    out.append(replacement);
  }
  out.append(text.substr(pos));
  return out;
}

std::string replicate(std::string_view text, long count) {
  std::string out;
  if (count <= 0) return out;
  out.reserve(text.size() * static_cast<std::size_t>(count));
  for (long i = 0; i < count; ++i) out.append(text);
  return out;
}

// substr stops at the end of a shorter text, which then differs from prefix and gives false; an
// empty prefix gives true.
bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

}  // namespace common
