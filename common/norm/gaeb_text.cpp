/*
 * Turns numbers and text into the forms the GAEB writers print: indentation, decimal points, XML
 * escapes and paragraph markup.
 */
#include "common/norm/gaeb_text.h"

#include "common/strings/number_text.h"
#include "common/strings/text.h"

namespace common::norm::gaeb {

std::string CSP(int depth, bool suppressBlanks) {
  // The test for depth also keeps a negative value from becoming a huge length in the cast.
  return suppressBlanks || depth <= 0 ? std::string() : std::string(static_cast<std::size_t>(depth), ' ');
}

std::string KOMMA2PUNKT(double value, int decimals) { return numberText(value, decimals, '.'); }

std::string KOMMA2PUNKT(std::string_view value, int decimals) { return KOMMA2PUNKT(val(value), decimals); }

std::string xmlEscaped(std::string_view text) {
  // One pass gives what the replacements one after the other give, "&" first.
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '\'': escaped += "&apos;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

std::string CRLF2LABELTXT(std::string_view text, int depth, bool suppressBlanks) {
  const std::string indent = CSP(depth, suppressBlanks);
  const std::string start = indent + "<p style=\"text-align:left;\">\r\n<span style=\"font-family:'Arial';font-size:10pt;\">";
  const std::string end = "</span>\r\n" + indent + "</p>";
  // Escapes first, because the markup put in afterwards has "<" and quotes of its own. Escaping
  // leaves CR LF alone, so each one still closes a paragraph and opens the next; an empty text
  // gives one empty paragraph.
  return start + strtran(xmlEscaped(text), "\r\n", end + "\r\n" + start) + end;
}

}  // namespace common::norm::gaeb
