/*
 * Checks the texts derived from an article record: the long description with its notice, the
 * trimmed values handed over, and the web search address.
 */
#include "common/article/article_texts.h"

#include <gtest/gtest.h>

namespace {

// Here the notice appears for the texts containing a semicolon; a lone "<" does not bring it.
// Entities are resolved and a loose semicolon is dropped, while tags stay as they are.
TEST(ArticleTexts, LongDescriptionTakenAsHtmlWhenItLooksLikeIt) {
  const struct {
    std::string infolang, shown;
  } cases[] = {
      {"  Kabel grau  ", "Erweiterte Beschreibung:\r\nKabel grau"},
      {"Kabel;Leitung",
       "Erweiterte Beschreibung:\r\n* unbekannte Textquelle: kann undefinierte Zeichen enthalten. *\r\nKabelLeitung"},
      {"<b>fett</b> &amp; gut",
       "Erweiterte Beschreibung:\r\n* unbekannte Textquelle: kann undefinierte Zeichen enthalten. *\r\n<b>fett</b> & gut"},
      {"a < b", "Erweiterte Beschreibung:\r\na < b"},
      {"Gr&#246;&#223;e", "Erweiterte Beschreibung:\r\n* unbekannte Textquelle: kann undefinierte Zeichen enthalten. *\r\nGröße"},
  };
  for (const auto& c : cases) EXPECT_EQ(common::article::longDescription(c.infolang), c.shown) << c.infolang;
}

TEST(ArticleTexts, HandOverAndWebSearch) {
  common::article::ArticleRecord a;
  a.EAN = "4006381333931 ";
  a.HSN = " NYM3X15 ";
  a.GHN = "100001         ";
  a.BZ1 = "Mantelleitung   ";
  a.TYP = "NYM-J 3x1,5";
  // The order is fixed by position, so a receiver depends on it.
  EXPECT_EQ(common::article::handOverValues(a),
            (std::array<std::string, 5>{"4006381333931", "NYM3X15", "100001", "Mantelleitung", "NYM-J 3x1,5"}));
  EXPECT_EQ(common::article::webSearchAddress(" 4006381333931 "), "https://www.google.com/search?q=4006381333931");
  // Outer blanks are trimmed; an inner blank becomes %20 and "&" becomes %26, which would
  // otherwise end the query value.
  EXPECT_EQ(common::article::webSearchAddress("12 34&x"), "https://www.google.com/search?q=12%2034%26x");
}

}  // namespace
