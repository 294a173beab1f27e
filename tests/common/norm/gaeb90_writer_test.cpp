/*
 * Checks GAEB 90 output as fixed-width lines: 74 columns of content, a six-digit line number and
 * CR LF. positionLines writes the records of one position and closingLines the end of the file;
 * both take the last line number by reference and move it on, so a file is numbered through from
 * call to call. The phase decides which record kinds appear, and the previous and new area fields
 * decide which areas are ended and begun. The helpers cut the text into lines and reduce them to
 * their kinds, so order and columns can be tested apart.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/norm/gaeb90_writer.h"

namespace {

using namespace common::norm::gaeb90;

// Position 01.01.0010 of pattern 224 with the Part's figures.
Position position(int phase) {
  Position p;
  p.phase = phase;
  p.ordinal = "01010010";
  p.chapterPart = "01";
  p.groupPart = "01";
  p.newChapter = p.newGroup = true;
  p.chapterName = "Kabel und Leitungen";
  p.groupName = "Neue Gruppe";
  p.number = "01.01.0010";
  // Figures are whole numbers: the quantity in thousandths, prices in hundredths. 2000 stands for
  // 2 and 3487 for 34.87, which gives the total 6974; 1200 and 2287 add up to the unit price.
  p.quantity = 2000;
  p.unit = "M";
  p.time = 5000;
  p.material = 1200;
  p.wage = 2287;
  p.unitPrice = 3487;
  p.total = 6974;
  p.shortText = "Kurz";
  p.longText = "Lang";
  return p;
}

// The lines of a text, each with its CR LF.
std::vector<std::string> split(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t crlf = text.find("\r\n", at);
    // The CR LF stays on the line, so a full record measures 82 characters and not 80.
    const std::size_t end = crlf == std::string::npos ? text.size() : crlf + 2;
    lines.push_back(text.substr(at, end - at));
    at = end;
  }
  return lines;
}

// positionLines and closingLines numbered on from lastNumber, as lines; each leaves the number at its last line.
std::vector<std::string> positionRecords(const Position& p, std::uint32_t lastNumber) {
  std::uint32_t number = lastNumber;
  const std::vector<std::string> lines = split(positionLines(p, number));
  // Holds only if the counter rises by one for each line written and is left at the last number
  // used, not at the next free one.
  EXPECT_EQ(number, lastNumber + lines.size());
  return lines;
}

std::vector<std::string> closingRecords(int phase, std::string_view lastGroup, std::string_view lastChapter,
                                        double vat, std::uint32_t rows, std::uint32_t lastNumber) {
  std::uint32_t number = lastNumber;
  const std::vector<std::string> lines = split(closingLines(phase, lastGroup, lastChapter, vat, rows, number));
  EXPECT_EQ(number, lastNumber + lines.size());
  return lines;
}

std::vector<std::string> kinds(const std::vector<std::string>& lines) {
  std::vector<std::string> result;
  for (const std::string& line : lines) result.push_back(line.substr(0, 2));
  return result;
}

// Pads with zeros to six digits. A longer n must not be passed: 6 minus its size is unsigned and
// would wrap around.
std::string number(std::uint32_t n) { return std::string(6 - std::to_string(n).size(), '0') + std::to_string(n); }

TEST(Gaeb90Writer, PricesAndPartsAndThePositionRecordOfDa86) {
  const std::vector<std::string> lines = positionRecords(position(86), 10);
  EXPECT_EQ(kinds(lines), (std::vector<std::string>{"11", "12", "11", "12", "21", "23", "30", "25", "26", "80"}));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].size(), 82u) << lines[i];
    EXPECT_EQ(lines[i].substr(74), number(11 + static_cast<std::uint32_t>(i)) + "\r\n");
  }
  EXPECT_EQ(lines[0].substr(0, 74), "1101       N" + std::string(62, ' '));
  EXPECT_EQ(lines[1].substr(0, 74), "12Kabel und Leitungen" + std::string(53, ' '));
  const std::string& item = lines[4];
  EXPECT_EQ(item.substr(0, 14), "2101010010 NNN");
  // The X in column 18 is set for phase 86; the next test expects a blank there for 81, 83 and 84.
  EXPECT_EQ(item.substr(18, 1), "X");
  EXPECT_EQ(item.substr(23, 11), "00000002000");
  EXPECT_EQ(item.substr(34, 4), "M   ");
  EXPECT_EQ(item.substr(43, 1), "2");
  EXPECT_EQ(item.substr(44, 17), "01.01.0010       ");
  // Each amount has a sign column of its own in front of its digits, ten for the unit price and
  // twelve for the total. A negative price therefore shifts nothing and its digits stay padded
  // with zeros.
  EXPECT_EQ(lines[5].substr(0, 74), "23" + std::string("01010010 ") + " " + "0000003487" + " " + " " + "000000006974" +
                                        std::string(38, ' '));
  EXPECT_EQ(lines[6].substr(0, 74), "30" + std::string("0000005000") + "0000001200" + "0000002287" + std::string(42, ' '));
  EXPECT_EQ(lines[8].substr(0, 10), "26   Lang ");
  EXPECT_EQ(lines[9].substr(0, 12), "8001010010  ");
}

TEST(Gaeb90Writer, RecordsPerPhase) {
  const struct {
    int phase;
    std::vector<std::string> kinds;
  } cases[] = {{81, {"11", "12", "11", "12", "21", "25", "26"}},
               {83, {"11", "12", "11", "12", "21", "23", "25", "26"}},
               {84, {"21", "23", "26"}}};
  for (const auto& c : cases) {
    const std::vector<std::string> lines = positionRecords(position(c.phase), 0);
    EXPECT_EQ(kinds(lines), c.kinds) << c.phase;
    // Phase 84 writes no area headings, so its 21 record comes first; in the other phases four
    // heading lines precede it.
    EXPECT_EQ(lines[c.phase == 84 ? 0 : 4].substr(18, 1), " ");
  }
  Position negative = position(83);
  negative.unitPrice = -3487;
  negative.total = -6974;
  EXPECT_EQ(positionRecords(negative, 0)[5].substr(0, 36), "2301010010 -0000003487 -000000006974");
}

TEST(Gaeb90Writer, EndedAreasComeBeforeTheNewHeadings) {
  Position next = position(81);
  // The position before was in group 01 of chapter 01. Both areas have to end before chapter 02
  // begins, the inner one first: 0101, then 01.
  next.previous = true;
  next.previousChapterPart = "01";
  next.previousGroupPart = "01";
  next.ordinal = "02010010";
  next.chapterPart = "02";
  next.groupPart = "01";
  const std::vector<std::string> lines = positionRecords(next, 0);
  EXPECT_EQ(kinds(lines), (std::vector<std::string>{"31", "31", "11", "12", "11", "12", "21", "25", "26"}));
  EXPECT_EQ(lines[0].substr(0, 11), "310101     ");
  EXPECT_EQ(lines[1].substr(0, 11), "3101       ");

  // Without the new flags nothing is ended, even though the previous parts are still filled in.
  next.newChapter = false;
  next.newGroup = false;
  EXPECT_EQ(kinds(positionRecords(next, 0)), (std::vector<std::string>{"21", "25", "26"}));
  next.phase = 84;
  next.newChapter = next.newGroup = true;
  EXPECT_EQ(kinds(positionRecords(next, 0)), (std::vector<std::string>{"21", "23", "26"})) << "no 31 in DA84";
}

TEST(Gaeb90Writer, TextsAreJoinedWrappedAndWithoutEmptyLines) {
  Position p = position(81);
  p.newChapter = p.newGroup = false;
  // The line break becomes a blank and the joined text is wrapped again. Up to the word siebzig
  // the line would reach 71 characters, so that word opens the second 25 record.
  p.shortText = "Eine Kurzbeschreibung\r\nüber zwei Zeilen, die zusammen länger als siebzig Zeichen sind und umbrechen";
  // The empty lines give no records: the long sentence fills two 26 records and Ende the third.
  p.longText = "\r\nVortextlos beginnt dieser Langtext mit einer Zeile, die länger ist als fünfundfünfzig.\r\n\r\nEnde";
  const std::vector<std::string> lines = positionRecords(p, 0);
  EXPECT_EQ(kinds(lines), (std::vector<std::string>{"21", "25", "25", "26", "26", "26"}));
  EXPECT_EQ(lines[1].rfind("25Eine Kurzbeschreibung über zwei Zeilen, die zusammen länger als ", 0), 0u);
  EXPECT_EQ(lines[2].substr(0, 9), "25siebzig");
  EXPECT_EQ(lines[5].substr(0, 9), "26   Ende");

  // With the flag set, an empty text is written as a 25 record of 72 blanks.
  p.shortFromInfo = true;
  p.shortText = "";
  const std::vector<std::string> info = positionRecords(p, 0);
  EXPECT_EQ(info[1].substr(0, 74), "25" + std::string(72, ' ')) << "an empty info text still gives a record";
}

TEST(Gaeb90Writer, ClosingRecords) {
  // The group is ended before its chapter. The rate 19 is written as 1900, that is times 100, and
  // 12 rows as 00012; three lines after number 40 end at 43.
  const std::vector<std::string> lines = closingRecords(81, "0201", "02", 19, 12, 40);
  ASSERT_EQ(kinds(lines), (std::vector<std::string>{"31", "31", "99"}));
  EXPECT_EQ(lines[0].substr(0, 8), "310201  ");
  EXPECT_EQ(lines[2], "99" + std::string(19, ' ') + "1900" + std::string(44, ' ') + "00012" + number(43) + "\r\n");
  // Phase 84 has no areas to end, so the 99 record comes first and takes number 6.
  EXPECT_EQ(closingRecords(84, "0201", "02", 7, 3, 5)[0].substr(0, 80),
            "99" + std::string(19, ' ') + "0700" + std::string(44, ' ') + "00003" + number(6));
  EXPECT_EQ(kinds(closingRecords(81, "", "", 19, 0, 9)), std::vector<std::string>{"99"}) << "no position written";
}

}  // namespace
