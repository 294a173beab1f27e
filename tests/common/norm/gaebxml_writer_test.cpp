/*
 * Feeds items to itemBytes and compares the XML with the expected tags, indentation and IDs. A
 * Nesting value travels from call to call and carries the depth, the last ID given out and the
 * running totals, so the order of the calls decides the output. The flags of an item (previous,
 * newChapter, newGroup) tell itemBytes which open elements to close and which to open before the
 * item itself. closingBytes ends the document with the tags that are still open.
 */
#include "common/norm/gaebxml_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace common::norm::gaebxml;

// The amounts agree with each other: 12.00 + 22.87 = 34.87, and 2 * 34.87 = 69.74. They are
// strings that go out as they are; totalValue repeats the total as a number for summing. The flags
// stay at their defaults, so a test sets the ones it needs.
Item item(int phase, std::string chapter, std::string group, std::string part) {
  Item it;
  it.phase = phase;
  it.chapterPart = std::move(chapter);
  it.groupPart = std::move(group);
  it.itemPart = std::move(part);
  it.chapterName = "Kabel";
  it.groupName = "Schalter & Dosen";
  it.quantity = "2.000";
  it.unit = "STCK";
  it.unitPrice = "34.87";
  it.materialPart = "12.00";
  it.wagePart = "22.87";
  it.total = "69.74";
  it.totalValue = 69.74;
  it.time = "30.00";
  it.shortText = "Kurz";
  it.longText = "Vortext\r\nLang";
  return it;
}

// The lines of bytes without their CR LF.
std::vector<std::string> lines(const std::string& bytes) {
  std::vector<std::string> result;
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t end = bytes.find("\r\n", at);
    // For a last line without CR LF, end is npos and the length becomes huge; substr cuts it to
    // the rest of the bytes. Bytes that end in CR LF yield no extra empty line at the end.
    result.push_back(bytes.substr(at, end - at));
    at = end == std::string::npos ? bytes.size() : end + 2;
  }
  return result;
}

// The blanks in front of the first line holding text; -1 when none does.
int depthOf(const std::string& bytes, const std::string& text) {
  for (const std::string& line : lines(bytes)) {
    // The text is matched as a substring and the first hit counts, so a search text must be
    // specific enough: "<BoQBody><!--6-->" tells the chapter's body from the group's
    // "<BoQBody><!--8-->".
    if (line.find(text) != std::string::npos) return static_cast<int>(line.find_first_not_of(' '));
  }
  return -1;
}

TEST(GaebXmlWriter, TheFirstItemOpensChapterGroupAndItemListAtTheirDepths) {
  Item first = item(81, "01", "01", "0010");
  first.newChapter = first.newGroup = true;
  // Depth 4 and last ID 1: the chapter becomes id2 at depth 5, the group id3 at depth 7 and the
  // item id4 at depth 10.
  Nesting nesting{4, 1};
  const std::string bytes = itemBytes(first, nesting, false);
  const struct {
    const char* text;
    int depth;
  } expected[] = {{"<BoQCtgy ID=\"id2\" RNoPart=\"01\">", 5},
                  {"<LblTx><p><span>Kabel</span></p></LblTx>", 5},
                  {"<BoQBody><!--6-->", 6},
                  {"<BoQCtgy ID=\"id3\" RNoPart=\"01\">", 7},
                  {"<LblTx><p><span>Schalter &amp; Dosen</span></p></LblTx>", 7},
                  {"<BoQBody><!--8-->", 8},
                  {"<Itemlist><!--9-->", 9},
                  {"<Item ID=\"id4\" RNoPart=\"0010\">", 10},
                  {"<Qty>2.000</Qty>", 11},
                  {"<Description>", 11},
                  {"<CompleteText>", 12},
                  {"<DetailTxt>", 13},
                  {"<Text>", 14},
                  {"</Item>", 10}};
  for (const auto& e : expected) EXPECT_EQ(depthOf(bytes, e.text), e.depth) << e.text;
  // The depth stays at that of the open Itemlist, and an item is written one level deeper. The
  // list is left open because the next item may continue it.
  EXPECT_EQ(nesting.depth, 9);
  EXPECT_EQ(nesting.lastId, 4u);
  EXPECT_EQ(bytes.find("</Itemlist>"), std::string::npos);

  Item next = item(81, "01", "02", "0010");
  // With previous set there is an open list to close first. A new group in the same chapter closes
  // Itemlist, BoQBody and BoQCtgy of the old group and leaves the chapter open.
  next.previous = next.newGroup = true;
  const std::string second = itemBytes(next, nesting, false);
  const std::vector<std::string> l = lines(second);
  ASSERT_GE(l.size(), 12u);
  // The closing tags of lists, bodies and categories sit one level above their opening tags:
  // Itemlist opens at depth 9 and closes at 8. An item closes at its own depth, 10.
  EXPECT_EQ(l[0], std::string(8, ' ') + "</Itemlist><!--8-->");
  EXPECT_EQ(l[1], "");
  EXPECT_EQ(l[2], std::string(7, ' ') + "</BoQBody>");
  EXPECT_EQ(l[4], std::string(6, ' ') + "</BoQCtgy>");
  EXPECT_EQ(l[5], "");
  EXPECT_EQ(l[6], "") << "two empty lines where the chapter's body would open";
  EXPECT_EQ(l[7], "");
  EXPECT_EQ(l[8], std::string(7, ' ') + "<BoQCtgy ID=\"id5\" RNoPart=\"02\">");
  EXPECT_EQ(depthOf(second, "<Item ID=\"id6\" RNoPart=\"0010\">"), 9 + 1);
  EXPECT_EQ(nesting.depth, 9);
  EXPECT_EQ(nesting.lastId, 6u);

  Item same = item(81, "01", "02", "0020");
  same.previous = true;
  const std::string third = itemBytes(same, nesting, false);
  // rfind with position 0 finds the text at the very start or not at all, so nothing may come
  // before the item: no closing tag, no empty line.
  EXPECT_EQ(third.rfind("          <Item ID=\"id7\" RNoPart=\"0020\">\r\n", 0), 0u) << "the item alone";
}

