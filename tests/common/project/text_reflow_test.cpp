// The re-flow of texts for the project outputs.
#include "common/project/text_reflow.h"

#include <gtest/gtest.h>

namespace {

using common::project::TEXTFORM;

// At width 12, "Leitungsverlegung" has no blank in its first 12 characters and is cut hard after
// "Leitungsverl". At width 9, "Steckdose" fills the piece exactly. The next piece then begins with
// the blank, breaks there and leaves an empty line. Width 0 joins the lines into one.
TEST(TextReflow, FullPiecesBreakAtTheirLastBlankOtherwiseHard) {
  struct Case {
    int width;
    const char* text;
    const char* lines;
  };
  const Case cases[] = {
      {12, "Kabel- und Leitungsverlegung im Rohr", "Kabel- und\r\nLeitungsverl\r\negung im\r\nRohr\r\n"},
      {7, "abc def ghi", "abc\r\ndef\r\nghi\r\n"},
      {9, "Steckdose unterputz", "Steckdose\r\n\r\nunterputz\r\n"},
      {0, "Zeile eins  \r\nZeile   zwei\r\n", "Zeile eins Zeile zwei\r\n"},
      {0, "", ""},
      {5, "", ""},
      {0, "Verteiler-\r\nkasten", "Verteilerkasten\r\n"},
      {0, "Die Leitung wird fachgerecht mit Kabel- und Schellen befestigt", "Die Leitung wird fachgerecht mit Kabelund Schellen befestigt\r\n"},
      {0, "Sonderlänge 1234567890123456789012345678901234567890ABC Ende",
       "Sonderlänge 1234567890123456789012345678901234567890 ABC Ende\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(TEXTFORM(c.text, c.width), c.lines) << c.width << " " << c.text;
}

TEST(TextReflow, LineFeedOnlyAtBreaksAtBlanksWhileHardCutsAndTheEndKeepCrLf) {
  EXPECT_EQ(TEXTFORM("Kabel- und Leitungsverlegung im Rohr", 12, true), "Kabel- und\nLeitungsverl\r\negung im\nRohr\r\n");
  // The width counts characters, not UTF-8 bytes: "Größe" fills 5 and is cut hard with CR LF, then
  // the blank before "über" breaks with a bare LF.
  EXPECT_EQ(TEXTFORM("Größe über", 5, true), "Größe\r\n\nüber\r\n");
}

}  // namespace
