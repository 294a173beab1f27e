/*
 * Checks the helpers that prepare text for the GAEB writers: indentation that can be switched off,
 * numbers with a decimal point, XML escaping and the conversion of plain lines to paragraphs.
 */
#include "common/norm/gaeb_text.h"

#include <gtest/gtest.h>

namespace {

using namespace common::norm::gaeb;

TEST(GaebText, IndentationAndNumbers) {
  EXPECT_EQ(CSP(3, false), "   ");
  EXPECT_EQ(CSP(5, true), "");
  EXPECT_EQ(CSP(0, false), "");
  const struct {
    double value;
    int decimals;
    const char* text;
  } numbers[] = {{2, 2, "2.00"}, {1.5, 3, "1.500"}, {-0.5, 2, "-0.50"}, {1234.5, 3, "1234.500"}, {2.675, 2, "2.68"}};
  // 2.675 is stored slightly below its decimal value, so plain formatting to two places would give
  // 2.67; the expected 2.68 needs rounding on the decimal value.
  for (const auto& n : numbers) EXPECT_EQ(KOMMA2PUNKT(n.value, n.decimals), n.text) << n.value;
  EXPECT_EQ(KOMMA2PUNKT("19.0"), "19.00");
  EXPECT_EQ(KOMMA2PUNKT("19,5"), "19.50");
  EXPECT_EQ(KOMMA2PUNKT("keine"), "0.00");
}

TEST(GaebText, LabelTextEscapesOnceAndMakesOneParagraphPerLine) {
  EXPECT_EQ(xmlEscaped("a&b 'c' <d> \"e\" &amp;"), "a&amp;b &apos;c&apos; &lt;d&gt; &quot;e&quot; &amp;amp;");
  const std::string p = "<p style=\"text-align:left;\">\r\n<span style=\"font-family:'Arial';font-size:10pt;\">";
  EXPECT_EQ(CRLF2LABELTXT("A & B\r\nx<y", 2, false),
            "  " + p + "A &amp; B</span>\r\n  </p>\r\n  " + p + "x&lt;y</span>\r\n  </p>");
  EXPECT_EQ(CRLF2LABELTXT("", 1, true), p + "</span>\r\n</p>") << "an empty text is one empty paragraph";
  // The text after the final line break counts as a line, though it is empty, so a second
  // paragraph follows.
  EXPECT_EQ(CRLF2LABELTXT("a\r\n", 0, false), p + "a</span>\r\n</p>\r\n" + p + "</span>\r\n</p>");
}

}  // namespace
