/*
 * Tests the conversion of marked-up text to plain text by tables of input and expected output.
 * DELTAGS removes bold blocks or turns them into hints, with a variant for the converter.
 * HTML2ANSI replaces entities and list tags, and TEXTDECODE cleans values cut out of JSON. The
 * order in which the replacements run shows in the results, so reordering them in the code changes
 * what these cases expect.
 */
#include "common/domain/text_markup.h"

#include <gtest/gtest.h>

namespace {

// With hint set, the content of a bold block is kept behind HINWEIS:; without it the block goes,
// content included.
struct MarkupCase {
  const char* text;
  bool hint;
  const char* expected;
};

TEST(TextMarkup, DeltagsRemovesOrRendersBoldBlocks) {
  // Tags match in either case. The prefix is written once, and not at all if the text already has
  // it. A block ends at the first closing tag after its opening one, so <B>a<B>b</B>c</B> leaves
  // c</B>. Other tags and a lone closing tag stay.
  const MarkupCase cases[] = {
      {"Kabel <b>nur Cu</b> verlegen", false, "Kabel  verlegen"},
      {"<B>Achtung</B> Schutzleiter", true, "HINWEIS: Achtung Schutzleiter"},
      {"<B>A</B> und <B>B</B>", true, "HINWEIS: A und B"},
      {"<B>A</B> und <B>B</B>", false, "und"},
      {"HINWEIS: <B>Achtung</B> x", true, "HINWEIS: Achtung x"},
      {"<B></B>", true, "HINWEIS:"},
      {"<B>a<B>b</B>c</B>", false, "c</B>"},
      {"<b>a</B> <B>b</b>", true, "HINWEIS: a b"},
      {"  nur Text  ", true, "nur Text"},
      {"x </B> y", false, "x </B> y"},
      {"x </B> y", true, "x </B> y"},
      {"<G>grün</G>", false, "<G>grün</G>"},
      {"<G>grün</G>", true, "<G>grün</G>"},
      {"Größe <B>über</B> alles", false, "Größe  alles"},
      {"Größe <B>über</B> alles", true, "Größe HINWEIS: über alles"},
      {"", false, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(common::DELTAGS(c.text, c.hint), c.expected) << c.text << " / " << c.hint;
}

// An opening tag without a closing tag after it must not stall the loop: it is dropped alone.
TEST(TextMarkup, DeltagsEndsOnLoneOpeningTag) {
  // Removing a tag can form a new one: <<B>B>x becomes <B>x, which is dropped in turn and leaves
  // x. A closing tag that stands before the opening one doesn't count as its end.
  const MarkupCase cases[] = {
      {"Kabel <B>verlegen", false, "Kabel verlegen"},
      {"</B> a <B>b", false, "</B> a b"},
      {"<B>a</B> <b>b", false, "b"},
      {"<B><B><B>", false, ""},
      {"<<B>B>x", false, "x"},
      {"Kabel <B>verlegen", true, "Kabel HINWEIS: verlegen"},
      {"<B>a <B>b", true, "HINWEIS: a b"},
  };
  for (const auto& c : cases) EXPECT_EQ(common::DELTAGS(c.text, c.hint), c.expected) << c.text << " / " << c.hint;
}

// The converter prefixes every hint block and can leave a text raw.
TEST(TextMarkup, DeltagsInTheConvertersForm) {
  // Here a prefix already in the text isn't taken into account, so HINWEIS: <B>x</B> gets a second
  // one.
  const MarkupCase cases[] = {
      {"<B>a</B> und <B>b</B>", true, "HINWEIS: a und HINWEIS: b"},
      {"HINWEIS: <B>x</B>", true, "HINWEIS: HINWEIS: x"},
      {"Achtung <b>nur</b> innen", false, "Achtung  innen"},
      {"<G>Gruppe</G>", true, "<G>Gruppe</G>"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(common::DELTAGS(c.text, c.hint, common::HintPrefix::EveryBlock), c.expected) << c.text;
  // The last argument returns the text untouched, with its tags and even its outer blanks.
  EXPECT_EQ(common::DELTAGS("  <B>x</B> ", true, common::HintPrefix::EveryBlock, true), "  <B>x</B> ");
}

TEST(TextMarkup, Html2AnsiAppliesTableInOrder) {
  // &amp; is replaced after &lt;, so &amp;lt; turns into &lt; and isn't decoded a second time.
  // Semicolons are removed at the end, which is why a;b loses its own and an unknown entity keeps
  // everything but the semicolon. Names are case-sensitive: &AUML; isn't known.
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {"&euro;", "€"},
      {"5 &#8364;", "5 €"},
      {"&amp;lt;", "&lt"},
      {"a;b", "ab"},
      {"<ul><li>Eins</li><li>Zwei</li></ul>", "Eins\r\nZwei\r\n"},
      {"<ol><li>A</li></ol>", "A\r\n"},
      {"Zeile\\r\\nZwei\\nDrei", "Zeile\r\nZwei\r\nDrei"},
      {"a&#13;b&#10;c", "a\r\nb\r\nc"},
      {"  a&nbsp;b&#32;c&#160;d\u00A0e  ", "a b c d e"},
      {"&lt;&#60;&gt;&#62;&amp;&#38;&quot;&#34;&apos;&#39;", "<<>>&&\"\"''"},
      {"&deg;&#176;&reg;&#174;", "°°®®"},
      {"&oslash;&#248;&Oslash;&#216;", "øøØØ"},
      {"&auml;&#228;&Auml;&#196;&ouml;&#246;&Ouml;&#214;", "ääÄÄööÖÖ"},
      {"&uuml;&#252;&Uuml;&#220;&szlig;&#223;", "üüÜÜßß"},
      {"&unbekannt;", "&unbekannt"},
      {"&AUML;", "&AUML"},
      {"<b>fett</b>", "<b>fett</b>"},
  };
  for (const auto& c : cases) EXPECT_EQ(common::HTML2ANSI(c.text), c.expected) << c.text;
}

TEST(TextMarkup, TextDecodeCleansJsonValues) {
  // The literals double each backslash, so "a\\nb" is a text with a backslash and an n. A real
  // \r\n vanishes, while a lone \n or the escaped form becomes \r\n. Enclosing quotes are removed
  // only as a pair. What happens to a single backslash depends on the text before it: a\\b\c keeps
  // its last one, a\\bc\d loses it. Unicode escapes aren't decoded and merely lose their
  // backslash.
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {"Zeile1\r\nZeile2", "Zeile1Zeile2"},
      {"Zeile1\nZeile2", "Zeile1\r\nZeile2"},
      {"\"Text\",", "Text"},
      {"\"Text\"", "Text"},
      {"\"Text", "\"Text"},
      {"C:\\\\Daten", "C:\\Daten"},
      {"a\\rb", "arb"},
      {"a\\r\\nb", "a\r\nb"},
      {"a\\nb", "a\r\nb"},
      {"\\\"zitiert\\\"", "zitiert"},
      {"\\\\\\\\", "\\\\\\"},
      {"a\\\\b\\c", "a\\b\\c"},
      {"a\\\\bc\\d", "a\\bcd"},
      {"&lt;b&gt; &amp; &quot;x&quot; &apos;y&apos;&nbsp;z\u00A0w", "<b> & \"x\" 'y' z w"},
      {"Text\\n\\n", "Text"},
      {"  \"  innen  \"  ", "innen"},
      {"\"", "\""},
      {"Straße \\u00e4", "Straße u00e4"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(common::TEXTDECODE(c.text), c.expected) << c.text;
}

}  // namespace
