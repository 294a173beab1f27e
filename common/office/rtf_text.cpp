/*
 * Extracts text in one forward pass over the bytes, with a stack that holds the state of each open
 * group. Braces push and pop that state, a backslash goes to control, which hands words of letters
 * to controlWord, and remaining bytes other than line ends go to character. Text is appended only
 * while the innermost group is not skipped. The pass succeeds when the outermost group closes;
 * whatever follows that brace is ignored.
 */
#include "common/office/rtf_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <vector>

#include "platform/codepage.h"
#include "platform/utf8.h"

namespace common {
namespace {

// Bounds the group stack, so a file made of opening braces ends with an error instead of using
// ever more memory.
constexpr std::size_t kMaxDepth = 1000;

// Groups whose content is no text of the document.
constexpr std::array<std::string_view, 33> kDestinations = {
    "fonttbl",  "colortbl",    "stylesheet", "info",        "pict",         "fldinst",  "listtable",
    "listoverridetable", "revtbl", "rsidtbl", "generator",  "xmlnstbl",     "themedata", "colorschememapping",
    "datastore", "latentstyles", "object",    "objdata",    "nonshppict",   "header",   "headerl",
    "headerr",  "headerf",     "footer",     "footerl",     "footerr",      "footerf",  "footnote",
    "annotation", "filetbl",   "pgdsctbl",   "listtext",    "pntext"};

// The state that ends with its closing brace; popping a group brings back the values of the group
// around it.
struct Group {
  bool skip = false;
  int unicodeSkip = 1;  // \ucN: characters that follow \uN as its fallback
};

// Gives -1 for a character that is no hex digit.
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  const char l = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return l >= 'a' && l <= 'f' ? l - 'a' + 10 : -1;
}

class Reader {
 public:
  explicit Reader(std::string_view rtf) : m_rtf(rtf) {}

  std::optional<std::string> run(std::string& error) {
    // This test also guarantees that the first character read opens a group. Since the loop
    // returns as soon as the stack is empty, every later use of m_groups.back() has a group to
    // refer to.
    if (m_rtf.substr(0, 5) != "{\\rtf") {
      error = "keine RTF-Datei";
      return std::nullopt;
    }
    while (m_pos < m_rtf.size()) {
      const char c = m_rtf[m_pos++];
      if (c == '\0') {
        error = "die Datei enthält Binärdaten";
        return std::nullopt;
      }
      if (c == '{') {
        if (m_groups.size() >= kMaxDepth) {
          error = "die Gruppen sind zu tief geschachtelt";
          return std::nullopt;
        }
        m_groups.push_back(m_groups.empty() ? Group{} : m_groups.back());
      } else if (c == '}') {
        m_groups.pop_back();
        if (m_groups.empty()) return m_text;
      } else if (c == '\\') {
        if (!control(error)) return std::nullopt;
      } else if (c != '\r' && c != '\n') {
        character(static_cast<unsigned char>(c));
      }
    }
    error = "die Datei ist unvollständig (eine Gruppe ist nicht geschlossen)";
    return std::nullopt;
  }

 private:
  bool skipping() const { return m_groups.back().skip; }

  void emit(std::string_view text) {
    if (!skipping()) m_text += text;
  }

  // A character of the text, or one of the fallback characters after \uN.
  void character(unsigned char byte) {
    if (m_fallback > 0) {
      --m_fallback;
      return;
    }
    if (skipping()) return;
    if (byte < 0x80) {
      m_text += static_cast<char>(byte);
    } else {
      m_text += platform::toUtf8(std::string(1, static_cast<char>(byte)), platform::CodePage::Windows1252);
    }
  }

