/*
 * Pins down how texts become lists and lists become texts: splitting at a separator, joining with
 * a mark after each row or element, reading zero-separated buffers, and taking texts or numbers as
 * yes or no. The tests call free functions and compare whole results, so they share no state and
 * can run in any order.
 */
#include "common/strings/string_list.h"

#include <gtest/gtest.h>

namespace {

using common::StringList;

// Line ends are removed before the split, so a CR LF inside a text joins its neighbours: "a", CR
// LF, "b;c" gives "ab" and "c". With lineFeedsOnly the CR stays and can be the separator. An empty
// separator splits at the semicolon, and blanks are cut at the end of the text but not around
// inner elements.
TEST(StringList, Splits) {
  struct Case {
    std::string text;
    std::string separator;
    bool lineFeedsOnly;
    bool dropEmpty;
    StringList expected;
  } cases[] = {
      {"", ";", false, false, {""}},
      {"a;;b;", ";", false, false, {"a", "", "b", ""}},
      {"a;b\r\n", ";", false, false, {"a", "b"}},
      {"a;;b", ";", false, true, {"a", "b"}},
      {" a ; b  ", "", false, false, {" a ", " b"}},
      {"a\r\nb;c\r\n\r\n", ";", false, false, {"ab", "c"}},
      {"a;b", ";;", false, false, {"a;b"}},
      {"DOCX;ARIAL;10;15;15;20;15;40", ";", false, false, {"DOCX", "ARIAL", "10", "15", "15", "20", "15", "40"}},
      {"MIR;E;S;H;R;Y;V;LOG:", ";", false, false, {"MIR", "E", "S", "H", "R", "Y", "V", "LOG:"}},
      // A web response header: three CR LF lines and an empty line.
      {"HTTP/1.1 200 OK\r\nA: 1\r\nB: 2\r\n\r\n", "\r", true, true, {"HTTP/1.1 200 OK", "A: 1", "B: 2"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(common::STRING2ARRAY(c.text, c.separator, c.lineFeedsOnly, c.dropEmpty), c.expected) << c.text;
  }
}

TEST(StringList, JoinsTablesAndLists) {
  const common::StringTable pairs = {{"DateiEXE", "setupQOR1.exe"}, {"Visual", "TRUE"}};
  EXPECT_EQ(common::ARRAY2STRINGX(pairs, "\r\n", "|"), "DateiEXE|setupQOR1.exe|\r\nVisual|TRUE|\r\n");
  const common::StringTable wide = {{"a", "b", "c"}, {"d", "e", "f"}};
  // Column 2, counted from 1, is joined alone and without the field mark; 0 takes the whole row.
  EXPECT_EQ(common::ARRAY2STRINGX(wide, "\r\n", "|", 2), "b\r\ne\r\n");
  EXPECT_EQ(common::ARRAY2STRINGX(wide, ";", ",", 0, true), "\"a\",\"b\",\"c\",;\"d\",\"e\",\"f\",;");
  EXPECT_EQ(common::ARRAY2STRINGX(common::StringTable{{"x"}, {"y"}}, ";", "|"), "x;y;");
  EXPECT_EQ(common::ARRAY2STRINGX(common::StringTable{}), "");
  EXPECT_EQ(common::ARRAY2STRINGX(StringList{"1", "x"}, ";"), "1;x;");
  EXPECT_EQ(common::ARRAY2STRINGX(StringList{"1"}, ";", true), "\"1\";");
}

TEST(StringList, ZeroSeparatedTexts) {
  using namespace std::string_view_literals;
  // The sv literal keeps the zeros at which a plain C string would end. The empty text after B
  // ends the list, so C is not read.
  EXPECT_EQ(common::PSZ2ARRAY("A\0B\0\0C\0"sv), (StringList{"A", "B"}));
  EXPECT_EQ(common::PSZ2ARRAY("\0\0"sv), StringList{});
  EXPECT_EQ(common::PSZ2ARRAY("A\0BC"sv), (StringList{"A", "BC"}));
  EXPECT_EQ(common::PSZ2ARRAY(""sv), StringList{});
}

TEST(StringList, Usual2Logic) {
  for (const char* yes : {"yes", "Ein", "1", "ON", "true", "J", "y", "Ja"}) EXPECT_TRUE(common::USUAL2LOGIC(yes)) << yes;
  // The text is compared untrimmed, so "ja " is no yes although "Ja" is.
  for (const char* no : {"", " ", "ja ", "nein", "FALSE", "2", "o", "_"}) EXPECT_FALSE(common::USUAL2LOGIC(no)) << no;
  EXPECT_TRUE(common::USUAL2LOGIC(1));
  EXPECT_TRUE(common::USUAL2LOGIC(1.0));
  EXPECT_FALSE(common::USUAL2LOGIC(2));
  EXPECT_FALSE(common::USUAL2LOGIC(0.5));
  EXPECT_TRUE(common::USUAL2LOGIC(true));
  EXPECT_FALSE(common::USUAL2LOGIC(false));
  EXPECT_TRUE(common::USUAL2LOGIC(std::string("yes")));
}

}  // namespace
