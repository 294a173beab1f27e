// The text functions the GAEB writers share: indentation, numbers with a decimal point and the text markup
// of GAEB DA XML. Text in UTF-8. Pure functions; safe from any thread.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace common::norm::gaeb {

// CSP: depth blanks; "" while suppressBlanks (the GAEB page's "Leerzeichen unterdrücken ( Schachtelung )").
std::string CSP(int depth, bool suppressBlanks);

// KOMMA2PUNKT: the number rounded to decimals places, without padding, with "." as decimal mark. A text is
// taken as its number first (xBase Val: "19,0" and "19.0" both give 19).
std::string KOMMA2PUNKT(double value, int decimals = 2);
std::string KOMMA2PUNKT(std::string_view value, int decimals = 2);

// "&", "'", "<", ">" and '"' as the XML entities, "&" first.
std::string xmlEscaped(std::string_view text);

// CRLF2LABELTXT: the escaped text, every line a paragraph of three lines of the GAEB DA XML markup (the p
// tags indented by CSP(depth), the span line not), paragraphs separated by CR LF, without a final CR LF.
std::string CRLF2LABELTXT(std::string_view text, int depth, bool suppressBlanks);

// A text built of lines, each indented by CSP of its depth and closed by CR LF; Writer is the class that
// adds its own kinds of lines and gets itself back from at().
template <class Writer>
class IndentedLines {
 public:
  explicit IndentedLines(bool suppressBlanks, std::size_t reserved = 0) : m_suppressBlanks(suppressBlanks) {
    m_text.reserve(reserved);
  }
  Writer& at(int depth, std::string_view content) { return at(depth, {content}); }
  // A line of its pieces one after the other.
  Writer& at(int depth, std::initializer_list<std::string_view> pieces) {
    if (!m_suppressBlanks && depth > 0) m_text.append(static_cast<std::size_t>(depth), ' ');
    for (const std::string_view piece : pieces) m_text += piece;
    m_text += "\r\n";
    return static_cast<Writer&>(*this);
  }
  // An empty line.
  void gap() { m_text += "\r\n"; }
  // Text as it is.
  void raw(std::string_view text) { m_text += text; }
  const std::string& text() const& { return m_text; }
  std::string text() && { return std::move(m_text); }

 private:
  bool m_suppressBlanks;
  std::string m_text;
};

}  // namespace common::norm::gaeb
