/*
 * Builds strings for display, hand-over and web search from an article's stored fields, trimming
 * their padding first and keeping no state between calls.
 */
#include "common/article/article_texts.h"

#include "common/domain/text_markup.h"
#include "common/programs/outside_programs.h"
#include "common/strings/text.h"

namespace common::article {
namespace {

bool looksLikeHtml(const std::string& text) {
  const auto has = [&text](const char* part) { return text.find(part) != std::string::npos; };
  // A single semicolon is enough: "Kabel; 3 m" is converted and gets the notice line, while "< 5
  // mm" stays as it is because no "</" follows.
  return has(";") || has("&#") || (has("<") && has("</"));
}

}  // namespace

std::string longDescription(const std::string& infolang) {
  std::string description = alltrim(infolang);
  std::string shown = "Erweiterte Beschreibung:\r\n";
  if (looksLikeHtml(description)) {
    description = HTML2ANSI(description);
    shown += "* unbekannte Textquelle: kann undefinierte Zeichen enthalten. *\r\n";
  }
  return shown + description;
}

std::array<std::string, 5> handOverValues(const ArticleRecord& a) {
  return {alltrim(a.EAN), alltrim(a.HSN), alltrim(a.GHN), alltrim(a.BZ1), alltrim(a.TYP)};
}

std::string webSearchAddress(const std::string& gtin) {
  return "https://www.google.com/search?q=" + percentEncoded(alltrim(gtin));
}

}  // namespace common::article
