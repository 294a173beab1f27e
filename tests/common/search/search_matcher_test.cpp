#include "common/search/search_matcher.h"

#include <gtest/gtest.h>

#include "platform/codepage.h"

namespace {

using common::search::SearchMatcher;
using common::search::SearchOptions;
using common::search::StoredTextMatcher;
using platform::CodePage;

struct MatcherCase {
  const char* text;
  SearchOptions options;
  bool hit;
};

const MatcherCase kCases[] = {
  {"Mantelleitung Kabel verlegen", {.term1 = "kabel"}, true},
  {"Mantelleitung Kabel verlegen", {.term1 = "kabel", .caseSensitive = true}, false},
  {"Mantelleitung Kabel verlegen", {.term1 = "Kabel", .caseSensitive = true}, true},
  {"NYM-J 3x1,5 mm²", {.term1 = "3x 1,5", .withoutBlanks = true}, true},
  {"NYM-J 3x1,5 mm²", {.term1 = "3x 1,5"}, false},
  // A term may span the blank that joins two fields (info text ... short text).
  {"01.01.0010 NYM Kabel verlegen", {.term1 = "Kabel verlegen"}, true},
  {"01.01.0010 NYM Kabel verlegen", {.term1 = "Kabelverlegen", .withoutBlanks = true}, true},
  {"01.01.0010 NYM Kabel verlegen", {.term1 = "Kabelverlegen"}, false},
  {"Kabel und Leitung", {.term1 = "Kabel", .term2 = "Dose"}, false},
  {"Kabel und Leitung", {.term1 = "Kabel", .term2 = "Dose", .either = true}, true},
  {"Dose und Leitung", {.term1 = "Kabel", .term2 = "Dose", .either = true}, true},
  {"Kabel und Dose", {.term1 = "Kabel", .term2 = "Dose"}, true},
  {"01.02.0030 Abzweigdose", {.term1 = "02.003"}, true},
  // An empty term is left out: the other decides, in AND and OR mode alike.
  {"Kabel", {.term1 = "", .term2 = "kabel"}, true},
  {"Kabel", {.term1 = "  ", .term2 = "kabel", .either = true}, true},
  {"Kabel", {.term1 = "", .term2 = ""}, false},
  {"Kabel", {.term1 = "", .term2 = "", .either = true}, false},
  // Umlauts in capitals too; blanks around a term do not count.
  {"Abzweigdose für Feuchträume", {.term1 = " FEUCHTRÄUME "}, true},
};

TEST(SearchMatcher, TermsAndTextsGetTheSameTreatment) {
  for (const auto& c : kCases) {
    EXPECT_EQ(SearchMatcher(c.options).matches(c.text), c.hit)
        << c.text << " / " << c.options.term1 << " / " << c.options.term2;
  }
  EXPECT_FALSE(SearchMatcher({}).searchesAnything());
  EXPECT_TRUE(SearchMatcher({.term2 = "ab"}).searchesAnything());
}

TEST(StoredTextMatcher, AnswersAsTheMatcherOnTheDecodedText) {
  for (const auto& c : kCases) {
    const StoredTextMatcher stored(c.options, CodePage::Windows1252);
    std::string text;
    ASSERT_TRUE(stored.appendEncoded(text, c.text));
    EXPECT_EQ(stored.matches(text), c.hit) << c.text << " / " << c.options.term1 << " / " << c.options.term2;
  }
}

TEST(StoredTextMatcher, EveryByteOfTheCodePageCompares) {
  // Each character as a term against each byte as a text, with and without regard to case.
  for (const CodePage codePage : {CodePage::Windows1252, CodePage::Cp850, CodePage::Cp437}) {
    for (const bool caseSensitive : {false, true}) {
      for (int t = 1; t < 256; ++t) {
        const std::string term = platform::toUtf8(std::string(1, static_cast<char>(t)), codePage);
        const SearchOptions options{.term1 = term, .caseSensitive = caseSensitive};
        const SearchMatcher matcher(options);
        const StoredTextMatcher stored(options, codePage);
        for (int b = 1; b < 256; ++b) {
          std::string text(1, static_cast<char>(b));
          const std::string decoded = platform::toUtf8(text, codePage);
          ASSERT_EQ(stored.matches(text), matcher.matches(decoded))
              << int(codePage) << " term " << t << " text " << b << " case " << caseSensitive;
        }
      }
    }
  }
}

TEST(StoredTextMatcher, FindsATermAtEveryPlaceOfALongText) {
  // The term at every place of texts around the lengths the test takes at a time; beside it a near miss
  // (first and last character right) and the term cut off at the text's end.
  const StoredTextMatcher stored({.term1 = "feuchträume"}, CodePage::Windows1252);
  const std::string term = platform::fromUtf8("FeuchtRÄUME", CodePage::Windows1252);
  const std::string nearMiss = platform::fromUtf8("Feuchtxäume", CodePage::Windows1252);
  for (const std::size_t length : {11, 15, 16, 17, 26, 27, 31, 32, 33, 47, 48, 64, 70}) {
    for (std::size_t place = 0; place + term.size() <= length; ++place) {
      std::string filler(length, 'e');
      std::string text = filler.replace(place, term.size(), term);
      EXPECT_TRUE(stored.matches(text)) << length << " " << place;
      text.replace(place, nearMiss.size(), nearMiss);
      EXPECT_FALSE(stored.matches(text)) << length << " " << place;
    }
    std::string cut = std::string(length - term.size() + 1, 'e') + term.substr(0, term.size() - 1);
    EXPECT_FALSE(stored.matches(cut)) << length;
  }
}

TEST(StoredTextMatcher, ATermTheCodePageLacksNeverOccurs) {
  // OEM 850 has no euro sign.
  std::string text = platform::fromUtf8("Kabel 5 EUR", CodePage::Cp850);
  EXPECT_FALSE(StoredTextMatcher({.term1 = "€", .term2 = "kabel"}, CodePage::Cp850).matches(text));
  text = platform::fromUtf8("Kabel 5 EUR", CodePage::Cp850);
  EXPECT_TRUE(StoredTextMatcher({.term1 = "€", .term2 = "kabel", .either = true}, CodePage::Cp850).matches(text));
  EXPECT_FALSE(StoredTextMatcher({.term1 = "x"}, CodePage::Cp850).appendEncoded(text, "5 €"));
}

}  // namespace
