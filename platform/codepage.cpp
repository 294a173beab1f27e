#include "platform/codepage.h"

#include <array>
#include <vector>

#include "platform/codepage_tables.h"
#include "platform/utf8.h"

namespace platform {
namespace {

const std::array<char32_t, 256>& table(CodePage codePage) {
  switch (codePage) {
    case CodePage::Windows1252: return detail::kCp1252;
    case CodePage::Cp850: return detail::kCp850;
    case CodePage::Cp437: return detail::kCp437;
  }
  // Reached only by a value outside the enumerators, which is treated as Windows1252.
  return detail::kCp1252;
}

// Unicode → byte for the characters below U+2600 (all that these code pages hold); -1 where there is none.
class ReverseTable {
 public:
  // Runs downwards so that the lowest byte wins when several stand for one character: with bytes 5
  // and 200, 200 is stored first and 5 replaces it. The index is not checked, so each character of
  // the table must be below 0x2600.
  explicit ReverseTable(const std::array<char32_t, 256>& forward) : m_bytes(0x2600, -1) {
    for (int b = 255; b >= 0; --b) m_bytes[forward[b]] = static_cast<short>(b);
  }
  // Characters from U+2600 on, such as U+1F600, lie outside the vector and give -1.
  int find(char32_t cp) const { return cp < m_bytes.size() ? m_bytes[cp] : -1; }

