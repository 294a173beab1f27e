// The GAEB header writers on their own: the cases the golden files of the header records do not show.
#include <gtest/gtest.h>

#include "common/norm/gaeb2000_writer.h"
#include "common/norm/gaeb90_writer.h"
#include "common/norm/gaebxml_writer.h"
#include "tests/support/command_output.h"
#include "tests/support/file_text.h"
#include "tests/support/temp_dir.h"

namespace {

using common::norm::gaeb::GaebHeader;

// Sets the fields the tests share and leaves the rest, the currency among them, at the defaults of
// GaebHeader. A test then overwrites just what it checks.
GaebHeader header(int phase) {
  GaebHeader h;
  h.phase = phase;
  h.date = "04.08.2019";
  h.time = "14:05:09";
  h.outlinePattern = "224";
  return h;
}

TEST(Gaeb90Header, OrdinalMasks) {
  // A digit of the pattern is the width of one outline level, and the mask has nine columns: "224"
  // gives two 1, two 2, four P and one 0 as fill. In "545" the first two levels use up all nine
  // columns (5 + 4), so nothing of the third is left.
  const std::pair<const char*, const char*> masks[] = {
      {"224", "1122PPPP0"}, {"333", "111222PPP"}, {"545", "111112222"}, {"", "000000000"}, {"2", "110000000"}};
  for (const auto& [pattern, mask] : masks) EXPECT_EQ(common::norm::gaeb90::ordinalMask(pattern), mask) << pattern;
}

TEST(Gaeb90Header, BlankDescriptionLinesAndLongEntries) {
  GaebHeader h = header(81);
  // One character more than the information record takes; the ninth record below holds 60 of them.
  h.information = std::string(61, 'i');
  // The incoming value does not count: headerLines starts numbering at 1 and leaves the number of
  // the last record here, whether it was given 99 or, further down, 0.
  std::uint32_t number = 99;
  const std::string text = common::norm::gaeb90::headerLines(h, {"erste", "", "   ", "zweite  "}, number);
  EXPECT_EQ(number, 11u) << "4 + 2 description lines + 5 records";
  // A record is 74 columns of content, a six-digit number and CR LF, 82 bytes together, so record
  // n starts at (n - 1) * 82. "T1erste" takes 7 columns and 67 blanks fill it up to 74.
  EXPECT_EQ(text.size(), 11u * 82);
  EXPECT_EQ(text.substr(3 * 82, 82), "T1erste" + std::string(67, ' ') + "000004\r\n");
  EXPECT_EQ(text.substr(4 * 82, 82), "T1zweite" + std::string(66, ' ') + "000005\r\n");
  EXPECT_EQ(text.substr(8 * 82, 82), "02" + std::string(60, 'i') + std::string(12, ' ') + "000009\r\n");

  // Without usable text the four records that accompany a description go as well: 11 - 2 - 4 = 5.
  number = 0;
  EXPECT_EQ(common::norm::gaeb90::headerLines(h, {"", " "}, number).substr(0, 2), "00") << "no text lines";
  EXPECT_EQ(number, 5u);
}

TEST(GaebHeaders, CurrencyLabels) {
  const struct {
    const char* currency;
    const char* label;
  } currencies[] = {{"EUR", "EURO"}, {"eur", "EURO"}, {"CHF", "CHF"}};
  // The currency code is written as given, so "eur" stays in lower case, while the label lookup
  // ignores case. A currency without a label of its own repeats its code, as CHF does.
  for (const auto& c : currencies) {
    GaebHeader h = header(81);
    h.currency = c.currency;
    const std::string g2000 = common::norm::gaeb2000::headerLines(h);
    EXPECT_NE(g2000.find("[Wae]" + std::string(c.currency) + "[end]"), std::string::npos) << c.currency;
    EXPECT_NE(g2000.find("[WaeBez]" + std::string(c.label) + "[end]"), std::string::npos) << c.currency;
    const std::string xml = common::norm::gaebxml::headerLines(h);
    EXPECT_NE(xml.find("<Cur>" + std::string(c.currency) + "</Cur>"), std::string::npos) << c.currency;
    EXPECT_NE(xml.find("<CurLbl>" + std::string(c.label) + "</CurLbl>"), std::string::npos) << c.currency;
  }
}

// A reader of RTF written from its definition: groups, control words (a blank after one belongs to it),
// escaped characters, \par as a line break; the font table is no text. Prints the text, or the fault.
constexpr const char* kRtfReader = R"py(
import re, sys
rtf = sys.stdin.read()
text, depth, skip = [], 0, []
for m in re.finditer(r"\\([a-z]+)(-?\d+)? ?|\\(.)|([{}])|([^\\{}]+)", rtf, re.S):
    word, _, symbol, brace, plain = m.groups()
    hidden = depth == 0 or (bool(skip) and depth >= skip[-1])
    if brace == "{":
        depth += 1
    elif brace == "}":
        if skip and depth == skip[-1]:
            skip.pop()
        depth -= 1
        if depth < 0:
            sys.exit("unbalanced")
    elif word == "fonttbl":
        skip.append(depth)
    elif word == "par" and not hidden:
        text.append("\n")
    elif symbol is not None and not hidden:
        if symbol not in "{}\\":
            sys.exit("unknown symbol " + symbol)
        text.append(symbol)
    elif plain is not None and not hidden:
        text.append(plain)
if depth != 0:
    sys.exit("unbalanced")
print(repr("".join(text)), end="")
)py";

