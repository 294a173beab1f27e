/*
 * Checks the basic text functions, which count UTF-8 characters and not bytes, and the number
 * functions built around the decimal comma. Positions start at 1, and 0 means not found. The
 * rounding cases guard the decimal value a user sees against the slightly different binary value
 * that is stored.
 */
#include "common/strings/text.h"

#include <gtest/gtest.h>

#include "common/strings/number_text.h"
#include "common/strings/rounding.h"

namespace {

TEST(Text, CountsCharactersNotBytes) {
  EXPECT_EQ(common::len("Größe"), 5u);
  EXPECT_EQ(common::left("Größe", 3), "Grö");
  EXPECT_EQ(common::right("Größe", 3), "öße");
  EXPECT_EQ(common::substr("Größe", 3, 2), "öß");
  EXPECT_EQ(common::substr("Größe", 3), "öße");
  EXPECT_EQ(common::substr("Größe", 9), "");
  EXPECT_EQ(common::left("ab", 5), "ab");
  EXPECT_EQ(common::right("ab", 0), "");
  EXPECT_EQ(common::at("ß", "Größe"), 4u);
  EXPECT_EQ(common::at("x", "Größe"), 0u);
  // An empty search text counts as not found.
  EXPECT_EQ(common::at("", "Größe"), 0u);
  EXPECT_EQ(common::rat("e", "Äste und Öle"), 12u);
}

TEST(Text, PadsAndCutsInCharacters) {
  EXPECT_EQ(common::padl("ä", 3), "  ä");
  EXPECT_EQ(common::padr("ä", 3, "."), "ä..");
  EXPECT_EQ(common::padr("Größe", 3), "Grö");
  // Too long a text loses its end here too, not its front: padl keeps "123", not "345".
  EXPECT_EQ(common::padl("12345", 3), "123");
  EXPECT_EQ(common::padl("7", 3, "0"), "007");
  EXPECT_EQ(common::replicate("ab", 3), "ababab");
  EXPECT_EQ(common::replicate("ab", 0), "");
}

TEST(Text, TrimsBlanksOnly) {
  EXPECT_EQ(common::alltrim("  a b  "), "a b");
  EXPECT_EQ(common::ltrim("  a "), "a ");
  EXPECT_EQ(common::rtrim("  a "), "  a");
  EXPECT_EQ(common::alltrim("   "), "");
  EXPECT_EQ(common::rtrim("a\t"), "a\t");
}

TEST(Text, CaseOfGermanLetters) {
  EXPECT_EQ(common::upper("größe äöü éàç"), "GRÖßE ÄÖÜ ÉÀÇ");
  EXPECT_EQ(common::lower("GRÖSSE ÄÖÜ Š"), "grösse äöü š");
  // The division sign lies among the small Latin letters in Unicode, 32 places above the
  // multiplication sign, so a plain shift to capitals would change it.
  EXPECT_EQ(common::upper("÷"), "÷");
}

TEST(Text, Strtran) {
  EXPECT_EQ(common::strtran("a,b,,c", ",", ";"), "a;b;;c");
  // The search goes from left to right and continues behind each match, so the third "a" finds no
  // partner.
  EXPECT_EQ(common::strtran("aaa", "aa", "b"), "ba");
  EXPECT_EQ(common::strtran("abc", "", "x"), "abc");
  EXPECT_EQ(common::strtran("Übel über", "Ü", "Ue"), "Uebel über");
}

// Comma and point are both taken as the decimal mark, and reading stops at the first character
// that does not fit: "1,2,3" gives 1.2. Without digits the value is 0.
TEST(NumberText, ValReadsDecimalComma) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {{"7,50", 7.5},  {"  -3,25", -3.25}, {"12.5", 12.5}, {"1,5x", 1.5}, {"abc", 0},
               {"", 0},        {"+4", 4},          {"0,1", 0.1},   {"1,2,3", 1.2}, {"-", 0}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(common::val(c.text), c.value) << c.text;
}

TEST(NumberText, StrRoundsAlignsAndOverflows) {
  EXPECT_EQ(common::str(2.675, 8, 2), "    2,68");
  // A value rounded to zero must not keep its minus sign.
  EXPECT_EQ(common::str(-0.004, 6, 2), "  0,00");
  // "12345,6" needs seven places; a number too wide for its field becomes asterisks instead of a
  // shortened, wrong number.
  EXPECT_EQ(common::str(12345.6, 5, 1), "*****");
  EXPECT_EQ(common::str(3, 4, 0), "   3");
  EXPECT_EQ(common::str(1.5, 5, 2, '.'), " 1.50");
  EXPECT_EQ(common::numberText(7.5, 2), "7,50");
}

TEST(Rounding, HalfAwayFromZeroOnTheDecimalValue) {
  struct Case {
    double value;
    int decimals;
    double expected;
  } cases[] = {
      {2.675, 2, 2.68},   {1.005, 2, 1.01},   {-2.675, 2, -2.68}, {0.125, 2, 0.13},  {0.5, 0, 1},
      {-0.5, 0, -1},      {2.4999, 0, 2},     {999.995, 2, 1000}, {0.004, 2, 0},     {0.005, 2, 0.01},
      {1234.5, -2, 1200}, {1250, -2, 1300},   {21.395, 2, 21.4},  {0.0001, 4, 0.0001}, {1e20, 2, 1e20},
      {85.6 / 100 * 25, 2, 21.4},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(common::round(c.value, c.decimals), c.expected) << c.value;
}

}  // namespace