  bool control(std::string& error) {
    if (m_pos >= m_rtf.size()) {
      error = "die Datei ist unvollständig";
      return false;
    }
    const char c = m_rtf[m_pos];
    if (!std::isalpha(static_cast<unsigned char>(c))) {
      ++m_pos;
      switch (c) {
        case '\'': {
          // The bounds test covers both digits, so the second can be read without another one. For
          // \'e4 the digits are 14 and 4, and 14 * 16 + 4 = 228 is "ä" in Windows-1252.
          const int high = m_pos + 1 < m_rtf.size() ? hexValue(m_rtf[m_pos]) : -1;
          const int low = high >= 0 ? hexValue(m_rtf[m_pos + 1]) : -1;
          if (low < 0) {
            error = "ein Zeichen \\' ist unvollständig";
            return false;
          }
          m_pos += 2;
          character(static_cast<unsigned char>(high * 16 + low));
          break;
        }
        // Marks the current group, so its remaining content is dropped whatever word follows.
        case '*': m_groups.back().skip = true; break;
        case '\\': case '{': case '}': character(static_cast<unsigned char>(c)); break;
        case '~': emit("\u00a0"); break;
        case '_': emit("-"); break;
        case '\r': case '\n': emit("\r\n"); break;
        default: break;  // \- and other symbols without text
      }
      return true;
    }
    const std::size_t start = m_pos;
    while (m_pos < m_rtf.size() && std::isalpha(static_cast<unsigned char>(m_rtf[m_pos]))) ++m_pos;
    const std::string_view word = m_rtf.substr(start, m_pos - start);
    bool hasParameter = false;
    long parameter = 0;
    const bool negative = m_pos < m_rtf.size() && m_rtf[m_pos] == '-';
    if (negative) ++m_pos;
    while (m_pos < m_rtf.size() && std::isdigit(static_cast<unsigned char>(m_rtf[m_pos]))) {
      hasParameter = true;
      // The cap is applied after each digit, so a long row of digits cannot overflow a 64-bit
      // long.
      parameter = std::min(parameter * 10 + (m_rtf[m_pos] - '0'), 1L << 40);
      ++m_pos;
    }
    if (negative) parameter = -parameter;
    // One space after a control word is its delimiter and no text; a second space would be kept.
    if (m_pos < m_rtf.size() && m_rtf[m_pos] == ' ') ++m_pos;
    return controlWord(word, hasParameter, parameter, error);
  }

  bool controlWord(std::string_view word, bool hasParameter, long parameter, std::string& error) {
    if (word == "bin") {
      // The data after \bin may contain braces, backslashes and zero bytes, so it is jumped over
      // unparsed. Comparing with the bytes that are left, rather than adding to m_pos, keeps the
      // test free of overflow.
      if (parameter < 0 || static_cast<std::size_t>(parameter) > m_rtf.size() - m_pos) {
        error = "die Datei ist unvollständig";
        return false;
      }
      m_pos += static_cast<std::size_t>(parameter);
    } else if (word == "par" || word == "row" || word == "sect" || word == "page") {
      emit("\r\n");
    } else if (word == "line") {
      emit("\n");
    } else if (word == "tab" || word == "cell") {
      emit("\t");
    } else if (word == "uc" && hasParameter) {
      m_groups.back().unicodeSkip = static_cast<int>(std::clamp(parameter, 0L, 10L));
    } else if (word == "u" && hasParameter) {
      const long code = parameter < 0 ? parameter + 65536 : parameter;
      if (!skipping()) platform::appendUtf8(m_text, code >= 0xD800 && code <= 0xDFFF ? U'?' : static_cast<char32_t>(code & 0xFFFF));
      m_fallback = m_groups.back().unicodeSkip;
      // Returns early because the reset at the end would discard the fallback count just set.
      return true;
    } else if (word == "emdash") {
      emit("\u2014");
    } else if (word == "endash") {
      emit("\u2013");
    } else if (word == "bullet") {
      emit("\u2022");
    } else if (word == "lquote" || word == "rquote") {
      emit("'");
    } else if (word == "ldblquote" || word == "rdblquote") {
      emit("\"");
    } else if (std::find(kDestinations.begin(), kDestinations.end(), word) != kDestinations.end()) {
      m_groups.back().skip = true;
    }
    m_fallback = 0;
    return true;
  }

  std::string_view m_rtf;
  // Index of the next unread byte; control and controlWord move it past everything they consume.
  std::size_t m_pos = 0;
  std::vector<Group> m_groups;
  std::string m_text;
  int m_fallback = 0;
};

}  // namespace

std::optional<std::string> rtfPlainText(std::string_view rtf, std::string& error) {
  Reader reader(rtf);
  return reader.run(error);
}

}  // namespace common