 private:
  std::vector<short> m_bytes;
};

const ReverseTable& reverse(CodePage codePage) {
  static const ReverseTable ansi(detail::kCp1252);
  static const ReverseTable oem(detail::kCp850);
  return codePage == CodePage::Windows1252 ? ansi : oem;
}

char encodeOrFit(char32_t cp, CodePage codePage) {
  const int b = encodeChar(cp, codePage);
  // Byte 0 is a valid find, hence the test for >= 0. What bestFit returns is used as it is,
  // without another lookup in the code page.
  return static_cast<char>(b >= 0 ? b : bestFit(cp));
}

// The number of bytes below 0x80 from pos on.
std::size_t asciiRun(std::string_view text, std::size_t pos) { return asciiPrefix(text.substr(pos)); }

using ByteMap = std::array<char, 256>;

// Characters missing in the target are fitted here, so several bytes may share one result and
// mapping back need not restore the text.
ByteMap directMap(CodePage from, CodePage to) {
  ByteMap map{};
  for (int b = 0; b < 256; ++b) map[b] = encodeOrFit(table(from)[b], to);
  return map;
}

std::string mapBytes(std::string_view bytes, const ByteMap& map) {
  std::string out(bytes.size(), '\0');
  // Where char is signed, byte 0xE9 is -23 and would index before the map; the cast makes it 233.
  for (std::size_t i = 0; i < bytes.size(); ++i) out[i] = map[static_cast<unsigned char>(bytes[i])];
  return out;
}

const ByteMap& ansiToOemMap() {
  static const ByteMap map = directMap(CodePage::Windows1252, CodePage::Cp850);
  return map;
}

}  // namespace

std::string toUtf8(std::string_view bytes, CodePage codePage) {
  const auto& forward = table(codePage);
  std::string out;
  // The extra eighth is only an estimate: a character beyond ASCII takes two or more bytes in
  // UTF-8, and the string grows if there are many.
  out.reserve(bytes.size() + bytes.size() / 8);
  // Only for Windows1252 are runs below 0x80 copied whole; for the other pages those bytes go
  // through the table as well.
  const bool asciiKept = codePage == CodePage::Windows1252;
  for (std::size_t pos = 0; pos < bytes.size();) {
    const std::size_t run = asciiKept ? asciiRun(bytes, pos) : 0;
    if (run > 0) {
      out.append(bytes.data() + pos, run);
      pos += run;
    } else {
      appendUtf8(out, forward[static_cast<unsigned char>(bytes[pos++])]);
    }
  }
  return out;
}

// Each decoded character becomes exactly one byte, so the result is never longer than the input.
// The loop relies on decodeUtf8 moving pos forward, for malformed input too.
std::string fromUtf8(std::string_view utf8, CodePage codePage) {
  std::string out;
  out.reserve(utf8.size());
  const bool asciiKept = codePage == CodePage::Windows1252;
  for (std::size_t pos = 0; pos < utf8.size();) {
    if (const std::size_t run = asciiKept ? asciiRun(utf8, pos) : 0; run > 0) {
      out.append(utf8.data() + pos, run);
      pos += run;
    } else {
      out += encodeOrFit(decodeUtf8(utf8, pos), codePage);
    }
  }
  return out;
}

// Returns the byte as 0 to 255, or -1 if there is none; encodeOrFit is the variant that always
// yields a byte.
int encodeChar(char32_t cp, CodePage codePage) {
  if (cp < 0x80 && codePage == CodePage::Windows1252) return static_cast<int>(cp);
  return reverse(codePage).find(cp);
}

// Gives one ASCII character for one character, so an ellipsis becomes a single '.' and text laid
// out in columns keeps its width.
char bestFit(char32_t cp) {
  switch (cp) {
    case 0x2018: case 0x2019: case 0x201A: case 0x201B: case 0x00B4: return '\'';
    case 0x201C: case 0x201D: case 0x201E: case 0x201F: return '"';
    case 0x2039: return '<';
    case 0x203A: return '>';
    case 0x2013: case 0x2014: case 0x2015: return '-';
    case 0x2017: return '_';
    case 0x2026: return '.';
    case 0x2022: return '*';
    case 0x2020: case 0x2021: return '+';
    case 0x2030: return '%';
    case 0x02C6: return '^';
    case 0x02DC: return '~';
    case 0x2122: return 'T';
    case 0x20AC: return 'E';
    case 0x0160: return 'S';
    case 0x0161: return 's';
    case 0x017D: return 'Z';
    case 0x017E: return 'z';
    case 0x0178: return 'Y';
    case 0x0152: return 'O';
    case 0x0153: return 'o';
    case 0x0131: return 'i';
    case 0x0192: return 'f';
    case 0x25A0: return '#';
    default: break;
  }
  if (cp >= 0x2500 && cp <= 0x257F) {
    switch (cp) {
      case 0x2500: case 0x2501: case 0x2504: case 0x2505: case 0x2508: case 0x2509: case 0x2550: return '-';
      case 0x2502: case 0x2503: case 0x2506: case 0x2507: case 0x250A: case 0x250B: case 0x2551: return '|';
      // Corners and crossings: U+2554, for one, becomes '+', so a drawn frame keeps its shape.
      default: return '+';
    }
  }
  if (cp >= 0x2580 && cp <= 0x259F) return '#';
  return '?';
}

void appendRecoded(std::string& out, std::string_view bytes, CodePage from, CodePage to) {
  if (from == to && from != CodePage::Cp437) {
    out.append(bytes);
    return;
  }
  constexpr CodePage kPages[] = {CodePage::Windows1252, CodePage::Cp850, CodePage::Cp437};
  // All nine maps are made together by the first call that gets past the shortcut above.
  static const std::array<std::array<ByteMap, 3>, 3> maps = [&] {
    std::array<std::array<ByteMap, 3>, 3> all{};
    for (std::size_t f = 0; f < 3; ++f) {
      for (std::size_t t = 0; t < 3; ++t) all[f][t] = directMap(kPages[f], kPages[t]);
    }
    return all;
  }();
  // The enumerators serve as indexes, so their values must be 0 to 2 in the order of kPages.
  const ByteMap& map = maps[static_cast<std::size_t>(from)][static_cast<std::size_t>(to)];
  for (const char b : bytes) out += map[static_cast<unsigned char>(b)];
}

std::string oemToAnsi(std::string_view oemBytes) {
  static const ByteMap map = directMap(CodePage::Cp850, CodePage::Windows1252);
  return mapBytes(oemBytes, map);
}

std::string ansiToOem(std::string_view ansiBytes) { return mapBytes(ansiBytes, ansiToOemMap()); }

// Gives the same bytes as fromUtf8 to Windows1252 followed by ansiToOem, but in one pass. A
// character that Windows1252 lacks is fitted before Cp850 is considered: the double line U+2551
// comes out as '|'.
std::string fromUtf8ToOemThroughAnsi(std::string_view utf8) {
  // Both code pages keep ASCII as it is.
  const ByteMap& map = ansiToOemMap();
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t pos = 0; pos < utf8.size();) {
    if (const std::size_t run = asciiRun(utf8, pos); run > 0) {
      out.append(utf8.data() + pos, run);
      pos += run;
    } else {
      out += map[static_cast<unsigned char>(encodeOrFit(decodeUtf8(utf8, pos), CodePage::Windows1252))];
    }
  }
  return out;
}

}  // namespace platform
