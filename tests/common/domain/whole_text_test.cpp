/*
 * Checks how wholeText turns the parts of a position into the final text, and how the options and
 * empty parts change it. samplePosition supplies a filled set of parts with stray blanks, from
 * which the tests remove pieces. The order of the output is fixed: number and short text,
 * pre-text, position text, then the bill and the hints, both of which need bill rows.
 */
#include "common/domain/whole_text.h"

#include <gtest/gtest.h>

namespace {

using common::WholeTextOptions;
using common::WholeTextParts;

WholeTextParts samplePosition() {
  WholeTextParts parts;
  parts.number = "01.02.0030    ";
  parts.shortText = "Abzweigdose AP   ";
  parts.preText = "Installationsarbeiten HINWEIS: nur trocken";
  parts.positionText = "Abzweigdose auf Putz setzen,\r\neinschließlich Einführungen.  ";
  // The first row has a 13-digit article number and blanks around both names, the second an empty
  // second name, so that cutting, trimming and joining all show in the expected text.
  parts.bill = {{2.5, "4011234567890123", "  Abzweigdose AP 7 ", " grau ", }, {12, "K-17", "Mantelleitung", ""}};
  parts.hints = "Weitere Hinweise der Familie  ";
  return parts;
}

TEST(WholeText, FullTextWithBillAndHints) {
  const WholeTextOptions options{.showBill = true, .showHints = true};
  // A bill line is the quantity right-aligned to 8, a blank, the article number filled to 13, a
  // blank, then both trimmed names, each followed by a blank. An empty second name therefore
  // leaves two blanks after Mantelleitung.
  EXPECT_EQ(common::wholeText(samplePosition(), options),
            "01.02.0030 [ Abzweigdose AP ]\r\n"
            "Installationsarbeiten HINWEIS: nur trocken\r\n"
            "Abzweigdose auf Putz setzen,\r\neinschließlich Einführungen.\r\n"
            "\r\n"
            "Stückliste bestehend aus:\r\n"
            "   Menge Art.Nummer    Bezeichnung\r\n"
            "    2,50 4011234567890 Abzweigdose AP 7 grau \r\n"
            "   12,00 K-17          Mantelleitung  \r\n"
            "\r\n"
            "Zusätzlicher Hinweistext:\r\n"
            ">Weitere Hinweise der Familie<");
}

TEST(WholeText, ColumnHeadsLineUpWithTheBillColumns) {
  const std::string line = common::wholeTextBillLine({2.5, "4711", "Dose", "AP"});
  const std::string head = "   Menge Art.Nummer    Bezeichnung";
  // Quantities align at their right edge: "2,50" starts at 4 and ends at 8, just as "Menge" starts
  // at 3 and ends at 8. The other two columns align at their left edge.
  EXPECT_EQ(line.find("2,50") + 4, head.find("Menge") + 5);
  EXPECT_EQ(line.find("4711"), head.find("Art.Nummer"));
  EXPECT_EQ(line.find("Dose"), head.find("Bezeichnung"));
  EXPECT_EQ(line.substr(0, 9), "    2,50 ");
}

TEST(WholeText, CheckBoxesAndEmptyTexts) {
  struct Case {
    const char* what;
    std::string preText;
    std::string positionText;
    WholeTextOptions options;
    std::string expected;
  } cases[] = {
      {"joined", "Vortext", "Positionstext", {.joinTexts = true}, "1.2 [ Kurz ]\r\nVortext Positionstext\r\n"},
      {"short text hidden", "Vortext", "Positionstext", {.hideShortText = true},
       "1.2 Vortext\r\nPositionstext\r\n"},
      {"hidden and both empty", "", "", {.hideShortText = true}, "1.2 \r\n"},
      {"no pre-text, no separator", "", "Positionstext", {}, "1.2 [ Kurz ]\r\nPositionstext\r\n"},
      {"no position text, still a line end", "Vortext", "", {}, "1.2 [ Kurz ]\r\nVortext\r\n"},
      {"position text ending in a line break", "", "Text\r\n", {}, "1.2 [ Kurz ]\r\nText\r\n"},
  };
  for (const Case& c : cases) {
    // Bill and hints stay empty here, so each expected text consists of the head and the two texts
    // alone.
    WholeTextParts parts;
    parts.number = "1.2";
    parts.shortText = "Kurz";
    parts.preText = c.preText;
    parts.positionText = c.positionText;
    EXPECT_EQ(common::wholeText(parts, c.options), c.expected) << c.what;
  }
}

TEST(WholeText, BlocksNeedBillRows) {
  WholeTextParts parts = samplePosition();
  parts.bill.clear();
  // Without bill rows the hints are dropped as well, even though the sample still has them and
  // showHints is set.
  const std::string plain = common::wholeText(parts, {});
  EXPECT_EQ(common::wholeText(parts, {.showBill = true, .showHints = true}), plain);

  parts = samplePosition();
  // Hints made up of blanks count as empty, so not even their heading is written.
  parts.hints = "  ";
  const std::string withBill = common::wholeText(parts, {.showBill = true});
  EXPECT_EQ(common::wholeText(parts, {.showBill = true, .showHints = true}), withBill);
  EXPECT_EQ(withBill.find("Zusätzlicher"), std::string::npos);

  parts = samplePosition();
  const std::string hintsOnly = common::wholeText(parts, {.showHints = true});
  EXPECT_EQ(hintsOnly.find("Stückliste"), std::string::npos);
  // Hints need bill rows to exist but not to be shown. The text without blocks is the common
  // beginning, so cutting off its length leaves just the hint block.
  EXPECT_EQ(hintsOnly.substr(plain.size()), "\r\nZusätzlicher Hinweistext:\r\n>Weitere Hinweise der Familie<");
}

TEST(WholeText, Caption) { EXPECT_EQ(common::wholeTextCaption("01.02.0030    "), " Leistung-Pos. > 01.02.0030"); }

}  // namespace