TEST(GaebXmlWriter, ANewChapterClosesItemListGroupAndChapter) {
  // The state after an item in an open group: list at depth 9, last ID 6. Closing runs from the
  // inside out through both categories, and the new chapter, group and item take id7, id8 and id9,
  // which brings the depth back to 9.
  Nesting nesting{9, 6};
  Item next = item(81, "02", "01", "0010");
  next.previous = next.newChapter = next.newGroup = true;
  const std::vector<std::string> l = lines(itemBytes(next, nesting, false));
  const std::vector<std::string> begin = {std::string(8, ' ') + "</Itemlist><!--8-->", "",
                                          std::string(7, ' ') + "</BoQBody>", "",
                                          std::string(6, ' ') + "</BoQCtgy>", "",
                                          std::string(5, ' ') + "</BoQBody>", "",
                                          std::string(4, ' ') + "</BoQCtgy>", "",
                                          std::string(5, ' ') + "<BoQCtgy ID=\"id7\" RNoPart=\"02\">"};
  EXPECT_EQ(std::vector<std::string>(l.begin(), l.begin() + static_cast<long>(begin.size())), begin);
  EXPECT_EQ(nesting.lastId, 9u);
  EXPECT_EQ(nesting.depth, 9);
}

TEST(GaebXmlWriter, ValuesAndTextsPerPhase) {
  Item it = item(81, "01", "01", "0010");
  it.newChapter = it.newGroup = true;
  for (int phase : {81, 83, 84, 86}) {
    it.phase = phase;
    // A fresh Nesting for each phase, since the state left by the previous phase would shift IDs
    // and depths.
    Nesting nesting{4, 1};
    const std::string bytes = itemBytes(it, nesting, false);
    const bool priced = phase == 84 || phase == 86;
    EXPECT_NE(bytes.find("<Qty>2.000</Qty>\r\n" + std::string(11, ' ') + "<QU>STCK</QU>\r\n"), std::string::npos);
    for (const char* value : {"<UP>34.87</UP>", "<UPComp1>12.00</UPComp1>", "<UPComp2>22.87</UPComp2>",
                              "<IT>69.74</IT>", "<TimeQu>30.00</TimeQu>"}) {
      // Compares presence with priced, so a price that turns up in phase 81 or 83 fails just like
      // one missing in 84 or 86.
      EXPECT_EQ(bytes.find(value) != std::string::npos, priced) << phase << value;
    }
    // Cut at the item tag, so that index 0 of its lines is the tag itself and index 1 the line
    // right behind it.
    const std::string values = bytes.substr(bytes.find("<Item ID"));
    EXPECT_EQ(values.find("<UPBkdn>Yes</UPBkdn>") != std::string::npos, phase == 86);
    if (phase == 86) {
      EXPECT_EQ(lines(values)[1], std::string(11, ' ') + "<UPBkdn>Yes</UPBkdn>");
    }
    if (phase == 84) {
      EXPECT_EQ(lines(values)[1], "") << "DA84 values begin with an empty line";
    }
    EXPECT_EQ(bytes.find("<LblTx>") == std::string::npos, phase == 84) << "DA84 categories carry no label";
    EXPECT_EQ(bytes.find("<TextComplement Kind=\"Bidder\" MarkLbl=\"0\">") != std::string::npos, phase == 84);
    EXPECT_EQ(bytes.find("Kurz") == std::string::npos, phase == 84) << "DA84 has no short text";
    // The long text "Vortext\r\nLang" is split at its line break, one paragraph for each line.
    EXPECT_NE(bytes.find("font-size:10pt;\">Vortext</span>"), std::string::npos);
    EXPECT_NE(bytes.find("font-size:10pt;\">Lang</span>"), std::string::npos);
  }
}

