#include "common/dataservice/pages/header_check.h"

#include <algorithm>
#include <cstddef>

#include "common/files/record_io.h"
#include "common/strings/text.h"

namespace common::dataservice {
namespace {

const char* const kCrLf = "\r\n";

char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The first occurrence of an ASCII needle (lower case) in text, ignoring the case of ASCII letters.
std::size_t findIgnoringCase(std::string_view text, std::string_view needle) {
  const auto hit = std::search(text.begin(), text.end(), needle.begin(), needle.end(),
                               [](char a, char b) { return asciiLower(a) == b; });
  return hit == text.end() ? std::string_view::npos : static_cast<std::size_t>(hit - text.begin());
}

bool continuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The byte index after the character that starts at index.
std::size_t nextCharacter(std::string_view text, std::size_t index) {
  ++index;
  while (index < text.size() && continuationByte(text[index])) ++index;
  return index;
}

// The next occurrence of needle at or after index, remembered while the search position has not passed it.
class NextHit {
 public:
  NextHit(std::string_view text, std::string_view needle) : m_text(text), m_needle(needle) {}
  std::size_t from(std::size_t index) {
    if (!m_searched || (m_hit != std::string_view::npos && m_hit < index)) {
      m_hit = m_text.find(m_needle, index);
      m_searched = true;
    }
    return m_hit;
  }

 private:
  std::string_view m_text;
  std::string_view m_needle;
  std::size_t m_hit = std::string_view::npos;
  bool m_searched = false;
};

// The array that text opens (it starts with the blank before its "["), up to the "]" + CR LF that brings the
// bracket depth back to 0; the whole text when it never does. i counts bytes from 1.
std::string_view cutArray(std::string_view text) {
  NextHit opening(text, "[\r\n");
  NextHit closing(text, "]\r\n");
  long depth = 0;
  std::size_t i = 1;
  while (i <= text.size()) {
    const std::size_t open = opening.from(i);
    if (open != std::string_view::npos) {
      ++depth;
      i = open + 2;
    }
    const std::size_t close = closing.from(i);
    if (close != std::string_view::npos) {
      --depth;
      i = close + 2;
    }
    if (depth == 0) break;
    if (open == std::string_view::npos && close == std::string_view::npos) {
      i = text.size() + 1;  // nothing more to find: the loop would only count up to the end
      break;
    }
    ++i;
  }
  return text.substr(0, std::min(text.size(), i - 1));
}

// The characters of text as nextCharacter steps over them: a lead byte with its continuation bytes, a stray
// continuation byte at the start alone.
std::size_t characterCount(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t at = 0; at < text.size(); at = nextCharacter(text, at)) ++count;
  return count;
}

// The object that text opens, up to the "}" that closes it, each brace traced in the report as CR LF +
// position + "|" + depth. Positions count characters from 1; a brace moves on by two characters. Characters
// are stepped by nextCharacter alone, so the walk ends at the text's end whatever its bytes.
std::string_view cutObject(std::string_view text, std::size_t objectStart, std::string& report) {
  const std::size_t length = characterCount(text);
  long depth = 0;
  bool opened = false;
  std::size_t i = 1;    // character position
  std::size_t at = 0;   // its byte index
  // A sequence cut off at the end counts as one character but may claim bytes beyond it.
  while (i < length && at < text.size()) {
    const char c = text[at];
    const bool brace = c == '{' || c == '}';
    if (brace) {
      opened = opened || c == '{';
      depth += c == '{' ? 1 : -1;
      at = nextCharacter(text, at);
      if (at < text.size()) at = nextCharacter(text, at);
      i += 2;
      report += kCrLf + std::to_string(i) + "|" + std::to_string(depth);
    } else {
      at = nextCharacter(text, at);
      i += 1;
    }
    if (opened && depth == 0) break;
  }
  report += kCrLf + std::to_string(objectStart) + kCrLf + std::to_string(i);
  return text.substr(0, std::min(text.size(), at));
}

}  // namespace

std::string versionPageName(const std::filesystem::path& pageFile) {
  std::string name = lower(pageFile.filename().string());
  if (const std::size_t end = name.find("_json.txt"); end != std::string::npos) name.resize(end);
  if (name.find("supplier_shortcut") != std::string::npos) name.resize(name.rfind('_'));
  return name;
}

std::string HEADERVIAVERSION(Prompter& owner, const ObjectArray& object, const std::filesystem::path& pageFile,
                             const std::filesystem::path& versionPage,
                             const std::function<void(const std::string&)>& clipboard) {
  const std::string name = versionPageName(pageFile);
  const std::string page = READ_STREAM(owner, versionPage);
  std::string_view version = page;
  std::string report;
  const std::string entry = "\"" + name + "\":";
  if (const std::size_t found = version.find(entry); found == std::string_view::npos) {
    report += kCrLf + name + " - Datei-Eintrag nicht gefunden.";
  } else {
    version = version.substr(found + entry.size());
    if (const std::size_t array = findIgnoringCase(version, "\"results\": ["); array != std::string_view::npos) {
      version = cutArray(version.substr(array + 10));
    } else {
      report += name + " - Array-Eintrag \"results\": [ nicht gefunden.\r\n- Array-Anfang und -Ende nicht erkennbar.";
      if (const std::size_t start = findIgnoringCase(version, "\"results\": {"); start != std::string_view::npos) {
        version = cutObject(version.substr(start + 10), characterCount(version.substr(0, start)) + 1, report);
      } else {
        report += kCrLf + name + " - Array-Eintrag \"results\": { auch nicht gefunden.\r\n"
                                 "- Objekt-Anfang und -Ende nicht erkennbar.";
      }
    }
    for (const ObjectRow& row : object) {
      if (version.find(row.key) == std::string_view::npos) report += kCrLf + name + " | " + row.key + " nicht gefunden.";
    }
  }
  if (report.empty()) return report;
  if (clipboard) clipboard(report + kCrLf + std::string(20, '*') + kCrLf + std::string(version));
  owner.information("Header-Info in version_json prüfen",
                    report + "\r\n\r\nPrüfen Sie die nicht erkannten Header-Verknüpfungen!\r\n"
                             "Die Daten befinden sich zusätzlich in der Zwischenablage.");
  return report;
}

}  // namespace common::dataservice