TEST(Gaeb2000Header, TheProjectDescriptionSurvivesAnRtfReader) {
  GaebHeader h = header(81);
  // Holds everything RTF gives a meaning to: braces, backslashes, a line break, and a literal \par
  // that must come back as text and not as a paragraph.
  h.projectDescription = "Zeile {eins}\r\nC:\\Pfad} \\par kein Absatz";
  const std::string g2000 = common::norm::gaeb2000::headerLines(h);
  const std::size_t key = g2000.find("[TextRTF]");
  ASSERT_NE(key, std::string::npos) << g2000;
  const std::size_t at = key + std::string_view("[TextRTF]").size();
  const std::string rtf = g2000.substr(at, g2000.find("[end]", at) - at);
  const testing_support::TempDir dir;
  testing_support::writeFileText(dir / "reader.py", kRtfReader);
  testing_support::writeFileText(dir / "text.rtf", rtf);
  // The reader prints the Python repr of the text, so a line break shows as \n and a backslash is
  // doubled; the C++ literal doubles both again.
  EXPECT_EQ(testing_support::commandOutput("/usr/bin/python3 " + (dir / "reader.py").string() + " < " +
                                           (dir / "text.rtf").string()),
            "'Zeile {eins}\\nC:\\\\Pfad} \\\\par kein Absatz'")
      << rtf;
}

TEST(GaebXmlHeader, WithoutIndentationAndWithEmptyNames) {
  GaebHeader h = header(86);
  h.suppressBlanks = true;
  h.projectDescription = "eins\r\nzwei";
  const std::string xml = common::norm::gaebxml::headerLines(h);
  EXPECT_EQ(xml.find("\r\n  "), std::string::npos);
  // Empty names still produce their element, for the owner as for the contractor, instead of being
  // left out.
  EXPECT_NE(xml.find("<OWN>\r\n<Address>\r\n<Name1></Name1>"), std::string::npos);
  EXPECT_NE(xml.find("<CTR>\r\n<Address>\r\n<Name1></Name1>"), std::string::npos);
  EXPECT_EQ(common::norm::gaebxml::bodyDepth(h), 5);
  // The UTF-8 input becomes ISO-8859-1: ä fits into the single byte E4, while € has no place there
  // and turns into the character reference for U+20AC, decimal 8364. Line ends pass unchanged.
  EXPECT_EQ(common::norm::gaebxml::fileBytes("ä€\r\n"), "\xE4&#8364;\r\n");
}

}  // namespace
