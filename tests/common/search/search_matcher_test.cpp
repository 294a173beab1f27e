#include "common/search/search_matcher.h"

#include <gtest/gtest.h>

namespace {

using common::search::SearchMatcher;
using common::search::SearchOptions;

TEST(SearchMatcher, TermsAndTextsGetTheSameTreatment) {
  const struct {
    const char* text;
    SearchOptions options;
    bool hit;
  } cases[] = {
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
  for (const auto& c : cases) {
    EXPECT_EQ(SearchMatcher(c.options).matches(c.text), c.hit)
        << c.text << " / " << c.options.term1 << " / " << c.options.term2;
  }
  EXPECT_FALSE(SearchMatcher({}).searchesAnything());
  EXPECT_TRUE(SearchMatcher({.term2 = "ab"}).searchesAnything());
}

}  // namespace
