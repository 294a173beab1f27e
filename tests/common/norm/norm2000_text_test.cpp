/*
 * Splits texts into T records and memo lines and compares them with lines worked out by hand.
 * TEXT2000 gives four fields per record, the last being a switch for what follows: 1 for a wrapped
 * line, 2 for a line break, 3 for a blank line between, 0 for the end. memoLines wraps on its own
 * at a width the caller chooses and marks the lines that ended with CR LF.
 */
#include "common/norm/norm2000_text.h"

#include <gtest/gtest.h>

#include "common/norm/norm_text.h"

namespace {

using common::norm::TEXT2000;

// Each record as "text|switch".
std::vector<std::string> records(std::string_view text, bool wrap, bool hints = false) {
  std::vector<std::string> out;
  for (const auto& fields : TEXT2000(text, wrap, "3", true, hints)) {
    EXPECT_EQ(fields.size(), 4u);
    EXPECT_EQ(fields[0], "T");
    EXPECT_EQ(fields[1], "3");
    out.push_back(*fields[2] + "|" + *fields[3]);
  }
  return out;
}

std::string words(std::size_t count) {
  std::string text;
  // n words make 6n - 1 characters, as the first has no blank before it.
  for (std::size_t i = 0; i < count; ++i) text += (i ? " " : "") + std::string("wort") + std::to_string(i % 10);
  return text;  // 6 characters a word with its blank
}

TEST(Text2000, WrapsLongParagraphsAtTheLastWordThatFits) {
  // 40 words and their blanks make 239 characters; the long word after them does not fit.
  const std::string tail = std::string(20, 'w') + " " + words(7);
  const std::string text = words(40) + " " + tail;
  // 239 characters, a blank, 20, a blank and the 41 of seven words.
  ASSERT_EQ(text.size(), 302u);
  const auto wrapped = records(text, true);
  ASSERT_EQ(wrapped.size(), 2u);
  // The blank at the break stays on the line, giving 240 characters. The next word of 20 would
  // have gone past 245.
  EXPECT_EQ(wrapped[0], words(40) + " |1");
  EXPECT_EQ(wrapped[1], tail + "|0");
  EXPECT_EQ(records(text, false), std::vector<std::string>{text + "|0"});
  // A line that fills the width gets no blank; a word longer than the width is cut.
  const std::string full(245, 'x');
  EXPECT_EQ(records(full + " y", true), (std::vector<std::string>{full + "|1", "y|0"}));
  EXPECT_EQ(records(std::string(250, 'z'), true), (std::vector<std::string>{std::string(245, 'z') + "|1", "zzzzz|0"}));
}

// Trailing line breaks leave no record behind, a line of blanks counts as an empty one, and a
// semicolon turns into a comma because it would split the field. Text that is blank or only a hint
// gives no record at all.
TEST(Text2000, BreakSwitchesFollowTheLineBreaks) {
  struct Case {
    std::string text;
    std::vector<std::string> expected;
  } cases[] = {
      {"Erster Absatz\r\nZweiter Absatz", {"Erster Absatz|2", "Zweiter Absatz|0"}},
      {"Erster Absatz\r\n\r\nZweiter Absatz", {"Erster Absatz|3", "Zweiter Absatz|0"}},
      {"Erster Absatz  \r\n   \r\nZweiter\r\n", {"Erster Absatz|3", "Zweiter|0"}},
      {"Preis; Menge\r\n\r\n\r\n", {"Preis, Menge|0"}},
      {"  ", {}},
      {"\r\n\r\n", {}},
      {"<B>nur Hinweis</B>", {}},
  };
  for (const Case& c : cases) {
    // These lines are shorter than the width, so both settings have to agree.
    EXPECT_EQ(records(c.text, true), c.expected) << c.text;
    EXPECT_EQ(records(c.text, false), c.expected) << c.text;
  }
}

TEST(Text2000, HintBlocksAreRemovedOrIntroduced) {
  // Only the block is taken out; the blanks on either side of it stay, hence two in a row.
  EXPECT_EQ(records("Text <B>Hinweis</B> Ende", true), std::vector<std::string>{"Text  Ende|0"});
  EXPECT_EQ(records("Text <B>Hinweis</B> Ende", true, true), std::vector<std::string>{"Text HINWEIS: Hinweis Ende|0"});
  const auto kept = TEXT2000("Text <B>Hinweis</B>", true, "1", true, false, true);
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0][2], "Text <B>Hinweis</B>");
}

TEST(Text2000, ShortLinesWrapAtForty) {
  const auto lines = TEXT2000(words(10), true, "1", false);
  ASSERT_EQ(lines.size(), 2u);
  // Six words take 35 characters and the blank makes 36; a seventh would reach 41 and pass the
  // limit of 40.
  EXPECT_EQ(lines[0][2], words(6) + " ");
  EXPECT_EQ(lines[0][3], "1");
}

// Width counts characters and not bytes: "äöüäöü" at 4 keeps four letters, though each takes two
// bytes in UTF-8. Blanks at a break are dropped, and a word longer than the width is cut: 12
// characters of "Kabelverlegung" go first and "ng" opens the next line. Width 0 means no wrapping,
// an empty text is one empty line, and a final CR LF adds an empty line.
TEST(MemoLines, BreakAfterTheLastWordThatFits) {
  using common::norm::memoLines;
  struct Case {
    std::string text;
    std::size_t width;
    std::vector<std::string> lines;  // "text" and "text/" for a line ended by CR LF
  } cases[] = {
      {"aaa bbb ccc", 7, {"aaa bbb", "ccc"}},
      {"aaa bbb ccc", 8, {"aaa bbb", "ccc"}},
      {"aaa    bbb", 4, {"aaa", "bbb"}},
      {"abcdefghij", 4, {"abcd", "efgh", "ij"}},
      {"ä ö ü ß", 3, {"ä ö", "ü ß"}},
      {"äöüäöü", 4, {"äöüä", "öü"}},
      {"Maß über €uro", 4, {"Maß", "über", "€uro"}},
      {"Kabelverlegung über Putz", 12, {"Kabelverlegu", "ng über Putz"}},
      {"Leitungsschutzschalter für Hutschiene", 30, {"Leitungsschutzschalter für", "Hutschiene"}},
      {"eins\r\n\r\nzwei\r\n", 10, {"eins/", "/", "zwei/", ""}},
      {"", 10, {""}},
      {"eins zwei", 0, {"eins zwei"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> got;
    for (const auto& line : memoLines(c.text, c.width)) got.push_back(line.text + (line.lineBreak ? "/" : ""));
    EXPECT_EQ(got, c.lines) << c.text << " @" << c.width;
  }
}

}  // namespace
