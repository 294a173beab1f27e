// The clean-up and re-wrap chain, the normalisation before saving and the inspection aids of the editor.
#include "common/texts/text_form.h"

#include <gtest/gtest.h>

#include "tests/support/recording_prompter.h"

namespace {

using common::texts::TextFormOptions;

// A width of 0 means no wrapping.
TextFormOptions opened(int width = 0) {
  TextFormOptions options;
  options.width = width;
  return options;
}

TEST(TextForm, TheChainAsItsOptionsSay) {
  TextFormOptions comma = opened();
  comma.commaForBreak = true;
  TextFormOptions keepBreaks = opened(10);
  // Turning lineBreaks off keeps the breaks already in the text; with it on they are replaced by a
  // blank or a comma.
  keepBreaks.lineBreaks = false;
  // A hyphen before a break is dropped, but the two parts stay separate words. Wrapping normally
  // leaves the blank at the end of the line; with kept breaks it starts the next one. A word
  // longer than the width is cut, here after 10 characters.
  const struct {
    const char* text;
    TextFormOptions options;
    const char* result;
  } cases[] = {
      {"Installa-\r\ntion der  Leitung \r\nim Keller\r\n", opened(), "Installa tion der Leitung im Keller"},
      {"Zeile 1\r\nZeile 2", comma, "Zeile 1, Zeile 2"},
      {"Zeile 1\r\n", comma, "Zeile 1,"},
      {"Kabel verlegen, Dosen setzen und anschliessen", opened(20),
       "Kabel verlegen, \r\nDosen setzen und \r\nanschliessen"},
      {"abc defghi", opened(10), "abc \r\ndefghi"},
      {"abcdefghijklmnop", opened(10), "abcdefghij\r\nklmnop"},
      {"abc\r\ndefgh ijklmno", keepBreaks, "abc\r\ndefgh\r\n ijklmno"},
      {"Größe ändern über Maß", opened(8), "Größe \r\nändern \r\nüber \r\nMaß"},
      {"", opened(20), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(common::texts::TEXTFORM(c.text, c.options), c.result) << c.text;
}

TEST(TextForm, SavingNormalisesLineBreaksAndTellsOfTabsAndSemicolons) {
  // Single CR and LF become CRLF. One break of a run is removed, so two become one and three
  // become two. With breakAtEnd set the breaks at the end go, without it one remains. Blanks
  // before a break and control characters are dropped without a notice.
  const struct {
    const char* text;
    bool breakAtEnd;
    const char* result;
    std::size_t notices;
  } cases[] = {
      {"a\rb\nc", false, "a\r\nb\r\nc", 0},
      {"a\r\n\r\nb", false, "a\r\nb", 0},
      {"a\r\n\r\n\r\nb", false, "a\r\n\r\nb", 0},
      {"x;y\tz", false, "x/y        z", 2},
      {"Ende\r\n\r\n", true, "Ende", 0},
      {"Ende\r", false, "Ende\r\n", 0},
      {"Zeile \r\nweiter\x01", false, "Zeile\r\nweiter", 0},
      {"", true, "", 0},
  };
  for (const auto& c : cases) {
    // A new prompter per case starts the count of notices at zero.
    testing_support::RecordingPrompter prompter;
    EXPECT_EQ(common::texts::PRUEFCRLF(prompter, c.text, true, c.breakAtEnd), c.result) << c.text;
    EXPECT_EQ(prompter.messages().size(), c.notices) << c.text;
  }
  testing_support::RecordingPrompter prompter;
  common::texts::PRUEFCRLF(prompter, "x;y\tz", true, true);
  ASSERT_EQ(prompter.messages().size(), 2u);
  EXPECT_EQ(prompter.messages()[0].caption, "Hinweis");
  // The tab notice comes first although the semicolon stands earlier in the text.
  EXPECT_EQ(prompter.messages()[0].text,
            "Der Text enthielt Tabulatoren. Sie wurden je gegen 8 Leerzeichen getauscht.\r\n"
            "Prüfen Sie erneut die Textformatierung.");
  EXPECT_EQ(prompter.messages()[1].text, "Der Text enthielt ein Semikolon. Es wurde gegen ein / getauscht.");
}

TEST(TextForm, LongestWordAndTheDisplays) {
  const auto word = common::texts::longestWord("aaa\r\nbbbb ccc dd");
  EXPECT_EQ(word.length, 4);
  // The start counts from 0: aaa and its break take up 0 to 4. The break separates words just as a
  // blank does.
  EXPECT_EQ(word.start, 5);
  EXPECT_EQ(common::texts::longestWord("ab Schlussendlich").length, 14) << "the word after the last blank counts";
  EXPECT_EQ(common::texts::longestWord("").length, 0);

  const std::string marked = common::texts::showControlCharacters("ab\r\ncd\x02");
  // A break gets | and \x7f in front of it, and another control character gets ». The characters
  // themselves stay, so removing the markers restores the text.
  EXPECT_EQ(marked, "ab|\x7f\r\ncd\xc2\xbb\x02");
  EXPECT_EQ(common::texts::removeDisplayMarkers(marked), "ab\r\ncd\x02");
  // The umlauts and ß pass unmarked; just the euro sign is flagged.
  EXPECT_EQ(common::texts::showNonAscii("Maß€ über"), "Maß»€ über");
  EXPECT_EQ(common::texts::removeDisplayMarkers("a|b»c"), "abc") << "also markers the text held";
}

TEST(TextForm, TheReplaceDialogsOwnCleanUp) {
  using common::texts::ReplaceFormOptions;
  // The first option keeps the breaks, the second is the width, with 0 for no wrapping. Wrapped
  // text gets a closing break, but empty text stays empty. Runs of blanks shrink to one, even at
  // the start of a line.
  const struct {
    const char* text;
    ReplaceFormOptions options;
    const char* result;
  } cases[] = {
      {"Zeile 1\r\nZeile zwei", {true, 0}, "Zeile 1\r\nZeile zwei"},
      {"Zeile 1\r\nZeile zwei", {false, 0}, "Zeile 1 Zeile zwei"},
      {"Zeile 1\r\nZeile zwei", {true, 8}, "Zeile 1 \r\nZeile \r\nzwei\r\n"},
      {"a  -\r\n   b  ", {true, 0}, "a -\r\n b"},
      {"a \r\n b", {false, 0}, "a b"},
      {"", {false, 8}, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(common::texts::TEXTFORM(c.text, c.options), c.result) << c.text;
}

}  // namespace
