/*
 * Fixes the exact output of the text helpers: numbers written with a decimal comma, zeros cut from
 * number texts, lists joined, characters filtered, tokens and names taken apart, and a range
 * sorted stably. Most tests run a table of inputs with expected texts and name the failing input.
 * Several rows use umlauts, because these take two bytes in UTF-8 and a helper working on bytes
 * would split them.
 */
#include "common/strings/string_utils.h"

#include <gtest/gtest.h>

#include <utility>

#include "common/strings/sort_exact.h"

namespace {

struct TextCase {
  const char* input;
  const char* expected;
};

TEST(StringUtils, NumbersAsShortTexts) {
  EXPECT_EQ(common::trimmedNumberText(7), "7");
  EXPECT_EQ(common::trimmedNumberText(-0.25), "-0,25");
  // The sum is 0.30000000000000004 as a double; the text must not show that tail.
  EXPECT_EQ(common::trimmedNumberText(0.1 + 0.2), "0,3");
  EXPECT_EQ(common::trimmedNumberText(1200), "1200");
  // Negative zero loses its sign, and large whole numbers are written in full, without an
  // exponent.
  const std::pair<double, const char*> whole[] = {{-0.0, "0"},
                                                  {-42, "-42"},
                                                  {999999999999999, "999999999999999"},
                                                  {1e15, "1000000000000000"},
                                                  {123456789.5, "123456789,5"}};
  for (const auto& [value, expected] : whole) EXPECT_EQ(common::trimmedNumberText(value), expected) << value;

  // The text is read as a number and written back, so leading zeros and closing decimal zeros go.
  // Zero, and text that is no number, both become empty.
  const TextCase mle[] = {{"0012", "12"}, {"12,50", "12,5"}, {"000", ""}, {"", ""}, {"abc", ""}, {" -3", "-3"}};
  for (const auto& c : mle) EXPECT_EQ(common::MLE_NULL(c.input), c.expected) << c.input;
  EXPECT_EQ(common::MLE_NULL(0.0), "");
  EXPECT_EQ(common::MLE_NULL(2.5), "2,5");

  // Reading stops at the first blank after the digits: "12 34" gives "12", and "0 5" reads as 0
  // and so becomes empty. The 15 digits of the last row must come through without rounding. The
  // flag passed further down turns the empty result for zero into "0".
  const TextCase vnull[] = {{"000", ""},          {"0042", "42"},      {"  7,10", "7,1"},
                            {"x", ""},            {" 00120  ", "120"}, {"12 34", "12"},
                            {"", ""},             {"0 5", ""},         {"-0042", "-42"},
                            {"000123456789012345", "123456789012345"}};
  for (const auto& c : vnull) EXPECT_EQ(common::V_NULL_EX(c.input), c.expected) << c.input;
  EXPECT_EQ(common::V_NULL_EX("000", true), "0");
  EXPECT_EQ(common::V_NULL_EX(0.0, true), "0");
  EXPECT_EQ(common::V_NULL_EX(15.0), "15");
}

TEST(StringUtils, Array2StringEndsEveryElementWithTheSeparator) {
  EXPECT_EQ(common::ARRAY2STRING({"1", "x", "01.02.2024", "TRUE"}, ";"), "1;x;01.02.2024;TRUE;");
  EXPECT_EQ(common::ARRAY2STRING({"a", ""}), "a\r\n\r\n");
  EXPECT_EQ(common::ARRAY2STRING(common::StringList{}), "");
  // The middle row is shorter than the two columns asked for; it adds just "d", with no empty
  // element in place of the missing one.
  const common::StringTable table{{"a", "b", "c"}, {"d"}, {"e", "f", "g"}};
  EXPECT_EQ(common::ARRAY2STRING(table, ";", 2), "a;b;d;e;f;");
  EXPECT_EQ(common::ARRAY2STRING(table, ";", 0), "");
}

TEST(StringUtils, UsualType2StringInTheConvertersForm) {
  const struct {
    common::Usual value;
    const char* text;
    const char* type;
  } cases[] = {
      {std::string("ab "), "ab ", "7/STRING"},
      {42L, "42", "1/LINT"},
      {2.5, "2,5", "3/FLOAT"},
      {true, "True", "8/LOGIC"},
      {false, "False", "8/LOGIC"},
      {common::Date::fromYmd(2024, 4, 13), "13.04.2024", "2/DATE"},
      {common::UsualNil{}, "0 Datentyp unbekannt", "0/XX"},
      {common::UsualOther{5}, "5 Datentyp unbekannt", "5/XX"},
  };
  for (const auto& c : cases) {
    const auto [text, type] = common::USUALTYPE2STRING(c.value);
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(type, c.type);
  }
}

// Zeros are cut only behind a decimal mark, so "1200" stays whole. In "1.200,50" the comma is the
// mark and the point is kept, while in "12.500" the point itself is the mark. A mark left without
// decimals goes too.
TEST(StringUtils, RNullCutsZeroDecimals) {
  const TextCase cases[] = {{"7,50", "7,5"},   {"7,00", "7"},      {"700", "700"},   {"12.500", "12.5"},
                            {"12.000", "12"},  {"1200", "1200"},   {"100.", "100"},  {"1.200,50", "1.200,5"},
                            {"0,0", "0"},      {"", ""},           {",", ""},        {"10,01", "10,01"}};
  for (const auto& c : cases) EXPECT_EQ(common::R_NULL(c.input), c.expected) << c.input;
  EXPECT_EQ(common::R_NULL(7.5), "7,5");
  EXPECT_EQ(common::R_NULL(12.0), "12");
}

TEST(StringUtils, CleaningTexts) {
  EXPECT_EQ(common::MASK("Kabel \"NYM\" 3x1,5  "), "Kabel 'NYM' 3x1,5");
  EXPECT_EQ(common::GHFILTER("(12.345)-67 a"), "1234567 a");

  // Closing blanks are cut once, then the sequence is cut as often as it ends the text. In "a/ /"
  // the last slash goes, the text then ends in a blank, and the first slash stays. An empty
  // sequence leaves even the blanks alone.
  const struct {
    const char* sequence;
    const char* text;
    const char* expected;
  } right[] = {{"\\", "C:\\Daten\\\\  ", "C:\\Daten"}, {"/", "/home/a/", "/home/a"},
               {"ab", "xabab", "x"},                 {"", "C:\\ ", "C:\\ "},
               {"\\", "\\\\", ""},                   {"/", "a/ /", "a/ "}};
  for (const auto& c : right) EXPECT_EQ(common::CHARDELRIGHT(c.sequence, c.text), c.expected) << c.text;

  // Dropping x and c leaves longer runs of blanks, and each run shrinks to one blank.
  EXPECT_EQ(common::CHARONLY("ab ", "a x  b   c a"), "a b a");
  EXPECT_EQ(common::CHARONLY("äö", "Größe Äpfel öl"), "öö");
  EXPECT_EQ(common::CHARONLY("", "abc"), "");
  EXPECT_EQ(common::CHARONLY("a", ""), "");

  EXPECT_EQ(common::CHARREM("ab", "abcab"), "c");
  // The letters ä and ÿ share their first UTF-8 byte, so removing single bytes would damage the ÿ.
  EXPECT_EQ(common::CHARREM("ä", "Bär ÿ"), "Br ÿ");
  EXPECT_EQ(common::CHARREM("ab", "abc", "-"), "--c");
  // The inserted text is not searched again, or its own "a" would be replaced without end.
  EXPECT_EQ(common::CHARREM("a", "aa", "ab"), "abab");
  EXPECT_EQ(common::CHARREM("", "abc", "-"), "abc");
}

TEST(StringUtils, TokensAndNames) {
  EXPECT_EQ(common::TOKEN("a;b;c", 1, ";"), "a");
  EXPECT_EQ(common::TOKEN("a;b;c", 2, ";"), "b");
  EXPECT_EQ(common::TOKEN("a;b;c", 3, ";"), "c");
  // A number past the last token gives the last one, and 0 below gives the first; neither gives an
  // empty text.
  EXPECT_EQ(common::TOKEN("a;b;c", 7, ";"), "c");
  EXPECT_EQ(common::TOKEN("a;;c", 2, ";"), "");
  EXPECT_EQ(common::TOKEN("a::b", 2, "::"), "b");
  EXPECT_EQ(common::TOKEN("a;b", 0, ";"), "a");
  EXPECT_EQ(common::TOKEN("a;b", 2, ""), "a;b");

  // The comma separates only where there is no blank: "Meier, Hans" is turned at the blank and
  // keeps its comma.
  const TextCase names[] = {{"Meier Hans", "Hans Meier"}, {"Meier,Hans", "Hans Meier"}, {"  Meier  ", "Meier"},
                            {" Müller Jörg ", "Jörg Müller"}, {"Meier, Hans", "Hans Meier,"}, {"", ""}};
  for (const auto& c : names) EXPECT_EQ(common::DREHNAME(c.input), c.expected) << c.input;

  // The result is the first differing character of the first text, in capitals: at place 7 "o"
  // meets "i" and gives "O". "X" means no difference within the shorter text. The comparison
  // itself minds case, as the last line shows.
  EXPECT_EQ(common::SUCHEERSTEDIFF("Elektro", "Elektrik"), "O");
  EXPECT_EQ(common::SUCHEERSTEDIFF("Elektro", "Elektro"), "X");
  EXPECT_EQ(common::SUCHEERSTEDIFF("Elek", "Elektrik"), "X");
  EXPECT_EQ(common::SUCHEERSTEDIFF("", "abc"), "X");
  EXPECT_EQ(common::SUCHEERSTEDIFF("Maß", "Mas"), "ß");
  EXPECT_EQ(common::SUCHEERSTEDIFF("Bär", "Bar"), "Ä");
  EXPECT_EQ(common::SUCHEERSTEDIFF("abc", "aBc"), "B");
}

TEST(StringUtils, PositionNumberPatternAndFileStem) {
  const TextCase patterns[] = {{"01.02.0010", "224"}, {"01.02.00010", "225"}, {"12345", "5"}, {"1.2", "11"},
                               {"", "0"},             {"1.", "10"},           {"1.2.3.4", "113"}, {"ä.ö", "11"}};
  for (const auto& c : patterns) EXPECT_EQ(common::ORDNUNGSZAHL(c.input), c.expected) << c.input;

  // The cut is at the last point; a name without one gives an empty stem, not the whole name.
  const TextCase stems[] = {{"PROJEKT", ""}, {"Projekt.DBF", "Projekt"}, {"a.b.prj", "a.b"}, {".ini", ""},
                            {"name.", "name"}};
  for (const auto& c : stems) EXPECT_EQ(common::DATEINAMEVORN(c.input), c.expected) << c.input;
}

TEST(StringUtils, SortExactIsStableAndKeepsOutsideElements) {
  struct Item {
    std::string key;
    int order;
  };
  std::vector<Item> items{{"z", 0}, {"0102", 1}, {"01", 2}, {"01", 3}, {"02", 4}, {"0102", 5}, {"a", 6}};
  // Start 2 is counted from 1 and 5 is a number of elements, so orders 1 to 5 are sorted and the
  // outer items stay. The keys come out as 01, 01, 0102, 0102, 02, with equal keys in their old
  // order: 2, 3, 1, 5, 4.
  common::ASORTEXACT(items, [](const Item& a, const Item& b) { return a.key < b.key; }, 2, 5);
  std::string order;
  for (const auto& item : items) order += std::to_string(item.order);
  EXPECT_EQ(order, "0231546");

  std::vector<std::string> all{"b", "a", "c"};
  common::ASORTEXACT(all, std::less<>());
  EXPECT_EQ(all, (std::vector<std::string>{"a", "b", "c"}));
  // A start past the end sorts nothing, so the ascending order from the call before is kept.
  common::ASORTEXACT(all, std::greater<>(), 9);
  EXPECT_EQ(all, (std::vector<std::string>{"a", "b", "c"}));
}

}  // namespace