TEST(GaebXmlWriter, StandardNumberEncodingAndBlankSuppression) {
  Item it = item(86, "01", "01", "0010");
  it.newChapter = it.newGroup = true;
  it.standardNumber = "01010010";
  it.shortText = "Dose 1,20 €";
  Nesting nesting{4, 1};
  const std::string bytes = itemBytes(it, nesting, true);
  EXPECT_NE(bytes.find("<Description>\r\n\r\n<StLNo>01010010</StLNo>\r\n<CompleteText>"), std::string::npos);
  EXPECT_NE(bytes.find("Dose 1,20 &#8364;</span>"), std::string::npos);
  // Here rfind returns 0 for a line that begins with a blank and npos otherwise, so even a single
  // blank of indentation fails.
  for (const std::string& line : lines(bytes)) EXPECT_NE(line.rfind(' ', 0), 0u) << line;

  it.shortText = "\xC3\xBC";  // ü
  EXPECT_NE(itemBytes(it, nesting, true).find("\xFC</span>"), std::string::npos) << "ISO-8859-1 as declared";
}

TEST(GaebXmlWriter, ClosingTagsMatchWhatIsOpen) {
  // The last two values are the totals of the open group and the open chapter, 10.5 and 30.25.
  const Nesting nesting{9, 6, 10.5, 30.25};
  EXPECT_EQ(closingBytes(81, nesting, false, false), "   </BoQBody>\r\n\r\n  </BoQ>\r\n\r\n </Award>\r\n\r\n</GAEB>\r\n");
  // The third argument says that items are open, which adds the list, the group and the chapter to
  // the closing tags. Their indentation is fixed at four and three blanks and does not follow the
  // depth of 9.
  EXPECT_EQ(closingBytes(86, nesting, true, false),
            "    </Itemlist>\r\n\r\n   </BoQBody>\r\n\r\n   </BoQCtgy>\r\n\r\n   </BoQBody>\r\n\r\n   </BoQCtgy>\r\n\r\n"
            "   </BoQBody>\r\n\r\n  </BoQ>\r\n\r\n </Award>\r\n\r\n</GAEB>\r\n");
  const std::string da84 = closingBytes(84, nesting, true, true);
  // The inner category closes first, so the group total comes before the chapter total.
  EXPECT_NE(da84.find("</BoQBody>\r\n\r\n<Totals><Total>10.50</Total></Totals>\r\n</BoQCtgy>"), std::string::npos);
  EXPECT_NE(da84.find("<Totals><Total>30.25</Total></Totals>\r\n</BoQCtgy>"), std::string::npos);
}

TEST(GaebXmlWriter, Da84CategoriesCarryTheTotalsOfTheirItems) {
  Nesting nesting{6, 1};
  Item it = item(84, "01", "01", "0010");
  it.newChapter = it.newGroup = true;
  itemBytes(it, nesting, true);
  it.previous = true;
  it.newChapter = it.newGroup = false;
  itemBytes(it, nesting, true);
  it.newGroup = true;
  it.groupPart = "02";
  // The total of a group is written when the next group closes it: two items of 69.74 give 139.48.
  // The group total then starts again with the new item, while the chapter total runs on to 3 *
  // 69.74 = 209.22.
  const std::string bytes = itemBytes(it, nesting, true);
  EXPECT_NE(bytes.find("</BoQBody>\r\n\r\n<Totals><Total>139.48</Total></Totals>\r\n</BoQCtgy>"), std::string::npos);
  EXPECT_DOUBLE_EQ(nesting.groupTotal, 69.74);
  // Compared with a tolerance because repeated addition of 69.74 in binary need not give exactly
  // 209.22.
  EXPECT_NEAR(nesting.chapterTotal, 209.22, 1e-9);
}

}  // namespace
