/*
 * Checks how positions become nested GAEB 2000 blocks, how their texts are turned into RTF, and
 * how the open blocks are closed at the end. A Blocks value is passed from one positionLines call
 * to the next: it holds the indentation depth, the last block number given out and the numbers of
 * the open chapter and group. closingLines needs that same state to end what is still open, so
 * positions have to be written in order.
 */
#include "common/norm/gaeb2000_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using namespace common::norm::gaeb2000;
using common::norm::gaeb::GaebItem;

GaebItem item(int phase, std::string group) {
  GaebItem it;
  it.phase = phase;
  it.ordinal = "01" + group + "0010";
  it.chapterPart = "01";
  // The group is moved only here, after the ordinal has been built from it.
  it.groupPart = std::move(group);
  it.itemPart = "0010";
  it.chapterName = "Kabel";
  it.groupName = "Leitungen";
  it.quantity = "2.000";
  it.unit = "M";
  it.unitPrice = "34.87";
  it.materialPart = "12.00";
  it.wagePart = "22.87";
  it.total = "69.74";
  it.time = "30.00";
  it.shortText = "Zeile 1\r\nZeile 2";
  it.longText = "\r\nCu{Al}\\x";
  return it;
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> result;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find("\r\n", at);
    // Without a closing CR LF, end is npos and substr stops at the end of the text. Blank lines
    // are kept as empty entries.
    result.push_back(text.substr(at, end - at));
    at = end == std::string::npos ? text.size() : end + 2;
  }
  return result;
}

TEST(Gaeb2000Writer, AreasAndPositionBlocksWithTheirNumbersAndDepths) {
  GaebItem first = item(81, "01");
  first.newChapter = first.newGroup = true;
  // Depth 3, last number 13 and no open area. The chapter takes 14, the group 15, the position 16
  // and its description 17. Only the two areas stay open, so the depth rises from 3 to 5.
  Blocks blocks{3, 13, 0, 0};
  const std::vector<std::string> l = lines(positionLines(first, blocks, false, false));
  const std::vector<std::string> head = {"   #begin[LVBereich]14", "    [OZ]01[end]", "    [Bez]Kabel[end]", "",
                                         "    #begin[LVBereich]15", "     [OZ]0101[end]", "     [Bez]Leitungen[end]", "",
                                         "     #begin[Position]16", "      [OZ]01010010[end]", "      [Menge]2.000[end]",
                                         "      [ME]M[end]", "", "      #begin[Beschreibung]17", "      [Kurztext]"};
  EXPECT_EQ(std::vector<std::string>(l.begin(), l.begin() + static_cast<long>(head.size())), head);
  EXPECT_EQ(blocks.lastBlock, 17u);
  EXPECT_EQ(blocks.chapterBlock, 14u);
  EXPECT_EQ(blocks.groupBlock, 15u);
  EXPECT_EQ(blocks.depth, 5);

  GaebItem next = item(81, "02");
  // A new group in the same chapter first ends block 15 under its own number, then opens 18;
  // chapter 14 stays open.
  next.previous = next.newGroup = true;
  const std::vector<std::string> n = lines(positionLines(next, blocks, false, false));
  EXPECT_EQ(n[0], "    #end[LVBereich]15");
  EXPECT_EQ(n[2], "    #begin[LVBereich]18");
  EXPECT_EQ(n[6], "     #begin[Position]19");
  EXPECT_EQ(blocks.groupBlock, 18u);
  EXPECT_EQ(blocks.chapterBlock, 14u);
}

TEST(Gaeb2000Writer, PricesRtfTextsAndOptions) {
  GaebItem it = item(86, "01");
  it.standardNumber = "01.01.0010";
  Blocks blocks{3, 13, 0, 0};
  // With both flags set no area is opened, so the position takes 14 directly and depth and
  // chapterBlock keep their values. Phase 86 adds the price fields that the phase 81 blocks lack.
  const std::string text = positionLines(it, blocks, true, true);
  EXPECT_EQ(text.find("LVBereich"), std::string::npos) << "option 10";
  EXPECT_EQ(text.rfind("#begin[Position]14\r\n[OZ]01010010[end]\r\n[EPAufgl]J[end]\r\n[Menge]2.000[end]\r\n[ME]M[end]\r\n"
                       "[EP]34.87[end]\r\n[EPAnteil1]12.00[end]\r\n[EPAnteil2]22.87[end]\r\n[GB]69.74[end]\r\n"
                       "[Zeit]30.00[end]\r\n\r\n#begin[Beschreibung]15\r\n[TLKNr]01.01.0010[end]\r\n"
                       "[StLNr]01.01.0010[end]\r\n[Kurztext]\r\n",
                       0),
            0u);
  const std::string head = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Courier;}}";
  EXPECT_NE(text.find(head + "Zeile 1\\par Zeile 2} [end]\r\n[Langtext]\r\n" + head + "\\par Cu\\{Al\\}\\\\x} [end]"),
            std::string::npos);
  EXPECT_EQ(blocks.depth, 3);
  EXPECT_EQ(blocks.chapterBlock, 0u);
}

// Only the pair CR LF becomes a paragraph mark; a lone CR or LF passes unchanged. Braces and
// backslashes get a backslash, since RTF reads them as control characters.
TEST(Gaeb2000Writer, RtfTextEscapesAndParagraphsWhereverTheyStand) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"Kabel NYM-J 3x1,5 mm² {Cu}", "Kabel NYM-J 3x1,5 mm² \\{Cu\\}"},
      {"Zeile eins ist lang\r\nZeile zwei\\Ende", "Zeile eins ist lang\\par Zeile zwei\\\\Ende"},
      {"12345678}", "12345678\\}"},
      {"ohne LF\r danach, LF\n allein, am Ende\r", "ohne LF\r danach, LF\n allein, am Ende\r"},
  };
  for (const auto& [text, rtf] : cases) EXPECT_EQ(rtfText(text), rtf) << text;
}

// A block number of 0 means that no such area is open, and no end line is written for it. Open
// areas end from the inside out, group 18 before chapter 14, each indented one blank less.
TEST(Gaeb2000Writer, ClosingEndsOnlyOpenAreasAndTheBlockTheHeaderBegan) {
  EXPECT_EQ(closingLines({3, 13, 0, 0}, 7, false), "  #end[LV]7\r\n\r\n #end[Vergabe]3\r\n\r\n#end[GAEB]\r\n");
  EXPECT_EQ(closingLines({5, 19, 14, 18}, 9, false),
            "    #end[LVBereich]18\r\n\r\n   #end[LVBereich]14\r\n\r\n  #end[LV]9\r\n\r\n #end[Vergabe]3\r\n\r\n"
            "#end[GAEB]\r\n");
}

}  // namespace
