// Code-page conversion of imported text.
#include "common/import/csv/code_page_conversion.h"

#include <gtest/gtest.h>

namespace {

using common::import::CODEPAGE_WANDEL;
using common::import::UTF82ANSI;

TEST(CodePageConversion, Utf8BecomesAnsiText) {
  // Characters without a counterpart and bytes that are not valid UTF-8 turn into one question
  // mark. The literal with the quotation marks is split, since the letter a would otherwise count
  // as another hex digit of the escape.
  const struct {
    std::string bytes;
    std::string text;
  } cases[] = {
      {"\xC3\xA4", "ä"},
      {"Sch\xC3\xBCtz 1,5 mm\xC2\xB2", "Schütz 1,5 mm²"},
      {"plain ASCII;1", "plain ASCII;1"},
      {"", ""},
      {"\xE4", "?"},                     // an ANSI umlaut is no UTF-8
      {"\xCE\xA9", "?"},                 // Omega: not in Windows-1252
      {"\xE2\x80\x9E" "a\xE2\x80\x9C", "„a“"},  // in Windows-1252 at 0x84 and 0x93
  };
  for (const auto& c : cases) EXPECT_EQ(UTF82ANSI(c.bytes), c.text) << c.bytes;
}

TEST(CodePageConversion, BetweenCodePagesByNumber) {
  // Page 0 gives the same byte as 1252, both as target here and as source page 850's target below.
  EXPECT_EQ(CODEPAGE_WANDEL("\xC3\xA4", 65001, 0), "\xE4");
  EXPECT_EQ(CODEPAGE_WANDEL("\xC3\xA4", 65001, 1252), "\xE4");
  EXPECT_EQ(CODEPAGE_WANDEL("\xC3\xA4", 65001, 850), "\x84");
  EXPECT_EQ(CODEPAGE_WANDEL("\x84", 850, 65001), "\xC3\xA4");
  EXPECT_EQ(CODEPAGE_WANDEL("\x84", 850, 0), "\xE4");
  // Even from UTF-8 to UTF-8 the text is checked: both invalid bytes become a replacement
  // character of three bytes.
  EXPECT_EQ(CODEPAGE_WANDEL("\xE4\xFF", 65001, 65001), "\xEF\xBF\xBD\xEF\xBF\xBD");
  // An unsupported target page gives an empty result, even for plain ASCII.
  EXPECT_EQ(CODEPAGE_WANDEL("abc", 65001, 1200), "");
}

}  // namespace
